#pragma once
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "ui/Geometry.h"

namespace ui {

class CanvasGroup;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

// Small tweens: easing curves, interpolation, and routines that move, scale or fade a widget
// over game time (start them with component->StartRoutine(...)). Each routine sets the end
// value exactly on its last step and stops quietly if its target is destroyed.
class Tween {
public:
    // The eased value of t (clamped to 0..1).
    static float Evaluate(Ease ease, float t);
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }

    static engine::Routine Fade(engine::Weak<CanvasGroup> group, float to, float duration, Ease ease = Ease::Linear);
    static engine::Routine Move(engine::Weak<engine::GameObject> obj, engine::Vec2 to, float duration, Ease ease = Ease::OutQuad);
    static engine::Routine Scale(engine::Weak<engine::GameObject> obj, engine::Vec2 to, float duration, Ease ease = Ease::OutQuad);
};

}  // namespace ui
