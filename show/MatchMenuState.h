/*
 * Declares a state that marks itself MATCH_STATE on construction and keeps a manager pointer which
 * may stay null.
 */
#pragma once
#include "shell/KState.h"

class MatchManager;

// The match's screen state.
class MatchMenuState : public KState {
public:
    MatchMenuState() { state = KStateManager::states::MATCH_STATE; }

    // Scene field.
    MatchManager* matchManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToWorld();
};
