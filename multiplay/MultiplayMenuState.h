/*
 * Declares a screen state that marks itself MULTIPLAY_STATE on construction and holds a pointer to
 * its manager, null until assigned.
 */
#pragma once
#include "shell/KState.h"

class MultiplayManager;

// The one-on-one mode's screen state.
class MultiplayMenuState : public KState {
public:
    MultiplayMenuState() { state = KStateManager::states::MULTIPLAY_STATE; }

    // Scene field.
    MultiplayManager* multiplayManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToWorld();
};
