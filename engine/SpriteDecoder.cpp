/*
 * Compiles stb_image into the program and uses it to read PNG and JPEG bytes held in memory.
 * Inspect stops after the header, while Decode makes the same checks and then produces the pixels.
 * Neither keeps any state between calls, and both report a refusal through the optional error
 * string, which success leaves untouched.
 */
#include "engine/SpriteDecoder.h"

#include <cstring>

// The one place the picture decoder's implementation is compiled.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::optional<SpriteDecoder::Size> SpriteDecoder::Inspect(const std::vector<std::uint8_t>& bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Size> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty file");
    // stb_image takes the length as an int, so a larger count would not survive the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return fail("file too large");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h, &channels))
        return fail(stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return fail("picture size out of range");
    return Size{w, h};
}

std::optional<DecodedPicture> SpriteDecoder::Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<DecodedPicture> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty file");
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return fail("file too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header is read first so that an oversized picture is refused before the load allocates
    // for it. At the limit of 8192 by 8192 the pixels take 268,435,456 bytes.
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) return fail(stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return fail("picture size out of range");
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels still receives
    // the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) return fail(stbi_failure_reason());
    DecodedPicture out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    // The pixels are copied because stb_image's buffer has to go back through stbi_image_free and
    // cannot be adopted by a vector.
    std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
