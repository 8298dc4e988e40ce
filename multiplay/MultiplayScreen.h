#pragma once
#include "multiplay/MultiplayMenuState.h"

class ScreenBuildContext;

// Builds the one-on-one mode: its objects, its manager and its state.
MultiplayMenuState* BuildMultiplayScreen(ScreenBuildContext& ctx);
