#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace ui {

// Fades and gates a whole subtree. Nested groups multiply their alphas; a subtree takes input
// only when every group above it blocks raycasts, and reacts only when every group above it
// is interactable. A group with alpha 0 that still blocks raycasts catches presses: a hidden
// button must also be made non-blocking or non-interactable.
class CanvasGroup : public engine::Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the walk upwards: groups above this one do not apply.
    bool ignoreParentGroups = false;

    // Shown: opaque and interactable; hidden: transparent and inert (the game's button idiom).
    void SetShown(bool shown);

    // Through every enabled group at or above the object.
    static float EffectiveAlpha(const engine::GameObject* obj);
    static bool InteractableInHierarchy(const engine::GameObject* obj);
    static bool BlocksRaycastsInHierarchy(const engine::GameObject* obj);
    // The highest group (nearest the root) that stops raycasts, or null.
    static const engine::GameObject* RaycastStopper(const engine::GameObject* obj);
    static const engine::GameObject* NonInteractableGroup(const engine::GameObject* obj);
};

}  // namespace ui
