#include "platform/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string>

namespace platform {

SdlTextMeasurer::SdlTextMeasurer(std::shared_ptr<FontLibrary> fonts) : _fonts(std::move(fonts)) {}

float SdlTextMeasurer::Width(std::string_view utf8, const std::string& font, float size, bool bold) const {
    if (utf8.empty()) return 0.0f;
    TTF_Font* f = _fonts && _fonts->available() ? _fonts->Get(font, int(std::lround(size)), bold, false) : nullptr;
    int w = 0, h = 0;
    if (!f) return _fallback.Width(utf8, font, size, bold);
    _buffer.assign(utf8.data(), utf8.size());  // SDL_ttf wants the text ended by a zero
    if (TTF_SizeUTF8(f, _buffer.c_str(), &w, &h) != 0) return _fallback.Width(utf8, font, size, bold);
    // The handle is opened at the rounded size; scale back to the size asked for.
    float opened = float(std::max(1L, std::lround(size)));
    return float(w) * (size / opened);
}

float SdlTextMeasurer::LineHeight(const std::string& font, float size, bool bold) const {
    TTF_Font* f = _fonts && _fonts->available() ? _fonts->Get(font, int(std::lround(size)), bold, false) : nullptr;
    if (!f) return _fallback.LineHeight(font, size, bold);
    float opened = float(std::max(1L, std::lround(size)));
    return float(TTF_FontLineSkip(f)) * (size / opened);
}

}  // namespace platform
