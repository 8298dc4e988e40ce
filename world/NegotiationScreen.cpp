#include "world/NegotiationScreen.h"

#include "screens/Placeholder.h"

NegotiationMenuState* BuildNegotiationScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<NegotiationManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"finishedNegotiation", [manager] { manager->FinishedNegotiation(); }},
        });
    auto* state = ctx.CreateState<kNegotiationScreen>(manager);
    return state;
}
