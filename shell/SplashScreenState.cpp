/*
 * Ties the start-up screen's manager to the state machine: the four exits the manager can raise
 * each lead to one fixed state, and enabling or disabling the state reaches the manager before the
 * base class. A state without a manager logs an error and still initialises its base.
 */
#include "shell/SplashScreenState.h"

#include "engine/Log.h"
#include "shell/SplashScreenManager.h"

void SplashScreenState::KInitialize() {
    if (splashScreenManager) {
        // Listening starts before the manager is initialised, so an exit raised during its
        // KInitialize would not be lost.
        splashScreenManager->goToCharacterCreation.AddListener(
            Handler(&SplashScreenState::GoToCharacterCreation));
        splashScreenManager->goToLanguageSet.AddListener(Handler(&SplashScreenState::GotoLanguageSet));
        splashScreenManager->goToHome.AddListener(Handler(&SplashScreenState::GoToHome));
        splashScreenManager->goToTutorial.AddListener(Handler(&SplashScreenState::GoToTutorial));
        splashScreenManager->KInitialize();
    } else {
        engine::Log::Error("[States] SplashScreenState has no SplashScreenManager");
    }
    KState::KInitialize();
}

void SplashScreenState::KOnEnable() {
    if (splashScreenManager) splashScreenManager->KOnEnable();
    KState::KOnEnable();
}

void SplashScreenState::KOnDisable() {
    if (splashScreenManager) splashScreenManager->KOnDisable();
    KState::KOnDisable();
}

void SplashScreenState::GoToCharacterCreation() {
    SwitchState(KStateManager::states::CHARACTER_CREATION_STATE);
}

void SplashScreenState::GotoLanguageSet() { SwitchState(KStateManager::states::LANGUAGE_STATE); }

void SplashScreenState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void SplashScreenState::GoToTutorial() { SwitchState(KStateManager::states::TUTORIAL_STATE); }
