#pragma once
#include "locker/CharacterCreationState.h"

class ScreenBuildContext;

// Builds the character creation: its objects, its manager and its state.
CharacterCreationState* BuildCharacterCreationScreen(ScreenBuildContext& ctx);
