/*
 * Turns a font request (name, style, pixel size) into an open SDL_ttf handle through two caches.
 * Get asks FaceFor for the file behind the face, then looks in that file's size table and opens a
 * handle only on a miss. Each size record carries the tick of its last use, by which
 * CloseLeastRecentlyUsed picks what to drop. Face records point into the table of open files, so
 * its entries may be emptied but must not be erased.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"

namespace platform {

namespace {

// With no '/' or '.' allowed, a name cannot lead out of the font folder. "My Font" fails on its
// space and so gets the default face.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

const char* DefaultFile(bool bold, bool italic) {
    return bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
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
    if (FaceFor("", false, false).file.empty()) {
        engine::Log::Error("[Text] Font not found: " + (_folder / DefaultFile(false, false)).string() +
                           " (install fonts-dejavu-core); text is drawn as boxes");
        return;
    }
    _available = Get("", 16, false, false) != nullptr;
}

FontLibrary::~FontLibrary() {
    // Handles have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    Clear();
    if (_ttfInitHere) TTF_Quit();
}

void FontLibrary::Clear() {
    for (auto& [file, sizes] : _open) {
        for (auto& [size, open] : sizes)
            if (open.font) TTF_CloseFont(open.font);
        // Remembered failures go as well, so those sizes are tried again at the next request.
        sizes.clear();
    }
    _openCount = 0;
}

std::string FontLibrary::FileFor(std::string_view name, bool bold, bool italic) {
    auto exists = [this](const std::filesystem::path& p) {
        ++_fileLookups;
        std::error_code ec;
        return std::filesystem::exists(p, ec);
    };
    // A named file serves every style: bold "Title" also gives Title.ttf, not a bold variant.
    if (PlainName(name)) {
        std::filesystem::path named = _folder / (std::string(name) + ".ttf");
        if (exists(named)) return named.string();
    }
    std::filesystem::path file = _folder / DefaultFile(bold, italic);
    return exists(file) ? file.string() : std::string();
}

FontLibrary::Face& FontLibrary::FaceFor(std::string_view name, bool bold, bool italic) {
    auto it = _faces.find(FaceKeyView{name, bold, italic});
    if (it != _faces.end()) return it->second;
    Face face;
    face.file = FileFor(name, bold, italic);
    // Names that resolve to the same file share one size table, whose address std::map keeps
    // stable as other files are added. An empty result is cached too, so a missing font is not
    // looked for again.
    if (!face.file.empty()) face.sizes = &_open[face.file];
    return _faces.emplace(FaceKey{std::string(name), bold, italic}, std::move(face)).first->second;
}

void FontLibrary::CloseLeastRecentlyUsed() {
    Sizes* oldestFile = nullptr;
    int oldestSize = 0;
    std::uint64_t oldest = UINT64_MAX;
    for (auto& [file, sizes] : _open)
        for (auto& [size, open] : sizes)
            if (open.lastUsed < oldest) oldest = open.lastUsed, oldestFile = &sizes, oldestSize = size;
    if (!oldestFile) return;
    auto it = oldestFile->find(oldestSize);
    if (it->second.font) {
        TTF_CloseFont(it->second.font);
        --_openCount;
    }
    oldestFile->erase(it);
}

// Goes through Get, so a call may close a handle the caller obtained earlier.
bool FontLibrary::Draws(std::string_view name, bool bold, bool italic, char32_t codePoint) {
    TTF_Font* font = Get(name, 24, bold, italic);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize, bool bold, bool italic) {
    if (!TTF_WasInit()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    Face& face = FaceFor(name, bold, italic);
    if (face.file.empty()) {
        // A missing variant (bold, oblique) falls back to the regular face.
        if (bold || italic) return Get(name, pixelSize, false, false);
        return nullptr;
    }
    if (auto it = face.sizes->find(pixelSize); it != face.sizes->end()) {
        it->second.lastUsed = ++_tick;
        return it->second.font;
    }
    // Room is made before opening, so the font returned here cannot be the one just closed.
    if (_openCount >= kMaxOpenFonts) CloseLeastRecentlyUsed();
    TTF_Font* font = TTF_OpenFont(face.file.c_str(), pixelSize);
    ++_openings;
    // Logged once per file, however many of its sizes fail.
    if (!font && !_missingLogged[face.file]) {
        _missingLogged[face.file] = true;
        engine::Log::Error("[Text] Cannot open font " + face.file + ": " + TTF_GetError());
    }
    if (font) ++_openCount;
    (*face.sizes)[pixelSize] = Open{font, ++_tick};  // a failure is remembered too
    return font;
}

}  // namespace platform
