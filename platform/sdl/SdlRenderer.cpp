#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"
#include "engine/SpriteTexture.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTextureKeepFrames = 600;

Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(const ui::Color& c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Calls fn with each code point of a UTF-8 string, as a view into it.
template <class Fn>
void ForEachCodePoint(std::string_view s, Fn fn) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        n = std::min(n, s.size() - i);
        fn(s.substr(i, n));
        i += n;
    }
}

// An axis-aligned box in output pixels.
struct Box {
    float x0, y0, x1, y1;
};

bool Overlaps(const Box& b, const SDL_Rect& r) {
    return b.x1 > float(r.x) && b.x0 < float(r.x + r.w) && b.y1 > float(r.y) && b.y0 < float(r.y + r.h);
}

bool Inside(const Box& b, const SDL_Rect& r) {
    return b.x0 >= float(r.x) && b.x1 <= float(r.x + r.w) && b.y0 >= float(r.y) && b.y1 <= float(r.y + r.h);
}

// Where a run of text can put ink, in output pixels: its measured box with a margin of one
// line height (italics and accents reach past the measured width and the line box).
Box RunBounds(const ui::TextLine& line, const ui::TextRun& run, const Letterbox& lb) {
    auto topLeft = lb.ToOutput(run.position.x, run.position.y);
    float lineH = (line.height > 0 ? line.height : run.size * 1.2f) * lb.scale();
    return {topLeft.x - lineH, topLeft.y - lineH * 0.5f, topLeft.x + run.width * lb.scale() + lineH,
            topLeft.y + lineH * 1.5f};
}

// A text command's runs together (turned text: anywhere; it always takes its clip).
Box TextBoundsOf(const ui::DrawCommand& cmd, const Letterbox& lb) {
    if (cmd.rotation != 0.0f) return {-1e9f, -1e9f, 1e9f, 1e9f};
    Box all{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& line : cmd.lines)
        for (const auto& run : line.runs) {
            Box b = RunBounds(line, run, lb);
            all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
        }
    return all;
}

// A canvas point turned about the centre, in output pixels. Positive rotation turns
// counter-clockwise on the screen, as the object rects do.
Letterbox::Point Turn(const Letterbox& lb, engine::Vec2 centre, float x, float y, float degrees) {
    if (degrees == 0.0f) return lb.ToOutput(x, y);
    float rad = degrees * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    float dx = x - centre.x, dy = y - centre.y;
    return lb.ToOutput(centre.x + dx * cs + dy * sn, centre.y - dx * sn + dy * cs);
}

// Where a (turned) rect can draw, in output pixels.
Box BoundsOf(const ui::Rect& r, float rotation, const Letterbox& lb) {
    auto a = lb.ToOutput(r.x, r.y);
    auto b = lb.ToOutput(r.xMax(), r.yMax());
    if (rotation == 0.0f) return {a.x, a.y, b.x, b.y};
    // Turned: anywhere within the circle through its corners.
    float cx = (a.x + b.x) * 0.5f, cy = (a.y + b.y) * 0.5f;
    float half = 0.5f * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    return {cx - half, cy - half, cx + half, cy + half};
}

// The command's clip in output pixels (inside the canvas), or nothing when it is empty.
std::optional<SDL_Rect> ClipFor(const ui::DrawCommand& cmd, const Letterbox& lb) {
    float x0 = lb.viewportX(), y0 = lb.viewportY();
    float x1 = x0 + lb.viewportWidth(), y1 = y0 + lb.viewportHeight();
    if (cmd.clip) {
        auto a = lb.ToOutput(cmd.clip->x, cmd.clip->y);
        auto b = lb.ToOutput(cmd.clip->xMax(), cmd.clip->yMax());
        x0 = std::max(x0, a.x), y0 = std::max(y0, a.y);
        x1 = std::min(x1, b.x), y1 = std::min(y1, b.y);
    }
    SDL_Rect r{int(std::floor(x0)), int(std::floor(y0)), 0, 0};
    r.w = int(std::ceil(x1)) - r.x;
    r.h = int(std::ceil(y1)) - r.y;
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    return r;
}

// Up to four pixel rects that cover the clip except the hole, without overlapping.
struct Bands {
    SDL_Rect rects[4];
    int count = 0;
};

Bands BandsAround(const SDL_Rect& clip, const ui::Rect& hole, const Letterbox& lb) {
    // The hole's edges on whole pixels, so that the bands tile the clip outside it exactly:
    // no pixel is drawn twice (a half-transparent overlay would darken there) and none of the
    // hole is touched.
    auto a = lb.ToOutput(hole.x, hole.y);
    auto b = lb.ToOutput(hole.xMax(), hole.yMax());
    const int cx0 = clip.x, cy0 = clip.y, cx1 = clip.x + clip.w, cy1 = clip.y + clip.h;
    const int hx0 = std::clamp(int(std::lround(a.x)), cx0, cx1), hx1 = std::clamp(int(std::lround(b.x)), cx0, cx1);
    const int hy0 = std::clamp(int(std::lround(a.y)), cy0, cy1), hy1 = std::clamp(int(std::lround(b.y)), cy0, cy1);
    Bands bands;
    if (hx1 <= hx0 || hy1 <= hy0) {  // the hole misses the clip: all of it is drawn
        bands.rects[bands.count++] = clip;
        return bands;
    }
    auto add = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) bands.rects[bands.count++] = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };
    add(cx0, cy0, cx1, hy0);  // above
    add(cx0, hy1, cx1, cy1);  // below
    add(cx0, hy0, hx0, hy1);  // left
    add(hx1, hy0, cx1, hy1);  // right
    return bands;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : _renderer(renderer), _fonts(fonts), _text(renderer, fonts) {
    _batchVerts.reserve(256);
    _batchIndices.reserve(384);
    // Blending costs the software renderer work on every pixel, so opaque shapes skip it
    // there. A GPU blends for nothing, and one blend state keeps SDL's batches of draws whole.
    SDL_RendererInfo info;
    _skipBlendWhenOpaque = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : _textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

SdlRenderer::CachedTexture* SdlRenderer::TextureFor(const engine::Sprite& sprite) {
    const auto& tex = sprite.texture();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    CachedTexture& c = _textures[tex->id()];
    if (!c.texture || c.version != tex->version()) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                      tex->height());
        if (c.texture) {
            const auto& px = tex->pixels();
            SDL_UpdateTexture(c.texture, nullptr, px.data(), tex->width() * 4);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            c.opaque = true;
            for (std::size_t i = 3; i < px.size(); i += 4)
                if (px[i] != 255) {
                    c.opaque = false;
                    break;
                }
            ++_uploads;
        }
        c.version = tex->version();
    }
    c.lastUsedFrame = _frame;
    return c.texture ? &c : nullptr;
}

void SdlRenderer::EvictTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsedFrame >= std::uint64_t(kTextureKeepFrames)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::SetClip(const SDL_Rect& r, bool cuts) {
    _clip = r;
    // A shape wholly inside its clip is drawn with no clip set: fewer state changes, and the
    // renderer's batches of draws stay whole.
    if (_scissorKnown && _scissorOn == cuts &&
        (!cuts || (r.x == _scissor.x && r.y == _scissor.y && r.w == _scissor.w && r.h == _scissor.h)))
        return;
    FlushGeometry();
    _scissorKnown = true;
    _scissorOn = cuts;
    _scissor = r;
    SDL_RenderSetClipRect(_renderer, cuts ? &r : nullptr);
    ++_stats.clipChanges;
}

void SdlRenderer::SetDrawColor(SDL_Color c, SDL_BlendMode mode) {
    if (_drawKnown && c.r == _drawColor.r && c.g == _drawColor.g && c.b == _drawColor.b && c.a == _drawColor.a &&
        mode == _drawBlend)
        return;
    if (!_drawKnown || mode != _drawBlend) SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    _drawColor = c;
    _drawBlend = mode;
    _drawKnown = true;
}

void SdlRenderer::AddGeometry(SDL_Texture* texture, const SDL_Vertex* verts, int count, bool fan) {
    if (count < 3) return;
    if (texture != _batchTexture) FlushGeometry();
    _batchTexture = texture;
    const int base = int(_batchVerts.size());
    _batchVerts.insert(_batchVerts.end(), verts, verts + count);
    if (fan) {
        for (int i = 1; i + 1 < count; ++i) {
            _batchIndices.push_back(base);
            _batchIndices.push_back(base + i);
            _batchIndices.push_back(base + i + 1);
        }
    }
}

void SdlRenderer::FlushGeometry() {
    if (_batchIndices.empty()) {
        _batchVerts.clear();
        return;
    }
    SDL_RenderGeometry(_renderer, _batchTexture, _batchVerts.data(), int(_batchVerts.size()), _batchIndices.data(),
                       int(_batchIndices.size()));
    ++_stats.geometry;
    _batchVerts.clear();
    _batchIndices.clear();
    // The geometry call leaves the draw state alone, but the batch's texture may have been
    // tinted by it: forget nothing else.
}

void SdlRenderer::Draw(const ui::DrawList& list, int outputWidth, int outputHeight, const SDL_Rect* region) {
    _stats = {};
    Letterbox lb(outputWidth, outputHeight);
    _scissorKnown = false;
    _drawKnown = false;
    _batchTexture = nullptr;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SetDrawColor(SDL_Color{0, 0, 0, 255}, SDL_BLENDMODE_NONE);
    if (region) SDL_RenderFillRect(_renderer, region);
    else SDL_RenderClear(_renderer);
    if (lb.scale() > 0.0f && (!region || (region->w > 0 && region->h > 0))) {
        for (const ui::DrawCommand& cmd : list.commands) {
            std::optional<SDL_Rect> clip = ClipFor(cmd, lb);
            // Redrawing a region: everything is clipped to it, and what misses it is left out.
            if (clip && region) {
                SDL_Rect inside;
                if (SDL_IntersectRect(&*clip, region, &inside)) clip = inside;
                else clip.reset();
            }
            if (!clip) {
                ++_stats.culled;
                continue;
            }
            // Images whose (turned) rect misses the clip are not drawn at all; text runs are
            // culled one by one, as they may overflow their rect.
            Box b = cmd.kind == ui::DrawCommand::Kind::Image ? BoundsOf(cmd.rect, cmd.rotation, lb)
                                                              : TextBoundsOf(cmd, lb);
            if (cmd.kind == ui::DrawCommand::Kind::Image && !Overlaps(b, *clip)) {
                ++_stats.culled;
                continue;
            }
            const bool cuts = cmd.hole.has_value() || !Inside(b, *clip);
            // A command with a hole is drawn once through each band of its clip around the
            // hole: fills, rotation and the sprite's part stay exactly as without one.
            Bands bands;
            if (cmd.hole) bands = BandsAround(*clip, *cmd.hole, lb);
            else bands.rects[bands.count++] = *clip;
            for (int i = 0; i < bands.count; ++i) {
                SetClip(bands.rects[i], cuts);
                if (cmd.kind == ui::DrawCommand::Kind::Image) DrawImage(cmd, lb);
                else DrawText(cmd, lb);
            }
        }
    }
    FlushGeometry();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _text.EndFrame();
    EvictTextures();
    ++_frame;
}

void SdlRenderer::DrawImage(const ui::DrawCommand& cmd, const Letterbox& lb) {
    ui::Color color = cmd.color;
    if (!cmd.material.empty()) color = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
    if (color.a <= 0.0f || cmd.rect.width <= 0.0f || cmd.rect.height <= 0.0f) return;
    if (cmd.fillMethod != ui::FillMethod::None && cmd.fillAmount <= 0.0f) return;
    const SDL_Color vc = ToSdl(color);
    if (vc.a == 0) return;

    CachedTexture* tex = nullptr;
    engine::SpriteRect src{0, 0, 0, 0};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    ui::Rect r = cmd.rect;
    if (cmd.sprite) {
        tex = TextureFor(*cmd.sprite);
        src = cmd.sprite->rect();
        engine::Vec2 a = cmd.sprite->uvMin(), b = cmd.sprite->uvMax();
        u0 = a.x, v0 = a.y, u1 = b.x, v1 = b.y;
        if (cmd.preserveAspect && cmd.sprite->width() > 0 && cmd.sprite->height() > 0) {
            float aspect = float(cmd.sprite->width()) / float(cmd.sprite->height());
            float w = r.width, h = r.height;
            if (w / h > aspect) w = h * aspect;
            else h = w / aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
        }
    }
    SDL_Texture* texture = tex ? tex->texture : nullptr;
    const float amount = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    const engine::Vec2 centre = cmd.rect.center();
    const auto oc = lb.ToOutput(centre.x, centre.y);

    if (cmd.fillMethod != ui::FillMethod::Radial360 || amount >= 1.0f) {
        // The shown part as fractions of the rect (draw space: y down).
        float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
        if (cmd.fillMethod == ui::FillMethod::Horizontal) {
            if (cmd.fillOrigin == 1) fx0 = 1 - amount;
            else fx1 = amount;
        } else if (cmd.fillMethod == ui::FillMethod::Vertical) {
            if (cmd.fillOrigin == 1) fy1 = amount;  // from the top down
            else fy0 = 1 - amount;                  // from the bottom up
        }
        auto tl = lb.ToOutput(r.x + fx0 * r.width, r.y + fy0 * r.height);
        auto br = lb.ToOutput(r.x + fx1 * r.width, r.y + fy1 * r.height);
        SDL_FRect dst{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        if (dst.w <= 0.0f || dst.h <= 0.0f) return;
        const bool turned = std::fmod(std::fabs(cmd.rotation), 360.0f) > 1e-3f;
        if (!texture) {
            if (!turned) {
                FlushGeometry();
                SetDrawColor(vc, vc.a == 255 && _skipBlendWhenOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderFillRectF(_renderer, &dst);
                ++_stats.fills;
                return;
            }
            // A turned plain rectangle: two triangles in the batch.
            SDL_Vertex v[4];
            const float fx[4] = {fx0, fx1, fx1, fx0}, fy[4] = {fy0, fy0, fy1, fy1};
            for (int i = 0; i < 4; ++i) {
                auto o = Turn(lb, centre, r.x + fx[i] * r.width, r.y + fy[i] * r.height, cmd.rotation);
                v[i] = SDL_Vertex{SDL_FPoint{o.x, o.y}, vc, SDL_FPoint{0, 0}};
            }
            AddGeometry(nullptr, v, 4, true);
            return;
        }
        FlushGeometry();
        // The sprite's part of the texture that the shown fraction covers.
        const float sw = float(src.width), sh = float(src.height);
        SDL_Rect part{src.x + int(std::lround(fx0 * sw)), src.y + int(std::lround(fy0 * sh)), 0, 0};
        part.w = src.x + int(std::lround(fx1 * sw)) - part.x;
        part.h = src.y + int(std::lround(fy1 * sh)) - part.y;
        if (part.w <= 0 || part.h <= 0) return;
        const bool opaque = tex->opaque && vc.a == 255 && _skipBlendWhenOpaque;
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, vc.r, vc.g, vc.b);
        SDL_SetTextureAlphaMod(texture, vc.a);
        if (turned) {
            // Positive rotation turns counter-clockwise on the screen, as the object rects do.
            SDL_FPoint pivot{oc.x - dst.x, oc.y - dst.y};
            SDL_RenderCopyExF(_renderer, texture, &part, &dst, -cmd.rotation, &pivot, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(_renderer, texture, &part, &dst);
        }
        ++_stats.copies;
        return;
    }

    // A radial fill: a fan from the centre over the swept corners, in the batch.
    // Angles in draw space (y down): 0 points right and a growing angle turns clockwise.
    static const float kStart[4] = {90.0f, 0.0f, 270.0f, 180.0f};  // bottom, right, top, left
    const float start = kStart[std::clamp(cmd.fillOrigin, 0, 3)];
    const float dir = cmd.fillClockwise ? 1.0f : -1.0f;
    const float sweep = amount * 360.0f;
    float offsets[6];
    int n = 0;
    offsets[n++] = 0.0f;
    for (float cornerDeg : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float d = std::fmod((cornerDeg - start) * dir + 720.0f, 360.0f);
        if (d > 0.0f && d < sweep) offsets[n++] = d;
    }
    std::sort(offsets + 1, offsets + n);
    offsets[n++] = sweep;
    SDL_Vertex v[7];
    int count = 0;
    auto vertex = [&](float fx, float fy) {
        auto o = Turn(lb, centre, r.x + fx * r.width, r.y + fy * r.height, cmd.rotation);
        v[count++] = SDL_Vertex{SDL_FPoint{o.x, o.y}, vc, SDL_FPoint{u0 + fx * (u1 - u0), v0 + fy * (v1 - v0)}};
    };
    vertex(0.5f, 0.5f);
    for (int i = 0; i < n; ++i) {
        float deg = start + dir * offsets[i];
        float c = std::cos(deg * kPi / 180.0f), s = std::sin(deg * kPi / 180.0f);
        float t = 1e9f;
        if (std::fabs(c) > 1e-6f) t = std::min(t, 0.5f / std::fabs(c));
        if (std::fabs(s) > 1e-6f) t = std::min(t, 0.5f / std::fabs(s));
        vertex(0.5f + c * t, 0.5f + s * t);
    }
    if (texture) {
        if (texture != _batchTexture) FlushGeometry();
        // Vertex colours tint the triangles; the texture itself stays untinted and blended.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    AddGeometry(texture, v, count, true);
}

void SdlRenderer::DrawText(const ui::DrawCommand& cmd, const Letterbox& lb) {
    FlushGeometry();
    engine::Vec2 centre = cmd.rect.center();
    auto oc = lb.ToOutput(centre.x, centre.y);
    const bool turned = std::fmod(std::fabs(cmd.rotation), 360.0f) > 1e-3f;
    bool fonts = _fonts && _fonts->available();
    for (std::size_t li = 0; li < cmd.lines.size(); ++li) {
        const ui::TextLine& line = cmd.lines[li];
        // The runs of a line are laid out by their widths at the canvas size, but drawn at the
        // window's pixel size, where the font's hinting makes a run a pixel or two wider or
        // narrower: a run that follows another one on the line starts where that one's pen
        // stopped, so the space before a coloured name is neither swallowed nor doubled.
        float penX = 0.0f, layoutEnd = 0.0f;
        bool chained = false;
        for (std::size_t ri = 0; ri < line.runs.size(); ++ri) {
            const ui::TextRun& run = line.runs[ri];
            const bool follows = chained && std::fabs(run.position.x - layoutEnd) < 0.5f;
            chained = false;
            if (run.text.empty() || run.color.a <= 0.0f) continue;
            SDL_Color c = ToSdl(run.color);
            auto topLeft = lb.ToOutput(run.position.x, run.position.y);
            if (follows && !turned) topLeft.x = penX;
            float lineH = (line.height > 0 ? line.height : run.size * 1.2f) * lb.scale();
            if (!turned) {
                // A run wholly outside the clip is never rendered to a texture.
                if (!Overlaps(RunBounds(line, run, lb), _clip)) {
                    ++_stats.culled;
                    continue;
                }
            }
            if (!fonts) {
                // No font on this machine: a box where the run would be.
                SetDrawColor(SDL_Color{c.r, c.g, c.b, Uint8(c.a / 2)}, SDL_BLENDMODE_BLEND);
                SDL_FRect box{topLeft.x, topLeft.y + lineH * 0.2f, run.width * lb.scale(), lineH * 0.6f};
                SDL_RenderFillRectF(_renderer, &box);
                ++_stats.fills;
                continue;
            }
            int px = std::max(1, int(std::lround(run.size * lb.scale())));
            auto drawPiece = [&](const TextCache::Entry& e, float x) {
                SDL_FRect dst{x, topLeft.y + (lineH - float(e.height)) * 0.5f, float(e.width), float(e.height)};
                SDL_Rect part{0, 0, e.width, e.height};
                SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(e.texture, c.a);
                if (turned) {
                    SDL_FPoint pivot{oc.x - dst.x, oc.y - dst.y};
                    SDL_RenderCopyExF(_renderer, e.texture, &part, &dst, -cmd.rotation, &pivot, SDL_FLIP_NONE);
                } else {
                    SDL_RenderCopyF(_renderer, e.texture, &part, &dst);
                }
                ++_stats.copies;
            };
            // The label's own slot: a label whose text changes every frame reuses its texture.
            const TextCache::Slot slot{cmd.source, li, ri};
            if (run.characterSpacing == 0.0f) {
                if (const auto* e = _text.Get(run.text, run.font, px, run.bold, run.italic, cmd.source ? &slot : nullptr)) {
                    drawPiece(*e, topLeft.x);
                    penX = topLeft.x + float(e->advance);
                    chained = true;
                }
            } else {
                // Extra spacing: each character on its own, advanced by its width plus the spacing.
                float x = topLeft.x;
                ForEachCodePoint(run.text, [&](std::string_view ch) {
                    const auto* e = _text.Get(ch, run.font, px, run.bold, run.italic, nullptr);
                    if (e) drawPiece(*e, x);
                    x += float(e ? e->advance : 0) + run.characterSpacing * lb.scale();
                });
                penX = x;
                chained = true;
            }
            layoutEnd = run.position.x + run.width;
        }
    }
}

}  // namespace platform
