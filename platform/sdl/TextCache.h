#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdl/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Rendered runs of text as textures. A run is rendered once, in white, and tinted when drawn,
// so a colour or a fade never renders it again; it is rendered again only when its text, font,
// style or pixel size changes. Entries no frame has used for a while are dropped.
//
// A run drawn from a slot (the label, line and run it belongs to) that shows a new text takes
// over the texture its slot showed last, when no other run used that one this frame: a label
// whose text changes every frame (a typewriter) keeps one texture, redrawn in place while the
// text fits in it, instead of one texture per text.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;    // the run's pixels: the top-left part of the texture
        int height = 0;
        int advance = 0;  // how far the pen moves after the run
        int capacityWidth = 0;
        int capacityHeight = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    // Where a run is drawn from: any value that stays the same while the label lives.
    struct Slot {
        const void* source = nullptr;
        std::size_t line = 0;
        std::size_t run = 0;
        bool operator<(const Slot& o) const {
            if (source != o.source) return std::less<const void*>()(source, o.source);
            if (line != o.line) return line < o.line;
            return run < o.run;
        }
    };

    TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a run; nullptr for empty text or when it cannot be rendered.
    const Entry* Get(std::string_view text, const std::string& font, int pixelSize, bool bold, bool italic,
                     const Slot* slot = nullptr);
    // Ends a frame: drops what was not used in the last keepFrames() frames.
    void EndFrame();
    void Clear();

    int keepFrames() const { return _keepFrames; }
    void SetKeepFrames(int frames) { _keepFrames = frames < 1 ? 1 : frames; }
    // How many runs were rendered to textures so far.
    std::size_t renderCount() const { return _renders; }
    // How many textures were made so far (a run redrawn into a slot's texture makes none).
    std::size_t textureCreations() const { return _creations; }
    std::size_t size() const { return _entries.size(); }
    // Pixels held by the cached textures, in bytes (4 a pixel).
    std::size_t textureBytes() const;

private:
    struct Key {
        std::string text;
        std::string font;
        int size = 0;
        bool bold = false;
        bool italic = false;
    };
    struct KeyView {
        std::string_view text;
        std::string_view font;
        int size = 0;
        bool bold = false;
        bool italic = false;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.bold != b.bold) return a.bold < b.bold;
            if (a.italic != b.italic) return a.italic < b.italic;
            if (int c = std::string_view(a.font).compare(std::string_view(b.font)); c != 0) return c < 0;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    using Map = std::map<Key, Entry, Less>;

    // Renders the run into the entry, reusing its texture when the pixels fit.
    void Render(const KeyView& key, Entry& e, bool roomToGrow);

    SDL_Renderer* _renderer;
    std::shared_ptr<FontLibrary> _fonts;
    Map _entries;
    std::map<Slot, Key> _slots;  // the key each slot showed last
    std::uint64_t _frame = 1;
    int _keepFrames = 180;
    std::size_t _renders = 0;
    std::size_t _creations = 0;
};

}  // namespace platform
