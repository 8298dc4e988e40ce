#include "show/AngleScreen.h"

#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "show/AngleManager.h"
#include "show/AngleMenuState.h"

AngleMenuState* BuildAngleScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Angle");
    auto* manager = root->AddComponent<AngleManager>();
    manager->screen =
        PlaceholderScreen::Build(root, "Angle",
                                 {
                                     {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
                                     {"goToWorld", "World", [manager] { manager->goToWorld.Invoke(); }},
                                 });
    auto* state = ctx.CreateState<AngleMenuState>("AngleMenuState");
    state->angleManager = manager;
    return state;
}
