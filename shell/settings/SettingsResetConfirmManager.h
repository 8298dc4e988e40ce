#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

// The dialog that asks before the whole game is reset.
class SettingsResetConfirmManager : public engine::Component {
public:
    engine::Event<bool> confirmation;  // true yes, false no
    engine::GameObject* _confirmScreen = nullptr;

    void Activate();
    void Deactivate();
    void YesButton() { confirmation.Invoke(true); }
    void NoButton() { confirmation.Invoke(false); }
};
