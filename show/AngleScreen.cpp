#include "show/AngleScreen.h"

#include "screens/Placeholder.h"

AngleMenuState* BuildAngleScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<AngleManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
            {"goToWorld", [manager] { manager->goToWorld.Invoke(); }},
        });
    auto* state = ctx.CreateState<kAngleScreen>(manager);
    return state;
}
