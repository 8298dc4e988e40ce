/*
 * Answers alpha, interactability and raycast questions by walking from an object up to the root.
 * Each query hands a lambda to one shared walker and folds the groups it meets into a result.
 * Nothing is cached, so a changed group counts from the next query on.
 */
#include "ui/CanvasGroup.h"

#include <algorithm>

namespace ui {

void CanvasGroup::SetShown(bool shown) {
    alpha = shown ? 1.0f : 0.0f;
    interactable = shown;
    blocksRaycasts = shown;
}

// Visits enabled groups only; f returning false ends the walk at once, while ignoreParentGroups
// ends it after the object's remaining groups have had their turn.
template <class F>
static void ForEachGroup(const engine::GameObject* obj, F f) {
    for (const engine::GameObject* g = obj; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!f(g, *cg)) return;
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) return;
    }
}

float CanvasGroup::EffectiveAlpha(const engine::GameObject* obj) {
    float a = 1.0f;
    ForEachGroup(obj, [&](const engine::GameObject*, const CanvasGroup& cg) {
        // Clamped per group, so 0.5 under a group set to 3 stays 0.5.
        a *= std::clamp(cg.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableInHierarchy(const engine::GameObject* obj) { return NonInteractableGroup(obj) == nullptr; }

bool CanvasGroup::BlocksRaycastsInHierarchy(const engine::GameObject* obj) { return RaycastStopper(obj) == nullptr; }

const engine::GameObject* CanvasGroup::RaycastStopper(const engine::GameObject* obj) {
    const engine::GameObject* found = nullptr;
    ForEachGroup(obj, [&](const engine::GameObject* g, const CanvasGroup& cg) {
        // Later hits overwrite earlier ones, which leaves the group nearest the root.
        if (!cg.blocksRaycasts) found = g;
        return true;
    });
    return found;
}

const engine::GameObject* CanvasGroup::NonInteractableGroup(const engine::GameObject* obj) {
    const engine::GameObject* found = nullptr;
    ForEachGroup(obj, [&](const engine::GameObject* g, const CanvasGroup& cg) {
        if (!cg.interactable) found = g;
        return true;
    });
    return found;
}

}  // namespace ui
