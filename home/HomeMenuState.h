/*
 * Declares the state that registers as HOME_STATE, forwards its lifecycle to a HomeManager and
 * offers one method for each screen that can follow.
 */
#pragma once
#include "shell/KState.h"

class HomeManager;

// The home screen's screen state.
class HomeMenuState : public KState {
public:
    HomeMenuState() { state = KStateManager::states::HOME_STATE; }

    // Scene field.
    HomeManager* homeManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToLocker();
    void GoToWorld();
    void GoToShop();
    void GoToSettings();
    void GoToShow();
    void GoToMultiplay();
    void GoToTutorial();
};
