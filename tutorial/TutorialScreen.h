#pragma once
#include "tutorial/TutorialMenuState.h"

class ScreenBuildContext;

// Builds the tutorial: its objects, its manager and its state.
TutorialMenuState* BuildTutorialScreen(ScreenBuildContext& ctx);
