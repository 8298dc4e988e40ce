#include "world/WorldScreen.h"

#include "screens/Placeholder.h"
#include "shell/ScreenBlackboards.h"

WorldMenuState* BuildWorldScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<WorldManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
            {"goToNegotiation",
             [manager] {
                 // The negotiation comes back here.
                 if (auto* boards = ScreenBlackboards::instance)
                     boards->negotiationInfo.negotiationCaller = screens::State::WORLD_STATE;
                 manager->goToNegotiation.Invoke();
             }},
            {"goToTutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<kWorldScreen>(manager);
    return state;
}
