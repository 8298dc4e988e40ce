#pragma once
#include "show/ShowMenuState.h"

class ScreenBuildContext;

// Builds the show night: its objects, its manager and its state.
ShowMenuState* BuildShowScreen(ScreenBuildContext& ctx);
