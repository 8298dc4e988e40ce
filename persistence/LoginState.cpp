/*
 * Passes each state callback to the login manager first and then to KState, and turns the
 * manager's events into state switches. Without a manager, initialization logs an error and the
 * other callbacks run just the base part.
 */
#include "persistence/LoginState.h"

#include "engine/Log.h"
#include "persistence/LoginManager.h"

void LoginState::KInitialize() {
    if (loginManager) {
        // The listeners are attached before the manager initializes, so an event raised during
        // that call already arrives here.
        loginManager->goToHome.AddListener(Handler(&LoginState::GoToHome));
        loginManager->goToSplashScreen.AddListener(Handler(&LoginState::GoToSplashScreen));
        loginManager->goToOffline.AddListener(Handler(&LoginState::GoToOffline));
        loginManager->KInitialize();
    } else {
        engine::Log::Error("[States] LoginState has no LoginManager");
    }
    KState::KInitialize();
}

void LoginState::KUpdate() {
    if (loginManager) loginManager->KUpdate();
    KState::KUpdate();
}

void LoginState::KOnEnable() {
    if (loginManager) loginManager->KOnEnable();
    KState::KOnEnable();
}

void LoginState::KOnDisable() {
    if (loginManager) loginManager->KOnDisable();
    KState::KOnDisable();
}

void LoginState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void LoginState::GoToSplashScreen() { SwitchState(KStateManager::states::SPLASH_SCREEN_STATE); }

void LoginState::GoToOffline() { SwitchState(KStateManager::states::LOGIN_STATE); }
