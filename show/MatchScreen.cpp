#include "show/MatchScreen.h"

#include "screens/Placeholder.h"

MatchMenuState* BuildMatchScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<MatchManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
            {"goToWorld", [manager] { manager->goToWorld.Invoke(); }},
        });
    auto* state = ctx.CreateState<kMatchScreen>(manager);
    return state;
}
