#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels shared by every sprite cut from one picture: RGBA8, straight alpha, rows from
// the top of the picture down. The id is unique in the process and never reused; the version
// changes whenever the pixels are replaced, so a renderer can key its GPU copy on the pair.
class SpriteTexture {
public:
    SpriteTexture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // A picture whose pixels are made when they are first asked for (a game builds every screen
    // at start and shows few of them): its size is known at once, `decode` gives width * height
    // * 4 bytes, or none when the file turns out damaged, which leaves the picture transparent.
    using Decoder = std::function<std::optional<std::vector<std::uint8_t>>()>;
    SpriteTexture(std::string name, int width, int height, Decoder decode);
    SpriteTexture(const SpriteTexture&) = delete;
    SpriteTexture& operator=(const SpriteTexture&) = delete;

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const {
        if (_pending.load(std::memory_order_acquire)) DecodeNow();
        return _pixels;
    }
    // False while a picture made lazily has not been decoded yet.
    bool decoded() const { return !_pending.load(std::memory_order_acquire); }
    std::uint64_t id() const { return _id; }
    std::uint64_t version() const { return _version; }

    // New contents (any size); rgba must hold width * height * 4 bytes or it is refused.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

private:
    void DecodeNow() const;

    std::string _name;
    int _width = 0;
    int _height = 0;
    mutable std::vector<std::uint8_t> _pixels;
    mutable std::mutex _decodeMutex;
    mutable Decoder _decode;
    mutable std::atomic<bool> _pending{false};
    std::uint64_t _id = 0;
    std::uint64_t _version = 1;
};

}  // namespace engine
