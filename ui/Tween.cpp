/*
 * Turns elapsed time into an eased fraction and applies it to a widget frame by frame. Fade, Move
 * and Scale share one shape: read the start value, wait a frame, add its delta, write the blend,
 * and finish by writing the end value outright. They hold the target weakly and look it up again
 * after each wait, since it may be gone by then.
 */
#include "ui/Tween.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/CanvasGroup.h"

namespace ui {

float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - 4 * (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            // Overshoots before settling: at t = 0.5, u is -0.5 and the result about 1.09; at t =
            // 1 it is 1.
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

engine::Routine Tween::Fade(engine::Weak<CanvasGroup> group, float to, float duration, Ease ease) {
    CanvasGroup* g = group.Get();
    if (!g) co_return;
    float from = g->alpha, t = 0.0f;
    // A duration of zero or less skips the loop, and the end value is set without waiting a frame.
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        if (!(g = group.Get())) co_return;
        g->alpha = Lerp(from, to, Evaluate(ease, duration > 0 ? t / duration : 1.0f));
    }
    if ((g = group.Get())) g->alpha = to;
}

engine::Routine Tween::Move(engine::Weak<engine::GameObject> obj, engine::Vec2 to, float duration, Ease ease) {
    engine::GameObject* o = obj.Get();
    if (!o) co_return;
    engine::Vec2 from = o->rect.anchoredPosition;
    float t = 0.0f;
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        if (!(o = obj.Get())) co_return;
        o->rect.anchoredPosition = Lerp(from, to, Evaluate(ease, duration > 0 ? t / duration : 1.0f));
    }
    if ((o = obj.Get())) o->rect.anchoredPosition = to;
}

engine::Routine Tween::Scale(engine::Weak<engine::GameObject> obj, engine::Vec2 to, float duration, Ease ease) {
    engine::GameObject* o = obj.Get();
    if (!o) co_return;
    engine::Vec2 from = o->rect.localScale;
    float t = 0.0f;
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        if (!(o = obj.Get())) co_return;
        o->rect.localScale = Lerp(from, to, Evaluate(ease, duration > 0 ? t / duration : 1.0f));
    }
    if ((o = obj.Get())) o->rect.localScale = to;
}

}  // namespace ui
