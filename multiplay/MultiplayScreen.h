#pragma once
#include "multiplay/MultiplayManager.h"
#include "screens/ScreenState.h"

// The state of the online one-on-one: its ways out.
inline const screens::ScreenDef<MultiplayManager> kMultiplayScreen{
    .stateName = "MultiplayMenuState",
    .managerName = "MultiplayManager",
    .value = screens::State::MULTIPLAY_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&MultiplayManager::goToHome, screens::State::HOME_STATE},
            {&MultiplayManager::goToWorld, screens::State::WORLD_STATE},
        },
};
using MultiplayMenuState = screens::ScreenState<kMultiplayScreen>;

class ScreenBuildContext;
MultiplayMenuState* BuildMultiplayScreen(ScreenBuildContext& ctx);
