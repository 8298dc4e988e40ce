/*
 * Keeps an on/off value, its check mark and its listeners in step.
 */
#include "ui/Toggle.h"

#include "ui/Graphic.h"

namespace ui {

void Toggle::SetIsOn(bool on) {
    if (_isOn == on) return;
    _isOn = on;
    // Runs before the listeners, so a handler finds the value and the mark already changed.
    ApplyGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ApplyGraphic();
}

void Toggle::OnPointerClick(const PointerData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ApplyGraphic() {
    if (engine::GameObject* g = graphic.get())
        for (Graphic* gr : g->GetComponents<Graphic>()) gr->rendererAlpha = _isOn ? 1.0f : 0.0f;
}

}  // namespace ui
