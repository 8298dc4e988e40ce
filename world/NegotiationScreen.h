#pragma once
#include "world/NegotiationManager.h"
#include "screens/ScreenState.h"

// The state of the negotiation: its way back is carried by the event.
inline const screens::ScreenDef<NegotiationManager> kNegotiationScreen{
    .stateName = "NegotiationMenuState",
    .managerName = "NegotiationManager",
    .value = screens::State::NEGOTIATION_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {.carried = &NegotiationManager::finishedNegotiation},
        },
    .back = &NegotiationManager::BackButton,
};
using NegotiationMenuState = screens::ScreenState<kNegotiationScreen>;

class ScreenBuildContext;
NegotiationMenuState* BuildNegotiationScreen(ScreenBuildContext& ctx);
