#pragma once
#include "world/NegotiationManager.h"
#include "screens/ScreenState.h"

// The state of the negotiation: its ways out.
inline const screens::ScreenDef<NegotiationManager> kNegotiationScreen{
    .stateName = "NegotiationMenuState",
    .managerName = "NegotiationManager",
    .value = screens::State::NEGOTIATION_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {.carried = &NegotiationManager::finishedNegotiation},
        },
};
using NegotiationMenuState = screens::ScreenState<kNegotiationScreen>;

class ScreenBuildContext;
NegotiationMenuState* BuildNegotiationScreen(ScreenBuildContext& ctx);
