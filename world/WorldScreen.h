#pragma once
#include "world/WorldManager.h"
#include "screens/ScreenState.h"

// The state of the world hub: its ways out, and the Back chain for the device's back key.
inline const screens::ScreenDef<WorldManager> kWorldScreen{
    .stateName = "WorldMenuState",
    .managerName = "WorldManager",
    .value = screens::State::WORLD_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&WorldManager::goToHome, screens::State::HOME_STATE},
            {&WorldManager::goToNegotiation, screens::State::NEGOTIATION_STATE},
            {&WorldManager::goToTutorial, screens::State::TUTORIAL_STATE},
        },
    .back = &WorldManager::BackButton,
};
using WorldMenuState = screens::ScreenState<kWorldScreen>;

class ScreenBuildContext;
WorldMenuState* BuildWorldScreen(ScreenBuildContext& ctx);
