#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

// Manager of the language screen.
// For now its screen is a titled placeholder with one button per way out, so that every
// switch between screens can be played.
class LanuguageManager : public engine::Component {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToCharacterCreation;
    engine::Action goToSetting;

    // Scene field: the screen's panel, shown while the screen is live.
    engine::GameObject* screen = nullptr;

    void KOnEnable();
    void KOnDisable();
};
