/*
 * Declares the state that identifies itself as LOGIN_STATE and works through a login manager
 * assigned to it from outside.
 */
#pragma once
#include "shell/KState.h"

class LoginManager;

// The login screen's screen state.
class LoginState : public KState {
public:
    LoginState() { state = KStateManager::states::LOGIN_STATE; }

    // Scene field.
    LoginManager* loginManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToSplashScreen();
    void GoToOffline();
};
