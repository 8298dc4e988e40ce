/*
 * Writes the PNG pictures that the resource tests load, and compiles the image writer with static
 * linkage so its functions stay private to this translation unit.
 */
#include "ResourcesFixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

void ResourcesFixture::WritePng(const std::filesystem::path& file, int w, int h, std::vector<std::uint8_t> rgba) {
    if (rgba.empty()) {
        // Coordinates are cut to one byte: pixel (3, 1) becomes 3, 1, 7, 255, and x = 256 wraps to
        // 0.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4));
}
