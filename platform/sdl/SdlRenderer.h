#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextCache.h"
#include "ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Sprite;
}

namespace platform {

// Draws the UI's draw list with an SDL renderer (a window's or a software surface's): the
// reference canvas scaled into the output and letterboxed, images as textured or plain quads
// with fills, tint, alpha and rotation, text runs from the text cache, clip rects, and holes
// (a command drawn everywhere in its clip except inside its hole).
class SdlRenderer {
public:
    // The renderer is not owned and must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws one frame (the caller presents it).
    void Draw(const ui::DrawList& list, int outputWidth, int outputHeight);

    TextCache& textCache() { return _text; }
    std::size_t textureCount() const { return _textures.size(); }
    // How many sprite textures were uploaded so far.
    std::size_t textureUploads() const { return _uploads; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    void DrawImage(const ui::DrawCommand& cmd, const Letterbox& lb);
    void DrawText(const ui::DrawCommand& cmd, const Letterbox& lb);
    SDL_Texture* TextureFor(const engine::Sprite& sprite);
    void EvictTextures();

    SDL_Renderer* _renderer;
    std::shared_ptr<FontLibrary> _fonts;
    TextCache _text;
    std::map<std::uint64_t, CachedTexture> _textures;  // by texture id
    std::uint64_t _frame = 1;
    std::size_t _uploads = 0;
};

}  // namespace platform
