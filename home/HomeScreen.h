#pragma once
#include "home/HomeMenuState.h"

class ScreenBuildContext;

// Builds the home screen: its objects, its manager and its state.
HomeMenuState* BuildHomeScreen(ScreenBuildContext& ctx);
