#pragma once

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

// Placement of an object inside its parent's rect: anchors (0..1 of the parent), a pivot
// (0..1 of the own rect), the pivot's offset from the anchor point, the size beyond the
// anchors' span, and a scale. The UI layer turns this into screen rects. y grows upwards,
// as in the toolkit the game was designed for.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 localScale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, only drawn, never hit-tested
};

}  // namespace engine
