#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace ui {
class Toggle;
}

// The face of an on/off switch: while the switch is on the "off" caption is shown (the player
// taps it to turn the thing off), and the reverse.
class ToggleCtrl : public engine::Component {
public:
    engine::GameObject* _turn_on = nullptr;
    engine::GameObject* _turn_off = nullptr;
    ui::Toggle* _toggle = nullptr;

    void turnonoff();

protected:
    void Start() override;
};
