/*
 * Describes the angle's state as data: its names, its state value, the line logged on entry, and a
 * table that pairs each exit event of the manager with the state it leads to. The ScreenState
 * template turns this into the state type.
 */
#pragma once
#include "show/AngleManager.h"
#include "screens/ScreenState.h"

// The state of the angle and its results: its ways out.
inline const screens::ScreenDef<AngleManager> kAngleScreen{
    .stateName = "AngleMenuState",
    .managerName = "AngleManager",
    .value = screens::State::ANGLE_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&AngleManager::goToHome, screens::State::HOME_STATE},
            {&AngleManager::goToWorld, screens::State::WORLD_STATE},
        },
    .enableLog = "GOING TO ANGLE",
};
using AngleMenuState = screens::ScreenState<kAngleScreen>;

class ScreenBuildContext;
AngleMenuState* BuildAngleScreen(ScreenBuildContext& ctx);
