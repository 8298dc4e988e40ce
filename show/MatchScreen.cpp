#include "show/MatchScreen.h"

#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "show/MatchManager.h"
#include "show/MatchMenuState.h"

MatchMenuState* BuildMatchScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Match");
    auto* manager = root->AddComponent<MatchManager>();
    manager->screen =
        PlaceholderScreen::Build(root, "Match",
                                 {
                                     {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
                                     {"goToWorld", "World", [manager] { manager->goToWorld.Invoke(); }},
                                 });
    auto* state = ctx.CreateState<MatchMenuState>("MatchMenuState");
    state->matchManager = manager;
    return state;
}
