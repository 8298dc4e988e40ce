/*
 * Declares a state that identifies itself in its constructor and leaves the screen's work to a
 * manager, which has to be assigned before KInitialize runs.
 */
#pragma once
#include "shell/KState.h"

class SplashScreenManager;

// The start-up screen's screen state.
class SplashScreenState : public KState {
public:
    SplashScreenState() { state = KStateManager::states::SPLASH_SCREEN_STATE; }

    // Scene field.
    SplashScreenManager* splashScreenManager = nullptr;

    void KInitialize() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToCharacterCreation();
    void GotoLanguageSet();
    void GoToHome();
    void GoToTutorial();
};
