#pragma once
#include "screens/ScreenState.h"
#include "shell/settings/SettingsManager.h"

// The settings screen's state: its ways out and its back key.
inline const screens::ScreenDef<SettingsManager> kSettingsScreen{
    .stateName = "SettingsMenuState",
    .managerName = "SettingsManager",
    .value = screens::State::SETTINGS_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&SettingsManager::goToHome, screens::State::HOME_STATE},
            {&SettingsManager::goToLocker, screens::State::LOCKER_STATE},
            {&SettingsManager::goToWorld, screens::State::WORLD_STATE},
            {&SettingsManager::goToShop, screens::State::SHOP_STATE},
            {&SettingsManager::goToLogin, screens::State::LOGIN_STATE},
            {&SettingsManager::goToLoadScreen, screens::State::SPLASH_SCREEN_STATE},
            {&SettingsManager::goToLanguageSet, screens::State::LANGUAGE_STATE},
        },
    .back = &SettingsManager::BackButton,
};
using SettingsMenuState = screens::ScreenState<kSettingsScreen>;

class ScreenBuildContext;
// Builds the settings screen: its page, its panels (credits, the reset dialog), the rate-us
// pop-up, its manager and its state.
SettingsMenuState* BuildSettingsScreen(ScreenBuildContext& ctx);
