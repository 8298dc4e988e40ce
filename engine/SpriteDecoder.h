#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top down, 4 bytes a pixel
};

// Turns the bytes of a PNG or JPEG file into RGBA8 pixels. Pictures larger than
// kMaxSide on a side are refused before any pixel memory is taken.
class SpriteDecoder {
public:
    static constexpr int kMaxSide = 8192;
    // None with the reason in *error when the bytes are not a picture we can read.
    static std::optional<DecodedPicture> Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    // The picture's size from its header alone (no pixel is decoded); the same refusals.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> Inspect(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
};

}  // namespace engine
