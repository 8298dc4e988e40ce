#pragma once
#include <functional>

#include "shell/state/KStateManager.h"

class KState;
class ScreenBuildContext;

// One row of the screen registry: the screen's state, its root object under "Screens", the
// section of the language documents its texts live in, and the function that builds it. The
// game's list of rows (GameScreens in app/GameScene.h) is the only list of screens: the scene
// builder, the screen-switch tests and the language walk all read it.
struct ScreenRow {
    KStateManager::states state;
    const char* root;
    const char* section;
    std::function<KState*(ScreenBuildContext& ctx)> build;
};
