#pragma once
#include "persistence/LoginState.h"

class ScreenBuildContext;

// Builds the login screen: its objects, its manager and its state.
LoginState* BuildLoginScreen(ScreenBuildContext& ctx);
