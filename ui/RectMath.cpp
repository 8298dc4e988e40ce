/*
 * Turns anchors, pivots, size deltas and scales into rects on the screen, and works back from a
 * wanted rect to those fields. Queries about an object go through PlacementOf, which starts at the
 * reference canvas and applies Place once per level down to the object. No result is stored, so
 * each query walks the ancestors again and sees their current values. The setters write only the
 * object's own transform; those that depend on the parent read its size at the time of the call.
 */
#include "ui/RectMath.h"

#include <cmath>
#include <vector>

namespace ui {

using engine::Vec2;

Vec2 Placement::ToScreen(Vec2 p) const { return {translation.x + p.x * scale.x, translation.y + p.y * scale.y}; }

// Inverse of ToScreen, except that an axis with zero scale gives 0 instead of dividing by zero.
Vec2 Placement::ToLocal(Vec2 s) const {
    float sx = scale.x == 0.0f ? 0.0f : (s.x - translation.x) / scale.x;
    float sy = scale.y == 0.0f ? 0.0f : (s.y - translation.y) / scale.y;
    return {sx, sy};
}

// With a parent at x 0 and 200 wide, anchors 0 to 1, sizeDelta.x -20, pivot 0.5 and no offset, the
// width is 180, the pivot lands at 100 and the left edge at 10.
Rect RectMath::ChildRect(const Rect& p, const engine::RectTransform& t) {
    float ax0 = p.x + t.anchorMin.x * p.width, ay0 = p.y + t.anchorMin.y * p.height;
    float ax1 = p.x + t.anchorMax.x * p.width, ay1 = p.y + t.anchorMax.y * p.height;
    float w = (ax1 - ax0) + t.sizeDelta.x;
    float h = (ay1 - ay0) + t.sizeDelta.y;
    // The pivot sits at the anchored position from the point of the anchor box the pivot names.
    float px = ax0 + (ax1 - ax0) * t.pivot.x + t.anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * t.pivot.y + t.anchoredPosition.y;
    return {px - w * t.pivot.x, py - h * t.pivot.y, w, h};
}

Placement RectMath::RootPlacement() {
    Placement p;
    p.local = {0, 0, kReferenceWidth, kReferenceHeight};
    p.world = p.local;
    return p;
}

Placement RectMath::Place(const Placement& parent, const engine::RectTransform& t) {
    Rect r = ChildRect(parent.local, t);
    Vec2 pivotInParent{r.x + r.width * t.pivot.x, r.y + r.height * t.pivot.y};
    Placement out;
    // The origin moves to the pivot, so the scale applied in ToScreen grows the rect around the
    // pivot.
    out.local = {-r.width * t.pivot.x, -r.height * t.pivot.y, r.width, r.height};
    out.scale = {parent.scale.x * t.localScale.x, parent.scale.y * t.localScale.y};
    out.translation = parent.ToScreen(pivotInParent);
    Vec2 a = out.ToScreen({out.local.x, out.local.y});
    Vec2 b = out.ToScreen({out.local.xMax(), out.local.yMax()});
    // A negative scale swaps the corners, hence the min and the absolute size.
    out.world = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return out;
}

Placement RectMath::PlacementOf(const engine::GameObject* obj) {
    if (!obj) return RootPlacement();
    std::vector<const engine::GameObject*> chain;
    // The topmost object is left out: it counts as the canvas itself, whatever its own rect says.
    for (const engine::GameObject* g = obj; g && g->parent(); g = g->parent()) chain.push_back(g);
    Placement p = RootPlacement();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = Place(p, (*it)->rect);
    return p;
}

Rect RectMath::WorldRect(const engine::GameObject* obj) { return PlacementOf(obj).world; }

Vec2 RectMath::Size(const engine::GameObject* obj) {
    Rect l = PlacementOf(obj).local;
    return {l.width, l.height};
}

Vec2 RectMath::ScreenPointToLocal(const engine::GameObject* obj, Vec2 screenPoint) {
    return PlacementOf(obj).ToLocal(screenPoint);
}

Vec2 RectMath::LocalPointToScreen(const engine::GameObject* obj, Vec2 localPoint) {
    return PlacementOf(obj).ToScreen(localPoint);
}

bool RectMath::ContainsScreenPoint(const engine::GameObject* obj, Vec2 screenPoint) {
    return WorldRect(obj).Contains(screenPoint);
}

Vec2 RectMath::OffsetMin(const engine::RectTransform& t) {
    return {t.anchoredPosition.x - t.sizeDelta.x * t.pivot.x, t.anchoredPosition.y - t.sizeDelta.y * t.pivot.y};
}

Vec2 RectMath::OffsetMax(const engine::RectTransform& t) {
    return {t.anchoredPosition.x + t.sizeDelta.x * (1.0f - t.pivot.x),
            t.anchoredPosition.y + t.sizeDelta.y * (1.0f - t.pivot.y)};
}

void RectMath::SetOffsetMin(engine::RectTransform& t, Vec2 v) {
    // The opposite corner must be read before sizeDelta changes. With corners at -40 and 60 and
    // pivot 0.5, a new minimum of -20 gives size 80 and position 20, so the maximum stays 60.
    Vec2 max = OffsetMax(t);
    t.sizeDelta = {max.x - v.x, max.y - v.y};
    t.anchoredPosition = {v.x + t.sizeDelta.x * t.pivot.x, v.y + t.sizeDelta.y * t.pivot.y};
}

void RectMath::SetOffsetMax(engine::RectTransform& t, Vec2 v) {
    Vec2 min = OffsetMin(t);
    t.sizeDelta = {v.x - min.x, v.y - min.y};
    t.anchoredPosition = {min.x + t.sizeDelta.x * t.pivot.x, min.y + t.sizeDelta.y * t.pivot.y};
}

void RectMath::Stretch(engine::GameObject* obj) {
    if (!obj) return;
    obj->rect.anchorMin = {0, 0};
    obj->rect.anchorMax = {1, 1};
    obj->rect.anchoredPosition = {0, 0};
    obj->rect.sizeDelta = {0, 0};
}

static Vec2 ParentSize(const engine::GameObject* obj) {
    if (!obj || !obj->parent()) return {kReferenceWidth, kReferenceHeight};
    return RectMath::Size(obj->parent());
}

void RectMath::SetSize(engine::GameObject* obj, Vec2 size) {
    SetWidth(obj, size.x);
    SetHeight(obj, size.y);
}

void RectMath::SetWidth(engine::GameObject* obj, float width) {
    if (!obj) return;
    Vec2 ps = ParentSize(obj);
    // Only the size beyond the anchors' span is stored: a width of 150 in a parent 200 wide, with
    // anchors 0 to 1, gives -50. The anchored position is kept, so the rect grows around its
    // pivot.
    obj->rect.sizeDelta.x = width - (obj->rect.anchorMax.x - obj->rect.anchorMin.x) * ps.x;
}

void RectMath::SetHeight(engine::GameObject* obj, float height) {
    if (!obj) return;
    Vec2 ps = ParentSize(obj);
    obj->rect.sizeDelta.y = height - (obj->rect.anchorMax.y - obj->rect.anchorMin.y) * ps.y;
}

void RectMath::SetWorldRect(engine::GameObject* obj, const Rect& s) {
    if (!obj) return;
    Placement parent = obj->parent() ? PlacementOf(obj->parent()) : RootPlacement();
    // The wanted rect in the parent's space.
    Vec2 a = parent.ToLocal({s.x, s.y});
    Vec2 b = parent.ToLocal({s.xMax(), s.yMax()});
    Rect want{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    auto& t = obj->rect;
    // Undo this object's own scale so that its drawn rect covers the target.
    if (t.localScale.x != 0.0f) want.width /= std::fabs(t.localScale.x);
    if (t.localScale.y != 0.0f) want.height /= std::fabs(t.localScale.y);
    const Rect& p = parent.local;
    float ax0 = p.x + t.anchorMin.x * p.width, ay0 = p.y + t.anchorMin.y * p.height;
    float ax1 = p.x + t.anchorMax.x * p.width, ay1 = p.y + t.anchorMax.y * p.height;
    t.sizeDelta = {want.width - (ax1 - ax0), want.height - (ay1 - ay0)};
    Vec2 center{(std::min(a.x, b.x) + std::max(a.x, b.x)) * 0.5f, (std::min(a.y, b.y) + std::max(a.y, b.y)) * 0.5f};
    // The size was divided by the absolute scale above, so multiplying by the signed scale gives
    // the drawn size again and mirrors the pivot when the scale is negative. A target 100 wide in
    // the parent's space, with scale 2 and pivot 0, gives -0.5 * 50 * 2 = -50 from the centre,
    // which is the left edge.
    Vec2 pivotPos{center.x + (t.pivot.x - 0.5f) * want.width * t.localScale.x,
                  center.y + (t.pivot.y - 0.5f) * want.height * t.localScale.y};
    // Solves the pivot formula of ChildRect for anchoredPosition.
    t.anchoredPosition = {pivotPos.x - (ax0 + (ax1 - ax0) * t.pivot.x), pivotPos.y - (ay0 + (ay1 - ay0) * t.pivot.y)};
}

}  // namespace ui
