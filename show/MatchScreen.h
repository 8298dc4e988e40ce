/*
 * Describes the match state as a table: its name, its manager, its value and the two manager
 * events that lead out of it. ScreenState takes the table as its template argument.
 */
#pragma once
#include "show/MatchManager.h"
#include "screens/ScreenState.h"

// The state of the match and its results: its ways out.
inline const screens::ScreenDef<MatchManager> kMatchScreen{
    .stateName = "MatchMenuState",
    .managerName = "MatchManager",
    .value = screens::State::MATCH_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&MatchManager::goToHome, screens::State::HOME_STATE},
            {&MatchManager::goToWorld, screens::State::WORLD_STATE},
        },
};
using MatchMenuState = screens::ScreenState<kMatchScreen>;

class ScreenBuildContext;
// Builds the widgets under a new root and returns the state made for their manager.
MatchMenuState* BuildMatchScreen(ScreenBuildContext& ctx);
