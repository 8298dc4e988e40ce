#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"

namespace platform {

namespace {
constexpr std::size_t kMaxOpenFonts = 48;

bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}
}  // namespace

FontLibrary::FontLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            engine::Log::Error(std::string("[Text] Cannot start the font renderer: ") + TTF_GetError() +
                               "; text is drawn as boxes");
            return;
        }
        _ttfInitHere = true;
    }
    std::filesystem::path regular = FileFor("", false, false);
    std::error_code ec;
    if (!std::filesystem::exists(regular, ec)) {
        engine::Log::Error("[Text] Font not found: " + regular.string() +
                           " (install fonts-dejavu-core); text is drawn as boxes");
        return;
    }
    _available = Get("", 16, false, false) != nullptr;
}

FontLibrary::~FontLibrary() {
    Clear();
    if (_ttfInitHere) TTF_Quit();
}

void FontLibrary::Clear() {
    for (auto& [key, font] : _open)
        if (font) TTF_CloseFont(font);
    _open.clear();
}

std::filesystem::path FontLibrary::FileFor(const std::string& name, bool bold, bool italic) const {
    if (PlainName(name)) {
        std::filesystem::path named = _folder / (name + ".ttf");
        std::error_code ec;
        if (std::filesystem::exists(named, ec)) return named;
    }
    const char* file = bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                            : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
    return _folder / file;
}

TTF_Font* FontLibrary::Get(const std::string& name, int pixelSize, bool bold, bool italic) {
    if (!TTF_WasInit()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    std::filesystem::path file = FileFor(name, bold, italic);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // A missing variant (bold, oblique) falls back to the regular face.
        if (bold || italic) return Get(name, pixelSize, false, false);
        return nullptr;
    }
    auto key = std::make_tuple(file.string(), pixelSize);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    if (_open.size() >= kMaxOpenFonts) Clear();
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font && !_missingLogged[file.string()]) {
        _missingLogged[file.string()] = true;
        engine::Log::Error("[Text] Cannot open font " + file.string() + ": " + TTF_GetError());
    }
    _open[key] = font;
    return font;
}

}  // namespace platform
