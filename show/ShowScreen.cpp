#include "show/ShowScreen.h"

#include "screens/Placeholder.h"
#include "world/NegotiationManager.h"

namespace {
// Stands in for the blackboard the real screen writes before it opens the negotiation.
void RecordNegotiationCaller(screens::State p_caller) {
    if (auto* n = ScreenBuildContext::FindInScene<NegotiationManager>()) n->negotiationCaller = p_caller;
}
}  // namespace

ShowMenuState* BuildShowScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<ShowManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goingToNegotiation",
             [manager] {
                 RecordNegotiationCaller(screens::State::SHOW_STATE);
                 manager->goingToNegotiation.Invoke();
             }},
            {"goToMatch", [manager] { manager->goToMatch.Invoke(); }},
            {"goToPromo", [manager] { manager->goToPromo.Invoke(); }},
            {"goToAngle", [manager] { manager->goToAngle.Invoke(); }},
        });
    auto* state = ctx.CreateState<kShowScreen>(manager);
    return state;
}
