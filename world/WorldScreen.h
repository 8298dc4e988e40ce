#pragma once
#include "world/WorldMenuState.h"

class ScreenBuildContext;

// Builds the world hub: its objects, its manager and its state.
WorldMenuState* BuildWorldScreen(ScreenBuildContext& ctx);
