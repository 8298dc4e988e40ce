#include "show/ShowScreen.h"

#include "screens/Placeholder.h"
#include "shell/ScreenBlackboards.h"

ShowMenuState* BuildShowScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<ShowManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goingToNegotiation",
             [manager] {
                 // The negotiation comes back here.
                 if (auto* boards = ScreenBlackboards::instance)
                     boards->negotiationInfo.negotiationCaller = screens::State::SHOW_STATE;
                 manager->goingToNegotiation.Invoke();
             }},
            {"goToMatch", [manager] { manager->goToMatch.Invoke(); }},
            {"goToPromo", [manager] { manager->goToPromo.Invoke(); }},
            {"goToAngle", [manager] { manager->goToAngle.Invoke(); }},
        });
    auto* state = ctx.CreateState<kShowScreen>(manager);
    return state;
}
