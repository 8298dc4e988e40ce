#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextCache.h"
#include "ui/DrawList.h"

namespace engine {
class Sprite;
}

namespace platform {

// Draws the UI's draw list with an SDL renderer (a window's or a software surface's): the
// reference canvas scaled into the output and letterboxed, images, text runs from the text
// cache, clip rects, and holes (a command drawn everywhere in its clip except inside its hole).
//
// Each command takes the cheapest way SDL has: a plain unrotated rectangle is a fill, a
// picture (rotated or not, partly filled along an edge or not) is a texture copy, and only
// radial fills and rotated plain rectangles become triangles, gathered into one geometry call
// while they share a texture and a clip. Opaque colours over opaque pictures are copied
// without blending. Nothing outside the output, the command's clip or its mask is drawn, and
// no text outside them is rendered to a texture. No heap allocation is made per command.
class SdlRenderer {
public:
    // The renderer is not owned and must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws one frame (the caller presents it). With a region (output
    // pixels) only that part is cleared and drawn again, and the rest of the output is kept.
    void Draw(const ui::DrawList& list, int outputWidth, int outputHeight, const SDL_Rect* region = nullptr);

    TextCache& textCache() { return _text; }
    std::size_t textureCount() const { return _textures.size(); }
    // How many sprite textures were uploaded so far.
    std::size_t textureUploads() const { return _uploads; }

    // What the last frame cost in SDL calls (benchmarks and tests).
    struct Stats {
        std::size_t fills = 0;       // rectangle fills
        std::size_t copies = 0;      // texture copies (pictures and text)
        std::size_t geometry = 0;    // geometry calls (each may hold many shapes)
        std::size_t culled = 0;      // commands or runs left out: nothing of them was visible
        std::size_t clipChanges = 0;
    };
    const Stats& lastFrameStats() const { return _stats; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
        bool opaque = false;  // no pixel with alpha below 255
    };

    void DrawImage(const ui::DrawCommand& cmd, const Letterbox& lb);
    void DrawText(const ui::DrawCommand& cmd, const Letterbox& lb);
    CachedTexture* TextureFor(const engine::Sprite& sprite);
    void EvictTextures();

    // State changes only when they change something.
    // The command's clip; `cuts` when part of the shape may lie outside it.
    void SetClip(const SDL_Rect& r, bool cuts);
    void SetDrawColor(SDL_Color c, SDL_BlendMode mode);
    // Triangles wait in the batch until a draw of another kind, texture or clip.
    void AddGeometry(SDL_Texture* texture, const SDL_Vertex* verts, int count, bool fan);
    void FlushGeometry();

    SDL_Renderer* _renderer;
    std::shared_ptr<FontLibrary> _fonts;
    TextCache _text;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;  // by texture id
    std::uint64_t _frame = 1;
    std::size_t _uploads = 0;
    Stats _stats;
    bool _skipBlendWhenOpaque = true;

    SDL_Rect _clip{0, 0, 0, 0};     // the clip of the command being drawn
    SDL_Rect _scissor{0, 0, 0, 0};  // the clip rect set in SDL, when _scissorOn
    bool _scissorOn = false;
    bool _scissorKnown = false;
    SDL_Color _drawColor{0, 0, 0, 0};
    SDL_BlendMode _drawBlend = SDL_BLENDMODE_INVALID;
    bool _drawKnown = false;
    SDL_Texture* _batchTexture = nullptr;
    std::vector<SDL_Vertex> _batchVerts;
    std::vector<int> _batchIndices;
};

}  // namespace platform
