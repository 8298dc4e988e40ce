#include "multiplay/MultiplayScreen.h"

#include "multiplay/MultiplayManager.h"
#include "multiplay/MultiplayMenuState.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

MultiplayMenuState* BuildMultiplayScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Multiplay");
    auto* manager = root->AddComponent<MultiplayManager>();
    manager->screen =
        PlaceholderScreen::Build(root, "One-on-one",
                                 {
                                     {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
                                     {"goToWorld", "World", [manager] { manager->goToWorld.Invoke(); }},
                                 });
    auto* state = ctx.CreateState<MultiplayMenuState>("MultiplayMenuState");
    state->multiplayManager = manager;
    return state;
}
