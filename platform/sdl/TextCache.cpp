#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform {

TextCache::TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : _renderer(renderer), _fonts(std::move(fonts)) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (auto& [key, e] : _entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _entries.clear();
}

const TextCache::Entry* TextCache::Get(const std::string& text, const std::string& font, int pixelSize,
                                       bool bold, bool italic) {
    if (text.empty() || !_fonts || !_fonts->available()) return nullptr;
    Key key{text, font, pixelSize, bold, italic};
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        Entry e;
        if (TTF_Font* f = _fonts->Get(font, pixelSize, bold, italic)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                e.texture = SDL_CreateTextureFromSurface(_renderer, s);
                e.width = s->w;
                e.height = s->h;
                SDL_FreeSurface(s);
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
            ++_renders;
        }
        it = _entries.emplace(std::move(key), e).first;  // a failure is remembered too
    }
    it->second.lastUsedFrame = _frame;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsedFrame >= std::uint64_t(_keepFrames)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

}  // namespace platform
