#pragma once
#include <algorithm>

#include "engine/RectTransform.h"

namespace ui {

// The portrait reference canvas every screen is laid out for; the platform scales it to the
// window. The game reads it as its screen size.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// How many canvas units one pixel of the output spans: 1 on the reference canvas (headless runs,
// full-size screenshots), 2 in a 540 x 960 window. The window sets it each frame; an animation
// that moves by less than this changes nothing a player can see.
float OutputPixelSize();
void SetOutputPixelSize(float canvasUnits);

// An axis-aligned rect: x, y is the minimum corner. In "screen space" (what widgets, hit tests
// and the game use) y grows upwards from the bottom edge of the canvas, as the object rects do.
// In "draw space" (the draw list and what the platform feeds in) the origin is the top-left
// corner and y grows downwards. ToDraw/FromDraw convert between the two.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr engine::Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr engine::Vec2 size() const { return {width, height}; }
    // Min edges inclusive, max edges exclusive, so two rects that touch never both answer.
    constexpr bool Contains(engine::Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

// Screen space (y up) <-> draw space (y down) on the reference canvas.
constexpr Rect ToDraw(const Rect& screen) {
    return {screen.x, kReferenceHeight - screen.y - screen.height, screen.width, screen.height};
}
constexpr engine::Vec2 ToDraw(engine::Vec2 screen) { return {screen.x, kReferenceHeight - screen.y}; }
constexpr engine::Vec2 FromDraw(engine::Vec2 draw) { return {draw.x, kReferenceHeight - draw.y}; }

// RGBA, each 0..1. (0, 0, 0, 0) is a valid colour: an image made fully transparent.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#rrggbb" or "#rrggbbaa" (the '#' optional); false and `out` untouched when malformed.
    static bool FromHex(const char* text, std::size_t length, Color& out);
};

// Where content sits inside a rect (labels, layout groups).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// 0, 0.5 or 1 along each axis: x from the left, y from the top.
constexpr float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
constexpr float AnchorYFromTop(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace ui
