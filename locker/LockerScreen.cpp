#include "locker/LockerScreen.h"

#include "screens/Placeholder.h"

LockerMenuState* BuildLockerScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<LockerManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"backToHome", [manager] { manager->backToHome.Invoke(); }},
            {"goBuy", [manager] { manager->goBuy.Invoke(); }},
            {"goBuyExtras", [manager] { manager->goBuyExtras.Invoke(); }},
            {"goToTutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<kLockerScreen>(manager);
    ctx.AfterBuild([state](ScreenBuildContext& c) { state->partner = c.Find<ShopManager>(); });
    return state;
}
