#include "world/NegotiationScreen.h"

#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "world/NegotiationManager.h"
#include "world/NegotiationMenuState.h"

NegotiationMenuState* BuildNegotiationScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Negotiation");
    auto* manager = root->AddComponent<NegotiationManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Negotiation",
        {
            {"finishedNegotiation", "Done", [manager] { manager->FinishedNegotiation(); }},
        });
    auto* state = ctx.CreateState<NegotiationMenuState>("NegotiationMenuState");
    state->negotiationManager = manager;
    return state;
}
