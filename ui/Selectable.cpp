/*
 * A press is recorded only while the control is interactable, a release clears it in either case,
 * and CurrentTint derives the colour from both states on demand.
 */
#include "ui/Selectable.h"

#include "engine/GameObject.h"
#include "ui/CanvasGroup.h"

namespace ui {

bool Selectable::IsInteractable() const {
    const engine::GameObject* g = gameObject();
    return interactable && enabled() && g && g->activeInHierarchy() && CanvasGroup::InteractableInHierarchy(g);
}

Color Selectable::CurrentTint() const {
    if (transition == Transition::None) return Color::White();
    // Tested before _pressed, so disabling a held control shows at once.
    if (!IsInteractable()) return disabledColor;
    return _pressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(const PointerData&) { _pressed = false; }

}  // namespace ui
