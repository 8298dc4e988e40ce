#include "ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/ContentSizeFitter.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/RectMath.h"
#include "ui/Text.h"
#include "ui/VirtualList.h"
#include "ui/detail/Kinds.h"

namespace ui {

namespace {

// Whether the pass under way moved or resized anything.
bool gMoved = false;
std::vector<engine::RectTransform> gBefore;

bool Differs(engine::Vec2 a, engine::Vec2 b) {
    constexpr float kEpsilon = 1e-3f;
    return std::abs(a.x - b.x) > kEpsilon || std::abs(a.y - b.y) > kEpsilon;
}

bool Moved(const engine::RectTransform& before, const engine::RectTransform& now) {
    return Differs(now.sizeDelta, before.sizeDelta) || Differs(now.anchoredPosition, before.anchoredPosition) ||
           Differs(now.anchorMin, before.anchorMin) || Differs(now.anchorMax, before.anchorMax);
}

void Pass(engine::GameObject* g, const std::vector<const engine::GameObject*>& skipped) {
    if (!g->activeSelf() || g->IsBeingDestroyed()) return;
    if (!skipped.empty() && std::find(skipped.begin(), skipped.end(), g) != skipped.end()) return;
    for (std::size_t i = 0, n = g->childCount(); i < n; ++i) Pass(g->GetChild(i), skipped);
    std::uint32_t all = 0;
    for (const auto& c : g->components()) all |= detail::KindsOf(c.get());
    if (!(all & (detail::kFitter | detail::kLayoutGroup | detail::kVirtualList))) return;
    for (const auto& c : g->components())
        if ((detail::KindsOf(c.get()) & detail::kFitter) && c->enabled()) {
            const engine::RectTransform before = g->rect;
            detail::As<ContentSizeFitter>(c.get())->Apply();
            gMoved = gMoved || Moved(before, g->rect);
        }
    for (const auto& c : g->components())
        if ((detail::KindsOf(c.get()) & detail::kLayoutGroup) && c->enabled()) {
            // A group places its children: any of them may move. Their places before are kept
            // on one stack, reused from frame to frame.
            const std::size_t base = gBefore.size(), n = g->childCount();
            for (std::size_t i = 0; i < n; ++i) gBefore.push_back(g->GetChild(i)->rect);
            detail::As<LayoutGroup>(c.get())->Arrange();
            for (std::size_t i = 0; i < std::min(n, g->childCount()) && !gMoved; ++i)
                gMoved = Moved(gBefore[base + i], g->GetChild(i)->rect);
            gBefore.resize(base);
        }
    for (const auto& c : g->components())
        if ((detail::KindsOf(c.get()) & detail::kVirtualList) && c->enabled()) {
            // A long list makes the rows its view shows now that the view has its size; rows
            // it makes or lets go are laid out by the pass that follows.
            auto* list = detail::As<VirtualList>(c.get());
            const int first = list->firstMade(), made = list->madeCount();
            const std::size_t pool = list->poolSize();
            list->Sync();
            gMoved = gMoved || first != list->firstMade() || made != list->madeCount() || pool != list->poolSize();
        }
}

}  // namespace

void LayoutRebuilder::Rebuild(engine::GameObject* root) { Rebuild(root, {}); }

void LayoutRebuilder::Rebuild(engine::GameObject* root, const std::vector<const engine::GameObject*>& skipped) {
    if (!root) return;
    // Children before parents, again while a pass still moves something: a parent group that
    // resizes a child changes what the child's own group needs, however deep the nesting. A
    // settled tree costs one pass; the bound only stops a layout that never settles.
    constexpr int kMostPasses = 32;
    const bool outer = gMoved;  // a subtree laid out from inside another pass
    bool movedAny = false;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        gMoved = false;
        Pass(root, skipped);
        movedAny = movedAny || gMoved;
        if (!gMoved) break;
    }
    gMoved = outer || movedAny;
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
