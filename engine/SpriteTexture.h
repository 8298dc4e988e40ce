#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels shared by every sprite cut from one picture: RGBA8, straight alpha, rows from
// the top of the picture down. The id is unique in the process and never reused; the version
// changes whenever the pixels are replaced, so a renderer can key its GPU copy on the pair.
class SpriteTexture {
public:
    SpriteTexture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::uint64_t id() const { return _id; }
    std::uint64_t version() const { return _version; }

    // New contents (any size); rgba must hold width * height * 4 bytes or it is refused.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

private:
    std::string _name;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id = 0;
    std::uint64_t _version = 1;
};

}  // namespace engine
