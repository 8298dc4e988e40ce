#include "show/AngleScreen.h"

#include "show/AngleManager.h"
#include "show/AngleMenuState.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

AngleMenuState* BuildAngleScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Angle");
    auto* manager = root->AddComponent<AngleManager>();
    manager->screen = PlaceholderScreen::Build(root, "Angle", {
        {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
        {"goToWorld", "World", [manager] { manager->goToWorld.Invoke(); }},
    });
    auto* state = ctx.CreateState<AngleMenuState>("AngleMenuState");
    state->angleManager = manager;
    return state;
}
