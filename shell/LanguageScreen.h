#pragma once
#include "shell/LanuguageMenuState.h"

class ScreenBuildContext;

// Builds the language screen: its objects, its manager and its state.
LanuguageMenuState* BuildLanguageScreen(ScreenBuildContext& ctx);
