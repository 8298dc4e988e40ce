#include "engine/SpriteTexture.h"

#include <atomic>

#include "engine/Log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};

bool SizeMatches(int width, int height, size_t bytes) {
    return width >= 0 && height >= 0 &&
           bytes == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}
}  // namespace

SpriteTexture::SpriteTexture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : _name(std::move(name)), _id(g_nextTextureId++) {
    SetPixels(width, height, std::move(rgba));
    _version = 1;  // the first contents are version 1
}

bool SpriteTexture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!SizeMatches(width, height, rgba.size())) {
        Log::Error("Texture " + _name + ": pixel data does not match its size; left unchanged");
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_version;
    return true;
}

}  // namespace engine
