#pragma once
#include "engine/GameObject.h"
#include "screens/Parts.h"
#include "ui/CanvasGroup.h"

namespace world_screens {

// Shown, faded (there but not pressable) or gone. Something that goes keeps its place in its
// row or column, so its neighbours never move under the player's finger.
inline void Present(engine::GameObject* obj, bool present, bool pressable = true) {
    if (!obj) return;
    auto* group = obj->GetComponent<ui::CanvasGroup>();
    if (!group) group = obj->AddComponent<ui::CanvasGroup>();
    group->alpha = present ? (pressable ? 1.0f : screens::BusyAlpha) : 0.0f;
    group->interactable = present && pressable;
    group->blocksRaycasts = present;
}

}  // namespace world_screens
