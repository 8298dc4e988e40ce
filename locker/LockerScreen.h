#pragma once
#include "locker/LockerMenuState.h"

class ScreenBuildContext;

// Builds the locker: its objects, its manager and its state.
LockerMenuState* BuildLockerScreen(ScreenBuildContext& ctx);
