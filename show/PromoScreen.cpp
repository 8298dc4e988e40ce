#include "show/PromoScreen.h"

#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "show/PromoManager.h"
#include "show/PromoMenuState.h"

PromoMenuState* BuildPromoScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Promo");
    auto* manager = root->AddComponent<PromoManager>();
    manager->screen =
        PlaceholderScreen::Build(root, "Promo",
                                 {
                                     {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
                                     {"goToWorld", "World", [manager] { manager->goToWorld.Invoke(); }},
                                 });
    auto* state = ctx.CreateState<PromoMenuState>("PromoMenuState");
    state->promoManager = manager;
    return state;
}
