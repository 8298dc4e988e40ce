/*
 * Keeps two captions in step with a toggle, at start and on each change.
 */
#include "shell/settings/ToggleCtrl.h"

#include "engine/Scene.h"
#include "ui/Toggle.h"

void ToggleCtrl::Start() {
    if (_toggle) {
        // Held weakly, so a change raised after this component is gone does nothing.
        engine::Weak<ToggleCtrl> self = engine::MakeWeak(this);
        _toggle->onValueChanged.AddListener([self](bool) {
            if (ToggleCtrl* c = self.Get()) c->turnonoff();
        });
    }
    turnonoff();
}

void ToggleCtrl::turnonoff() {
    if (!_toggle) return;
    bool on = _toggle->isOn();
    if (_turn_off) _turn_off->SetActive(on);
    if (_turn_on) _turn_on->SetActive(!on);
}
