/*
 * Describes the one-on-one screen as data: a constant ties the manager to its state value, its way
 * home and its back key, and the state type that BuildMultiplayScreen returns is made from that
 * constant.
 */
#pragma once
#include "multiplay/MultiplayManager.h"
#include "screens/ScreenState.h"

// The state of the online one-on-one: home is its one way out.
inline const screens::ScreenDef<MultiplayManager> kMultiplayScreen{
    .stateName = "MultiplayMenuState",
    .managerName = "MultiplayManager",
    .value = screens::State::MULTIPLAY_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&MultiplayManager::goToHome, screens::State::HOME_STATE},
        },
    .back = &MultiplayManager::BackKey,
};
using MultiplayMenuState = screens::ScreenState<kMultiplayScreen>;

class ScreenBuildContext;
MultiplayMenuState* BuildMultiplayScreen(ScreenBuildContext& ctx);
