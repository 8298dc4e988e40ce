#include "ui/LayoutRebuilder.h"

#include <algorithm>

#include "ui/ContentSizeFitter.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/RectMath.h"
#include "ui/Text.h"
#include "ui/detail/Kinds.h"

namespace ui {

namespace {

void Pass(engine::GameObject* g, const std::vector<const engine::GameObject*>& skipped) {
    if (!g->activeSelf() || g->IsBeingDestroyed()) return;
    if (!skipped.empty() && std::find(skipped.begin(), skipped.end(), g) != skipped.end()) return;
    for (std::size_t i = 0, n = g->childCount(); i < n; ++i) Pass(g->GetChild(i), skipped);
    std::uint32_t all = 0;
    for (const auto& c : g->components()) all |= detail::KindsOf(c.get());
    if (!(all & (detail::kFitter | detail::kLayoutGroup))) return;
    for (const auto& c : g->components())
        if ((detail::KindsOf(c.get()) & detail::kFitter) && c->enabled()) detail::As<ContentSizeFitter>(c.get())->Apply();
    for (const auto& c : g->components())
        if ((detail::KindsOf(c.get()) & detail::kLayoutGroup) && c->enabled()) detail::As<LayoutGroup>(c.get())->Arrange();
}

}  // namespace

void LayoutRebuilder::Rebuild(engine::GameObject* root) { Rebuild(root, {}); }

void LayoutRebuilder::Rebuild(engine::GameObject* root, const std::vector<const engine::GameObject*>& skipped) {
    if (!root) return;
    // Twice: a parent group that resizes a child changes what the child's own group needs.
    Pass(root, skipped);
    Pass(root, skipped);
}

float LayoutRebuilder::GetPreferredSize(const engine::GameObject* obj, int axis) {
    if (!obj) return 0.0f;
    float minimum = 0.0f;
    if (LayoutElement* le = obj->GetComponent<LayoutElement>(); le && le->enabled()) {
        minimum = std::max(0.0f, le->min(axis));
        if (le->preferred(axis) >= 0) return std::max(le->preferred(axis), minimum);
    }
    for (LayoutGroup* lg : obj->GetComponents<LayoutGroup>())
        if (lg->enabled()) return std::max(lg->PreferredSize(axis), minimum);
    if (Text* t = obj->GetComponent<Text>(); t && t->enabled())
        return std::max(axis == 0 ? t->preferredWidth() : t->preferredHeight(), minimum);
    engine::Vec2 s = RectMath::Size(obj);
    return std::max(axis == 0 ? s.x : s.y, minimum);
}

float LayoutRebuilder::GetMinSize(const engine::GameObject* obj, int axis) {
    if (!obj) return 0.0f;
    if (LayoutElement* le = obj->GetComponent<LayoutElement>(); le && le->enabled() && le->min(axis) >= 0) return le->min(axis);
    return GetPreferredSize(obj, axis);
}

void RebuildLayoutImmediate(engine::GameObject* root) { LayoutRebuilder::Rebuild(root); }

}  // namespace ui
