/*
 * Connects the settings screen's manager to the state machine. Each way out that the manager
 * raises as an action becomes a switch to one fixed state, and the enable, update and disable
 * calls are passed to the manager first and to the base state after it. Without a manager the
 * state logs an error at initialisation and then runs on the base behaviour alone.
 */
#include "shell/SettingsMenuState.h"

#include "engine/Log.h"
#include "shell/SettingsManager.h"

void SettingsMenuState::KInitialize() {
    if (settingsManager) {
        // The handlers are registered before the manager's own KInitialize, so an action it raises
        // there already has a receiver. Nothing here removes them, so this is meant to run once
        // per state.
        settingsManager->goToHome.AddListener(Handler(&SettingsMenuState::GoToHome));
        settingsManager->goToLocker.AddListener(Handler(&SettingsMenuState::GoToLocker));
        settingsManager->goToWorld.AddListener(Handler(&SettingsMenuState::GoToWorld));
        settingsManager->goToShop.AddListener(Handler(&SettingsMenuState::GoToShop));
        settingsManager->goToLogin.AddListener(Handler(&SettingsMenuState::GoToLogin));
        settingsManager->goToLoadScreen.AddListener(Handler(&SettingsMenuState::GoToLoadScreen));
        settingsManager->goToLanguageSet.AddListener(Handler(&SettingsMenuState::GoToLanguage));
        settingsManager->KInitialize();
    } else {
        engine::Log::Error("[States] SettingsMenuState has no SettingsManager");
    }
    KState::KInitialize();
}

void SettingsMenuState::KUpdate() {
    if (settingsManager) settingsManager->KUpdate();
    KState::KUpdate();
}

void SettingsMenuState::KOnEnable() {
    if (settingsManager) settingsManager->KOnEnable();
    KState::KOnEnable();
}

void SettingsMenuState::KOnDisable() {
    if (settingsManager) settingsManager->KOnDisable();
    KState::KOnDisable();
}

void SettingsMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void SettingsMenuState::GoToLocker() { SwitchState(KStateManager::states::LOCKER_STATE); }

void SettingsMenuState::GoToWorld() { SwitchState(KStateManager::states::WORLD_STATE); }

void SettingsMenuState::GoToShop() { SwitchState(KStateManager::states::SHOP_STATE); }

void SettingsMenuState::GoToLogin() { SwitchState(KStateManager::states::LOGIN_STATE); }

void SettingsMenuState::GoToLoadScreen() { SwitchState(KStateManager::states::SPLASH_SCREEN_STATE); }

void SettingsMenuState::GoToLanguage() { SwitchState(KStateManager::states::LANGUAGE_STATE); }
