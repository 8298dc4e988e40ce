/*
 * Describes the tutorial screen in one constant and makes its state type from it, so goToHome
 * leads to HOME_STATE without a hand-written class. BuildTutorialScreen creates the screen and
 * returns that state.
 */
#pragma once
#include "tutorial/TutorialMenuManager.h"
#include "screens/ScreenState.h"

// The state of the tutorial: its ways out.
inline const screens::ScreenDef<TutorialMenuManager> kTutorialScreen{
    .stateName = "TutorialMenuState",
    .managerName = "TutorialMenuManager",
    .value = screens::State::TUTORIAL_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&TutorialMenuManager::goToHome, screens::State::HOME_STATE},
        },
};
using TutorialMenuState = screens::ScreenState<kTutorialScreen>;

class ScreenBuildContext;
TutorialMenuState* BuildTutorialScreen(ScreenBuildContext& ctx);
