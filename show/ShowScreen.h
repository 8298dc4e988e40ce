#pragma once
#include "show/ShowManager.h"
#include "screens/ScreenState.h"

// The state of the show night: its ways out, and the back key stepping back a panel.
inline const screens::ScreenDef<ShowManager> kShowScreen{
    .stateName = "ShowMenuState",
    .managerName = "ShowManager",
    .value = screens::State::SHOW_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&ShowManager::goingToNegotiation, screens::State::NEGOTIATION_STATE},
            {&ShowManager::goToMatch, screens::State::MATCH_STATE},
            {&ShowManager::goToPromo, screens::State::PROMO_STATE},
            {&ShowManager::goToAngle, screens::State::ANGLE_STATE},
        },
    .back = &ShowManager::Back,
};
using ShowMenuState = screens::ScreenState<kShowScreen>;

class ScreenBuildContext;
ShowMenuState* BuildShowScreen(ScreenBuildContext& ctx);
