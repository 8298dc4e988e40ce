#pragma once
#include "shell/SettingsMenuState.h"

class ScreenBuildContext;

// Builds the settings screen: its objects, its manager and its state.
SettingsMenuState* BuildSettingsScreen(ScreenBuildContext& ctx);
