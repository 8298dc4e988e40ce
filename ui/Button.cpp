/*
 * Sends pointer clicks and scripted presses through one interactability check.
 */
#include "ui/Button.h"

namespace ui {

void Button::OnPointerClick(const PointerData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace ui
