#pragma once
#include "screens/ScreenState.h"
#include "shell/login/LoginManager.h"

// The login screen's state: its ways out; the back key takes a form panel back to the account
// options, and leaves the screen from the options or the notice.
inline const screens::ScreenDef<LoginManager> kLoginScreen{
    .stateName = "LoginState",
    .managerName = "LoginManager",
    .value = screens::State::LOGIN_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&LoginManager::goToHome, screens::State::HOME_STATE},
            {&LoginManager::goToSplashScreen, screens::State::SPLASH_SCREEN_STATE},
            {&LoginManager::goToOffline, screens::State::LOGIN_STATE},
            {.carried = &LoginManager::goBackTo},
        },
    .back = &LoginManager::BackKey,
};
using LoginState = screens::ScreenState<kLoginScreen>;

class ScreenBuildContext;
// Builds the login screen: the account options, creating an account, signing in, resetting a
// password and the offline notice, its manager and its state.
LoginState* BuildLoginScreen(ScreenBuildContext& ctx);
