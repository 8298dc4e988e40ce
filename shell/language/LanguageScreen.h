#pragma once
#include "screens/ScreenState.h"
#include "shell/language/LanuguageManager.h"

// The language screen's state: on to character creation after a new game, back to the settings
// when the settings opened it.
inline const screens::ScreenDef<LanuguageManager> kLanguageScreen{
    .stateName = "LanuguageMenuState",
    .managerName = "LanuguageManager",
    .value = screens::State::LANGUAGE_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&LanuguageManager::goToCharacterCreation, screens::State::CHARACTER_CREATION_STATE},
            {&LanuguageManager::goToSetting, screens::State::SETTINGS_STATE},
        },
    .back = &LanuguageManager::BackKey,
};
using LanuguageMenuState = screens::ScreenState<kLanguageScreen>;

class ScreenBuildContext;
// Builds the language screen: its page, its manager and its state.
LanuguageMenuState* BuildLanguageScreen(ScreenBuildContext& ctx);
