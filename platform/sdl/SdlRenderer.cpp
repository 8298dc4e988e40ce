#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/SpriteTexture.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTextureKeepFrames = 600;

Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(const ui::Color& c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

struct Corner {
    float x, y;  // canvas draw space
    float u, v;
};

// Code points of a UTF-8 string, each as its own string.
std::vector<std::string> SplitCodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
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
    : _renderer(renderer), _fonts(fonts), _text(renderer, fonts) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : _textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* SdlRenderer::TextureFor(const engine::Sprite& sprite) {
    const auto& tex = sprite.texture();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    CachedTexture& c = _textures[tex->id()];
    if (!c.texture || c.version != tex->version()) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                      tex->height());
        if (c.texture) {
            SDL_UpdateTexture(c.texture, nullptr, tex->pixels().data(), tex->width() * 4);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            ++_uploads;
        }
        c.version = tex->version();
    }
    c.lastUsedFrame = _frame;
    return c.texture;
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

void SdlRenderer::Draw(const ui::DrawList& list, int outputWidth, int outputHeight) {
    Letterbox lb(outputWidth, outputHeight);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (lb.scale() > 0.0f) {
        for (const ui::DrawCommand& cmd : list.commands) {
            std::optional<SDL_Rect> clip = ClipFor(cmd, lb);
            if (!clip) continue;
            // A command with a hole is drawn once through each band of its clip around the
            // hole: fills, rotation and the sprite's part stay exactly as without one.
            Bands bands;
            if (cmd.hole) bands = BandsAround(*clip, *cmd.hole, lb);
            else bands.rects[bands.count++] = *clip;
            for (int i = 0; i < bands.count; ++i) {
                SDL_RenderSetClipRect(_renderer, &bands.rects[i]);
                if (cmd.kind == ui::DrawCommand::Kind::Image) DrawImage(cmd, lb);
                else DrawText(cmd, lb);
            }
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _text.EndFrame();
    EvictTextures();
    ++_frame;
}

void SdlRenderer::DrawImage(const ui::DrawCommand& cmd, const Letterbox& lb) {
    ui::Color color = cmd.color;
    if (!cmd.material.empty()) color = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
    if (color.a <= 0.0f || cmd.rect.width <= 0.0f || cmd.rect.height <= 0.0f) return;
    if (cmd.fillMethod != ui::FillMethod::None && cmd.fillAmount <= 0.0f) return;

    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    ui::Rect r = cmd.rect;
    if (cmd.sprite) {
        texture = TextureFor(*cmd.sprite);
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
    auto corner = [&](float fx, float fy) {
        return Corner{r.x + fx * r.width, r.y + fy * r.height, u0 + fx * (u1 - u0), v0 + fy * (v1 - v0)};
    };

    // The shape as fractions of the rect (draw space: y down), fanned from the first point.
    std::vector<Corner> fan;
    float amount = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
    if (cmd.fillMethod == ui::FillMethod::Horizontal) {
        if (cmd.fillOrigin == 1) fx0 = 1 - amount;
        else fx1 = amount;
    } else if (cmd.fillMethod == ui::FillMethod::Vertical) {
        if (cmd.fillOrigin == 1) fy1 = amount;  // from the top down
        else fy0 = 1 - amount;                  // from the bottom up
    }
    if (cmd.fillMethod == ui::FillMethod::Radial360 && amount < 1.0f) {
        // Angles in draw space (y down): 0 points right and a growing angle turns clockwise.
        static const float kStart[4] = {90.0f, 0.0f, 270.0f, 180.0f};  // bottom, right, top, left
        float start = kStart[std::clamp(cmd.fillOrigin, 0, 3)];
        float dir = cmd.fillClockwise ? 1.0f : -1.0f;
        float sweep = amount * 360.0f;
        float hw = 0.5f, hh = 0.5f;
        auto point = [&](float deg) {
            float c = std::cos(deg * kPi / 180.0f), s = std::sin(deg * kPi / 180.0f);
            float t = 1e9f;
            if (std::fabs(c) > 1e-6f) t = std::min(t, hw / std::fabs(c));
            if (std::fabs(s) > 1e-6f) t = std::min(t, hh / std::fabs(s));
            return corner(0.5f + c * t, 0.5f + s * t);
        };
        std::vector<float> offsets{0.0f};
        for (float cornerDeg : {45.0f, 135.0f, 225.0f, 315.0f}) {
            float d = std::fmod((cornerDeg - start) * dir + 720.0f, 360.0f);
            if (d > 0.0f && d < sweep) offsets.push_back(d);
        }
        std::sort(offsets.begin(), offsets.end());
        offsets.push_back(sweep);
        fan.push_back(corner(0.5f, 0.5f));
        for (float d : offsets) fan.push_back(point(start + dir * d));
    } else {
        fan = {corner(fx0, fy0), corner(fx1, fy0), corner(fx1, fy1), corner(fx0, fy1)};
    }

    float rad = cmd.rotation * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    engine::Vec2 centre = cmd.rect.center();
    SDL_Color vc = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    verts.reserve(fan.size());
    for (const Corner& c : fan) {
        float dx = c.x - centre.x, dy = c.y - centre.y;
        // Positive rotation turns counter-clockwise on the screen, as the object rects do.
        float x = centre.x + dx * cs + dy * sn;
        float y = centre.y - dx * sn + dy * cs;
        auto o = lb.ToOutput(x, y);
        verts.push_back(SDL_Vertex{SDL_FPoint{o.x, o.y}, vc, SDL_FPoint{c.u, c.v}});
    }
    std::vector<int> idx;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
        if (fan.size() == 4) {
            if (i == 1) idx.insert(idx.end(), {0, 1, 2, 0, 2, 3});
            break;
        }
        idx.insert(idx.end(), {0, int(i), int(i + 1)});
    }
    if (idx.empty()) return;
    SDL_RenderGeometry(_renderer, texture, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::DrawText(const ui::DrawCommand& cmd, const Letterbox& lb) {
    engine::Vec2 centre = cmd.rect.center();
    auto oc = lb.ToOutput(centre.x, centre.y);
    bool fonts = _fonts && _fonts->available();
    for (const ui::TextLine& line : cmd.lines) {
        for (const ui::TextRun& run : line.runs) {
            if (run.text.empty() || run.color.a <= 0.0f) continue;
            SDL_Color c = ToSdl(run.color);
            auto topLeft = lb.ToOutput(run.position.x, run.position.y);
            float lineH = (line.height > 0 ? line.height : run.size * 1.2f) * lb.scale();
            if (!fonts) {
                // No font on this machine: a box where the run would be.
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, Uint8(c.a / 2));
                SDL_FRect box{topLeft.x, topLeft.y + lineH * 0.2f, run.width * lb.scale(), lineH * 0.6f};
                SDL_RenderFillRectF(_renderer, &box);
                continue;
            }
            int px = std::max(1, int(std::lround(run.size * lb.scale())));
            auto drawPiece = [&](const TextCache::Entry& e, float x) {
                SDL_FRect dst{x, topLeft.y + (lineH - float(e.height)) * 0.5f, float(e.width), float(e.height)};
                SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(e.texture, c.a);
                SDL_FPoint pivot{oc.x - dst.x, oc.y - dst.y};
                SDL_RenderCopyExF(_renderer, e.texture, nullptr, &dst, -cmd.rotation, &pivot, SDL_FLIP_NONE);
            };
            if (run.characterSpacing == 0.0f) {
                if (const auto* e = _text.Get(run.text, run.font, px, run.bold, run.italic)) drawPiece(*e, topLeft.x);
            } else {
                // Extra spacing: each character on its own, advanced by its width plus the spacing.
                float x = topLeft.x;
                TTF_Font* f = _fonts->Get(run.font, px, run.bold, run.italic);
                for (const std::string& ch : SplitCodePoints(run.text)) {
                    int advance = 0, h = 0;
                    if (f) TTF_SizeUTF8(f, ch.c_str(), &advance, &h);
                    if (const auto* e = _text.Get(ch, run.font, px, run.bold, run.italic)) drawPiece(*e, x);
                    x += float(advance) + run.characterSpacing * lb.scale();
                }
            }
        }
    }
}

}  // namespace platform
