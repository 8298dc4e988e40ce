/*
 * Declares the state that owns no screen objects itself and forwards to a manager, whose pointer
 * must be set before KInitialize, where the exits are hooked up.
 */
#pragma once
#include "shell/KState.h"

class SettingsManager;

// The settings screen's screen state.
class SettingsMenuState : public KState {
public:
    SettingsMenuState() { state = KStateManager::states::SETTINGS_STATE; }

    // Scene field.
    SettingsManager* settingsManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToLocker();
    void GoToWorld();
    void GoToShop();
    void GoToLogin();
    void GoToLoadScreen();
    void GoToLanguage();
};
