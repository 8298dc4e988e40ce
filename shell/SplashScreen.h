#pragma once
#include "shell/SplashScreenState.h"

class ScreenBuildContext;

// Builds the start-up screen: its objects, its manager and its state.
SplashScreenState* BuildSplashScreen(ScreenBuildContext& ctx);
