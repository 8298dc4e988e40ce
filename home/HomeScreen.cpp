#include "home/HomeScreen.h"

#include "screens/Placeholder.h"

HomeMenuState* BuildHomeScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<HomeManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToLocker", [manager] { manager->goToLocker.Invoke(); }},
            {"goToWorld", [manager] { manager->goToWorld.Invoke(); }},
            {"goToShop", [manager] { manager->goToShop.Invoke(); }},
            {"goToSettings", [manager] { manager->goToSettings.Invoke(); }},
            {"goToShow", [manager] { manager->goToShow.Invoke(); }},
            {"goToMultiplay", [manager] { manager->goToMultiplay.Invoke(); }},
            {"goToTutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<kHomeScreen>(manager);
    return state;
}
