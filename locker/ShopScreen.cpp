#include "locker/ShopScreen.h"

#include "locker/ShopManager.h"
#include "locker/ShopMenuState.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

ShopMenuState* BuildShopScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Shop");
    auto* manager = root->AddComponent<ShopManager>();
    manager->screen =
        PlaceholderScreen::Build(root, "Shop",
                                 {
                                     {"GoToHome", "Home", [manager] { manager->GoToHome.Invoke(); }},
                                     {"goToLocker", "Locker", [manager] { manager->goToLocker.Invoke(); }},
                                     {"ExtrasButton", "Extras", [manager] { manager->ExtrasButton(); }},
                                 });
    auto* state = ctx.CreateState<ShopMenuState>("ShopMenuState");
    state->shopManager = manager;
    return state;
}
