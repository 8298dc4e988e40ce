#include "locker/LockerScreen.h"

#include "locker/LockerManager.h"
#include "locker/LockerMenuState.h"
#include "locker/ShopManager.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

LockerMenuState* BuildLockerScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Locker");
    auto* manager = root->AddComponent<LockerManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Locker",
        {
            {"backToHome", "Home", [manager] { manager->backToHome.Invoke(); }},
            {"goBuy", "Shop", [manager] { manager->goBuy.Invoke(); }},
            {"goBuyExtras", "Shop extras", [manager] { manager->goBuyExtras.Invoke(); }},
            {"goToTutorial", "Tutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<LockerMenuState>("LockerMenuState");
    state->lockerManager = manager;
    ctx.AfterBuild([state](ScreenBuildContext& c) { state->shopManager = c.Find<ShopManager>(); });
    return state;
}
