#include "locker/ShopScreen.h"

#include "screens/Placeholder.h"

ShopMenuState* BuildShopScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<ShopManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"GoToHome", [manager] { manager->GoToHome.Invoke(); }},
            {"goToLocker", [manager] { manager->goToLocker.Invoke(); }},
            {"ExtrasButton", [manager] { manager->ExtrasButton(); }},
        });
    auto* state = ctx.CreateState<kShopScreen>(manager);
    return state;
}
