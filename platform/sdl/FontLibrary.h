#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The game's fonts opened through SDL_ttf, one handle per face and pixel size. DejaVu Sans
// covers Latin and Cyrillic, so every language of the game draws with it; a label that names
// another font gets it when "<name>.ttf" lies in the font folder, else the default face.
class FontLibrary {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(std::filesystem::path folder = kDefaultFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the regular face could not be opened (logged once, clearly): text is then
    // measured by the fallback and drawn as boxes.
    bool available() const { return _available; }

    // The font for a run at a pixel size (at least 1); nullptr when none can be opened.
    TTF_Font* Get(const std::string& name, int pixelSize, bool bold, bool italic);

    // Drops every open handle (sizes change with the window).
    void Clear();

private:
    std::filesystem::path FileFor(const std::string& name, bool bold, bool italic) const;

    std::filesystem::path _folder;
    bool _available = false;
    bool _ttfInitHere = false;
    std::map<std::tuple<std::string, int>, TTF_Font*> _open;  // (file, size)
    std::map<std::string, bool> _missingLogged;
};

}  // namespace platform
