/*
 * Maps the manager's two exit events to the states they lead to and names the state type built
 * from that table. The table is inline, so the files that include it share one object and with it
 * one state type.
 */
#pragma once
#include "locker/CharacterCreationManager.h"
#include "screens/ScreenState.h"

// The state of character creation: its ways out.
inline const screens::ScreenDef<CharacterCreationManager> kCharacterCreationScreen{
    .stateName = "CharacterCreationState",
    .managerName = "CharacterCreationManager",
    .value = screens::State::CHARACTER_CREATION_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&CharacterCreationManager::goToHome, screens::State::HOME_STATE},
            {&CharacterCreationManager::goToTutorial, screens::State::TUTORIAL_STATE},
        },
};
using CharacterCreationState = screens::ScreenState<kCharacterCreationScreen>;

class ScreenBuildContext;
CharacterCreationState* BuildCharacterCreationScreen(ScreenBuildContext& ctx);
