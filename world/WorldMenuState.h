/*
 * Ties the world screen to the state machine: the constructor claims WORLD_STATE, and the
 * overrides forward lifecycle calls to a WorldManager, if set.
 */
#pragma once
#include "shell/KState.h"

class WorldManager;

// The world hub's screen state.
class WorldMenuState : public KState {
public:
    WorldMenuState() { state = KStateManager::states::WORLD_STATE; }

    // Scene field.
    WorldManager* worldManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToNegotiation();
    void GoToTutorial();
};
