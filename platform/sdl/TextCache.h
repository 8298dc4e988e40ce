#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Rendered runs of text as textures. A run is rendered once, in white, and tinted when drawn,
// so a colour or a fade never renders it again; it is rendered again only when its text, font,
// style or pixel size changes. Entries no frame has used for a while are dropped.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a run; nullptr for empty text or when it cannot be rendered.
    const Entry* Get(const std::string& text, const std::string& font, int pixelSize, bool bold, bool italic);
    // Ends a frame: drops what was not used in the last keepFrames() frames.
    void EndFrame();
    void Clear();

    int keepFrames() const { return _keepFrames; }
    void SetKeepFrames(int frames) { _keepFrames = frames < 1 ? 1 : frames; }
    // How many runs were rendered to textures so far.
    std::size_t renderCount() const { return _renders; }
    std::size_t size() const { return _entries.size(); }

private:
    using Key = std::tuple<std::string, std::string, int, bool, bool>;
    SDL_Renderer* _renderer;
    std::shared_ptr<FontLibrary> _fonts;
    std::map<Key, Entry> _entries;
    std::uint64_t _frame = 1;
    int _keepFrames = 180;
    std::size_t _renders = 0;
};

}  // namespace platform
