#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

// Manager of the one-on-one mode.
// For now its screen is a titled placeholder with one button per way out, so that every
// switch between screens can be played.
class MultiplayManager : public engine::Component {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToHome;
    engine::Action goToWorld;

    // Scene field: the screen's panel, shown while the screen is live.
    engine::GameObject* screen = nullptr;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
};
