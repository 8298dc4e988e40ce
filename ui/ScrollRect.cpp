/*
 * Scrolls by shifting the content's anchoredPosition. Drags, the wheel and the position setters
 * all go through MoveContent, which converts pixels to the parent's units, corrects Clamped
 * content at once and raises onValueChanged. OutOfBounds measures the correction in world space,
 * where y grows upwards. AfterLayout applies that correction over successive layout passes, which
 * is what makes Elastic content spring back.
 */
#include "ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "ui/RectMath.h"

namespace ui {

engine::GameObject* ScrollRect::viewportObject() const {
    engine::GameObject* v = viewport.get();
    return v ? v : gameObject();
}

// The result is the shift to add to the content, not just a distance: with a view from x 0 to 100
// and content from 10 to 210, off.x is -10.
engine::Vec2 ScrollRect::OutOfBounds() const {
    engine::GameObject* c = content.get();
    engine::GameObject* v = viewportObject();
    if (!c || !v) return {};
    Rect cr = RectMath::WorldRect(c), vr = RectMath::WorldRect(v);
    engine::Vec2 off;
    // Content smaller than the view sits at its top (or left) edge.
    if (cr.width <= vr.width) off.x = vr.x - cr.x;
    else if (cr.x > vr.x) off.x = vr.x - cr.x;
    else if (cr.xMax() < vr.xMax()) off.x = vr.xMax() - cr.xMax();
    if (cr.height <= vr.height) off.y = vr.yMax() - cr.yMax();
    else if (cr.yMax() < vr.yMax()) off.y = vr.yMax() - cr.yMax();
    else if (cr.y > vr.y) off.y = vr.y - cr.y;
    // A locked axis reports 0, so callers do not try to correct a direction the user cannot
    // scroll.
    if (!horizontal) off.x = 0;
    if (!vertical) off.y = 0;
    return off;
}

void ScrollRect::MoveContent(engine::Vec2 d) {
    engine::GameObject* c = content.get();
    if (!c) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // No movement means no event, so callers may pass a zero correction freely.
    if (d.x == 0 && d.y == 0) return;
    // Screen pixels to the content's anchored units (its parent may be scaled).
    Placement parent = c->parent() ? RectMath::PlacementOf(c->parent()) : RectMath::RootPlacement();
    // At a parent scale of 2, a 30 pixel drag becomes 15 units. A zero scale skips the division.
    if (parent.scale.x != 0) d.x /= parent.scale.x;
    if (parent.scale.y != 0) d.y /= parent.scale.y;
    c->rect.anchoredPosition = c->rect.anchoredPosition + d;
    if (movementType == MovementType::Clamped) {
        // Measured after the move, so an overshoot is taken back before listeners hear of it.
        engine::Vec2 o = OutOfBounds();
        c->rect.anchoredPosition = c->rect.anchoredPosition + engine::Vec2{o.x / (parent.scale.x ? parent.scale.x : 1), o.y / (parent.scale.y ? parent.scale.y : 1)};
    }
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnDrag(const PointerData& e) { MoveContent(e.delta); }

void ScrollRect::OnScroll(const PointerData&, float deltaY) {
    // With both axes enabled the wheel scrolls vertically only.
    if (vertical) MoveContent({0, deltaY * scrollSensitivity});
    else MoveContent({-deltaY * scrollSensitivity, 0});
    if (movementType == MovementType::Elastic) {
        // A wheel has no release: keep it inside straight away.
        engine::Vec2 o = OutOfBounds();
        // Raises onValueChanged a second time, but only when there was something to correct.
        MoveContent(o);
    }
}

void ScrollRect::AfterLayout(float dt) {
    // While a drag lasts the content may stay outside; the spring starts once _dragging is
    // cleared.
    if (_dragging || movementType == MovementType::Unrestricted || !content.get()) return;
    engine::Vec2 o = OutOfBounds();
    if (std::fabs(o.x) < 0.01f && std::fabs(o.y) < 0.01f) return;
    engine::GameObject* c = content.get();
    Placement parent = c->parent() ? RectMath::PlacementOf(c->parent()) : RectMath::RootPlacement();
    // Elastic covers a share of the remaining distance per pass: 0.02 s at elasticity 0.1 closes
    // 20% of it. The cap at 1 stops a long frame from overshooting.
    float k = movementType == MovementType::Clamped || elasticity <= 0 ? 1.0f : std::min(1.0f, dt / elasticity);
    // Shrinking steps would only creep towards the edge, so the last pixel is taken at once.
    if (std::fabs(o.x) < 1.0f && std::fabs(o.y) < 1.0f) k = 1.0f;
    engine::Vec2 d{o.x * k / (parent.scale.x ? parent.scale.x : 1), o.y * k / (parent.scale.y ? parent.scale.y : 1)};
    c->rect.anchoredPosition = c->rect.anchoredPosition + d;
}

float ScrollRect::verticalNormalizedPosition() const {
    engine::GameObject* c = content.get();
    engine::GameObject* v = viewportObject();
    if (!c || !v) return 0;
    Rect cr = RectMath::WorldRect(c), vr = RectMath::WorldRect(v);
    float range = cr.height - vr.height;
    // Content that fits counts as being at the top, the edge OutOfBounds aligns it to.
    if (range <= 0) return 1.0f;
    return std::clamp((vr.y - cr.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    engine::GameObject* c = content.get();
    engine::GameObject* v = viewportObject();
    if (!c || !v) return;
    Rect cr = RectMath::WorldRect(c), vr = RectMath::WorldRect(v);
    float range = std::max(0.0f, cr.height - vr.height);
    // Inverse of the getter: content 500 high in a view of 200 has a range of 300, so t = 0.5 puts
    // its bottom 150 below the view's.
    float wantY = vr.y - std::clamp(t, 0.0f, 1.0f) * range;
    bool was = vertical;
    // MoveContent drops movement on a locked axis, so the axis is unlocked for this call.
    // Listeners run before the old setting is restored.
    vertical = true;
    MoveContent({0, wantY - cr.y});
    vertical = was;
}

float ScrollRect::horizontalNormalizedPosition() const {
    engine::GameObject* c = content.get();
    engine::GameObject* v = viewportObject();
    if (!c || !v) return 0;
    Rect cr = RectMath::WorldRect(c), vr = RectMath::WorldRect(v);
    float range = cr.width - vr.width;
    // Content that fits sits at the left edge, which is 0 here, unlike the 1 of the vertical axis.
    if (range <= 0) return 0.0f;
    return std::clamp((vr.x - cr.x) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    engine::GameObject* c = content.get();
    engine::GameObject* v = viewportObject();
    if (!c || !v) return;
    Rect cr = RectMath::WorldRect(c), vr = RectMath::WorldRect(v);
    float range = std::max(0.0f, cr.width - vr.width);
    float wantX = vr.x - std::clamp(t, 0.0f, 1.0f) * range;
    bool was = horizontal;
    horizontal = true;
    MoveContent({wantX - cr.x, 0});
    horizontal = was;
}

}  // namespace ui
