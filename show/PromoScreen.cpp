#include "show/PromoScreen.h"

#include "screens/Placeholder.h"

PromoMenuState* BuildPromoScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<PromoManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
            {"goToWorld", [manager] { manager->goToWorld.Invoke(); }},
        });
    auto* state = ctx.CreateState<kPromoScreen>(manager);
    return state;
}
