/*
 * Shared groundwork for layout groups: picks the children that take part, measures them and writes
 * their rects.
 */
#include "ui/LayoutGroup.h"

#include "ui/LayoutElement.h"
#include "ui/RectMath.h"

namespace ui {

std::vector<engine::GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<engine::GameObject*> out;
    const engine::GameObject* g = gameObject();
    if (!g) return out;
    for (engine::GameObject* c : g->children()) {
        if (!c->activeSelf() || c->IsBeingDestroyed()) continue;
        // A disabled LayoutElement is ignored, so its child is laid out.
        if (LayoutElement* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(c);
    }
    return out;
}

// Takes x and y from the group's top-left corner, y down, and anchors the child there. A 100 by 50
// child at (10, 20) with a centred pivot gets (60, -45).
void LayoutGroup::PlaceChild(engine::GameObject* child, float x, float y, float w, float h) {
    auto& r = child->rect;
    r.anchorMin = {0, 1};
    r.anchorMax = {0, 1};
    r.sizeDelta = {w, h};
    r.anchoredPosition = {x + w * r.pivot.x, -(y + h * (1.0f - r.pivot.y))};
}

// A preferred 40 with a minimum of 60 gives 60; without a preference the minimum is not consulted.
float LayoutGroup::OwnSize(const engine::GameObject* child, int axis) {
    if (LayoutElement* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->preferred(axis) >= 0)
        return std::max(le->preferred(axis), le->min(axis));
    engine::Vec2 s = RectMath::Size(child);
    return axis == 0 ? s.x : s.y;
}

}  // namespace ui
