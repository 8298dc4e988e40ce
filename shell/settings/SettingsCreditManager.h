#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// The credits panel of the settings screen: a scrolled list of who made the game. Its texts are
// bound to their labels where the screen is built.
class SettingsCreditManager : public engine::Component {
public:
    engine::GameObject* _creditScreen = nullptr;
    engine::GameObject* _creditContent = nullptr;

    // Shows the panel scrolled back to the top.
    void Activate();
    void Deactivate();
};
