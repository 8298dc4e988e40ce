#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The game's fonts opened through SDL_ttf, one handle per face and pixel size. DejaVu Sans
// covers Latin and Cyrillic, so every language of the game draws with it; a label that names
// another font gets it when "<name>.ttf" lies in the font folder, else the default face.
//
// Which file a face (name, bold, italic) comes from is found once, the first time it is asked
// for; after that a lookup touches no file. At most kMaxOpenFonts handles stay open: past
// that, the one used longest ago is closed, so the sizes in use stay open.
class FontLibrary {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr std::size_t kMaxOpenFonts = 48;

    explicit FontLibrary(std::filesystem::path folder = kDefaultFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the regular face could not be opened (logged once, clearly): text is then
    // measured by the fallback and drawn as boxes.
    bool available() const { return _available; }

    // The font for a run at a pixel size (at least 1); nullptr when none can be opened. The
    // handle stays valid until the next Get or Clear.
    TTF_Font* Get(std::string_view name, int pixelSize, bool bold, bool italic);

    // Drops every open handle (sizes change with the window).
    void Clear();

    // Whether the face a run of this font would be drawn with has a glyph for the code point
    // (a character it lacks comes out as a box). False when no font can be opened.
    bool Draws(std::string_view name, bool bold, bool italic, char32_t codePoint);

    std::size_t openCount() const { return _openCount; }
    // How many handles were opened so far.
    std::size_t openings() const { return _openings; }
    // How many times a font file was looked for on disk (diagnostics and tests).
    std::size_t fileLookups() const { return _fileLookups; }

private:
    struct Open {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    using Sizes = std::unordered_map<int, Open>;  // by pixel size
    struct Face {
        std::string file;        // "" when neither the face nor its fallback exists
        Sizes* sizes = nullptr;  // the file's open handles, shared by faces that fall back to it
    };
    struct FaceKey {
        std::string name;
        bool bold = false;
        bool italic = false;
    };
    struct FaceKeyView {
        std::string_view name;
        bool bold = false;
        bool italic = false;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.bold != b.bold) return a.bold < b.bold;
            if (a.italic != b.italic) return a.italic < b.italic;
            return std::string_view(a.name) < std::string_view(b.name);
        }
    };

    Face& FaceFor(std::string_view name, bool bold, bool italic);
    std::string FileFor(std::string_view name, bool bold, bool italic);
    void CloseLeastRecentlyUsed();

    std::filesystem::path _folder;
    bool _available = false;
    bool _ttfInitHere = false;
    std::map<FaceKey, Face, Less> _faces;
    std::map<std::string, Sizes> _open;  // by file
    std::map<std::string, bool> _missingLogged;
    std::uint64_t _tick = 0;
    std::size_t _openCount = 0;
    std::size_t _fileLookups = 0;
    std::size_t _openings = 0;
};

}  // namespace platform
