#include "home/HomeScreen.h"

#include "home/HomeManager.h"
#include "home/HomeMenuState.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

HomeMenuState* BuildHomeScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Home");
    auto* manager = root->AddComponent<HomeManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Home",
        {
            {"goToLocker", "Locker", [manager] { manager->goToLocker.Invoke(); }},
            {"goToWorld", "World", [manager] { manager->goToWorld.Invoke(); }},
            {"goToShop", "Shop", [manager] { manager->goToShop.Invoke(); }},
            {"goToSettings", "Settings", [manager] { manager->goToSettings.Invoke(); }},
            {"goToShow", "Show", [manager] { manager->goToShow.Invoke(); }},
            {"goToMultiplay", "One-on-one", [manager] { manager->goToMultiplay.Invoke(); }},
            {"goToTutorial", "Tutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<HomeMenuState>("HomeMenuState");
    state->homeManager = manager;
    return state;
}
