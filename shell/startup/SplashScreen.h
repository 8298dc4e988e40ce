#pragma once
#include "screens/ScreenState.h"
#include "shell/startup/SplashScreenManager.h"

// The start-up screen's state: where the start-up sequence leads.
inline const screens::ScreenDef<SplashScreenManager> kSplashScreen{
    .stateName = "SplashScreenState",
    .managerName = "SplashScreenManager",
    .value = screens::State::SPLASH_SCREEN_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&SplashScreenManager::goToCharacterCreation, screens::State::CHARACTER_CREATION_STATE},
            {&SplashScreenManager::goToLanguageSet, screens::State::LANGUAGE_STATE},
            {&SplashScreenManager::goToHome, screens::State::HOME_STATE},
            {&SplashScreenManager::goToTutorial, screens::State::TUTORIAL_STATE},
        },
};
using SplashScreenState = screens::ScreenState<kSplashScreen>;

class ScreenBuildContext;
// Builds the start-up screen: its page, its manager and its state.
SplashScreenState* BuildSplashScreen(ScreenBuildContext& ctx);
