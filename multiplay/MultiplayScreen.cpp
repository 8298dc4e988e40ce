#include "multiplay/MultiplayScreen.h"

#include "screens/Placeholder.h"

MultiplayMenuState* BuildMultiplayScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<MultiplayManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
            {"goToWorld", [manager] { manager->goToWorld.Invoke(); }},
        });
    auto* state = ctx.CreateState<kMultiplayScreen>(manager);
    return state;
}
