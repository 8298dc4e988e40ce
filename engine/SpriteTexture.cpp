/*
 * Holds a picture's pixels, given at once or produced by a decoder on the first call to pixels().
 * The atomic _pending flag tells readers whether the decoder still has to run, and _decodeMutex
 * lets one thread at a time run or discard it.
 */
#include "engine/SpriteTexture.h"

#include <algorithm>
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
    // Counts the version up as any replacement does, hence the reset below. Refused data leaves a
    // 0 by 0 texture.
    SetPixels(width, height, std::move(rgba));
    _version = 1;  // the first contents are version 1
}

SpriteTexture::SpriteTexture(std::string name, int width, int height, Decoder decode)
    : _name(std::move(name)), _width(std::max(0, width)), _height(std::max(0, height)), _id(g_nextTextureId++) {
    _decode = std::move(decode);
    // Set after _decode is in place, so a reader that sees the flag also finds the decoder.
    _pending.store(static_cast<bool>(_decode), std::memory_order_release);
    if (!_decode) _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4u, 0);
}

void SpriteTexture::DecodeNow() const {
    std::lock_guard lock(_decodeMutex);
    // Several threads may have seen the flag set; those that get the lock later find the work
    // done.
    if (!_pending.load(std::memory_order_relaxed)) return;
    // Moved into a local so that whatever the decoder captured is released when this call ends.
    Decoder decode = std::move(_decode);
    _decode = nullptr;
    std::optional<std::vector<std::uint8_t>> rgba = decode ? decode() : std::nullopt;
    if (rgba && SizeMatches(_width, _height, rgba->size())) {
        _pixels = std::move(*rgba);
    } else {
        Log::Error("Texture " + _name + ": the picture could not be decoded; it stays transparent");
        _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4u, 0);
    }
    // Stored last: a thread that reads false here goes on to use _pixels without the lock.
    _pending.store(false, std::memory_order_release);
}

bool SpriteTexture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!SizeMatches(width, height, rgba.size())) {
        Log::Error("Texture " + _name + ": pixel data does not match its size; left unchanged");
        return false;
    }
    std::lock_guard lock(_decodeMutex);
    // Drops a decoder that has not run, which would otherwise overwrite the new pixels later.
    _decode = nullptr;
    _pending.store(false, std::memory_order_release);
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_version;
    return true;
}

}  // namespace engine
