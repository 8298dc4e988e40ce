#pragma once
#include "show/MatchMenuState.h"

class ScreenBuildContext;

// Builds the match: its objects, its manager and its state.
MatchMenuState* BuildMatchScreen(ScreenBuildContext& ctx);
