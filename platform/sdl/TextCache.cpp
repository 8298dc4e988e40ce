#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <vector>

namespace platform {

TextCache::TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : _renderer(renderer), _fonts(std::move(fonts)) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (auto& [key, e] : _entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _entries.clear();
    _slots.clear();
}

std::size_t TextCache::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, e] : _entries)
        if (e.texture) bytes += std::size_t(e.capacityWidth) * std::size_t(e.capacityHeight) * 4;
    return bytes;
}

void TextCache::Render(const KeyView& key, Entry& e, bool roomToGrow) {
    e.width = e.height = e.advance = 0;
    TTF_Font* f = _fonts->Get(key.font, key.size, key.bold, key.italic);
    if (!f) return;
    ++_renders;
    std::string text(key.text);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
        if (!s) return;
    }
    if (!e.texture || s->w > e.capacityWidth || s->h > e.capacityHeight) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        // A slot's texture gets room to grow, so that a text typed in letter by letter is
        // redrawn in place most of the time.
        int w = roomToGrow ? (s->w + s->w / 2 + 63) / 64 * 64 : s->w;
        int h = roomToGrow ? s->h + s->h / 4 : s->h;
        e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        e.capacityWidth = e.texture ? w : 0;
        e.capacityHeight = e.texture ? h : 0;
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            ++_creations;
        }
    }
    if (e.texture) {
        if (s->w < e.capacityWidth || s->h < e.capacityHeight) {
            // The rest of a texture with room to grow is cleared with the run: a new texture
            // holds whatever memory it got, a reused one its longer or taller text before, and a
            // scaled draw samples the pixels just outside the run (stray lines under the letters).
            std::vector<Uint32> pixels(std::size_t(e.capacityWidth) * std::size_t(e.capacityHeight), 0u);
            for (int y = 0; y < s->h; ++y)
                std::memcpy(pixels.data() + std::size_t(y) * std::size_t(e.capacityWidth),
                            static_cast<const Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                            std::size_t(s->w) * 4);
            SDL_UpdateTexture(e.texture, nullptr, pixels.data(), e.capacityWidth * 4);
        } else {
            SDL_Rect area{0, 0, s->w, s->h};
            SDL_UpdateTexture(e.texture, &area, s->pixels, s->pitch);
        }
        e.width = s->w;
        e.height = s->h;
        int advance = 0, h = 0;
        e.advance = TTF_SizeUTF8(f, text.c_str(), &advance, &h) == 0 ? advance : s->w;
    }
    SDL_FreeSurface(s);
}

const TextCache::Entry* TextCache::Get(std::string_view text, const std::string& font, int pixelSize, bool bold,
                                       bool italic, const Slot* slot) {
    if (text.empty() || !_fonts || !_fonts->available()) return nullptr;
    const KeyView view{text, font, pixelSize, bold, italic};
    auto it = _entries.find(view);
    if (it == _entries.end()) {
        // The slot's last text, when nothing else drew it this frame, gives up its texture.
        Map::node_type reused;
        if (slot) {
            if (auto s = _slots.find(*slot); s != _slots.end()) {
                if (auto old = _entries.find(s->second); old != _entries.end() && old->second.lastUsedFrame != _frame)
                    reused = _entries.extract(old);
            }
        }
        Key key{std::string(text), font, pixelSize, bold, italic};
        if (reused) {
            reused.key() = std::move(key);
            Render(view, reused.mapped(), true);
            it = _entries.insert(std::move(reused)).position;
        } else {
            Entry e;
            Render(view, e, slot != nullptr);
            it = _entries.emplace(std::move(key), e).first;  // a failure is remembered too
        }
    }
    if (slot) {
        Key& shown = _slots[*slot];
        if (Less()(shown, it->first) || Less()(it->first, shown)) shown = it->first;
    }
    it->second.lastUsedFrame = _frame;
    return it->second.texture && it->second.width > 0 ? &it->second : nullptr;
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
    // Slots of labels that no longer draw are forgotten with their entries.
    if (_slots.size() > _entries.size() * 2 + 64) {
        for (auto it = _slots.begin(); it != _slots.end();) {
            if (_entries.find(it->second) == _entries.end()) it = _slots.erase(it);
            else ++it;
        }
    }
    ++_frame;
}

}  // namespace platform
