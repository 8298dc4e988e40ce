#pragma once
#include "show/AngleMenuState.h"

class ScreenBuildContext;

// Builds the angle: its objects, its manager and its state.
AngleMenuState* BuildAngleScreen(ScreenBuildContext& ctx);
