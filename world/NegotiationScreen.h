#pragma once
#include "world/NegotiationMenuState.h"

class ScreenBuildContext;

// Builds the negotiation screen: its objects, its manager and its state.
NegotiationMenuState* BuildNegotiationScreen(ScreenBuildContext& ctx);
