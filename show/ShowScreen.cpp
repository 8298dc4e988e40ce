#include "show/ShowScreen.h"

#include "shell/KStateManager.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "show/ShowManager.h"
#include "show/ShowMenuState.h"
#include "world/NegotiationManager.h"

namespace {
// Stands in for the blackboard the real screen writes before it opens the negotiation.
void RecordNegotiationCaller(KStateManager::states p_caller) {
    if (auto* n = ScreenBuildContext::FindInScene<NegotiationManager>()) n->negotiationCaller = p_caller;
}
}  // namespace

ShowMenuState* BuildShowScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Show");
    auto* manager = root->AddComponent<ShowManager>();
    manager->screen =
        PlaceholderScreen::Build(root, "Show",
                                 {
                                     {"goingToNegotiation", "Negotiation",
                                      [manager] {
                                          RecordNegotiationCaller(KStateManager::states::SHOW_STATE);
                                          manager->goingToNegotiation.Invoke();
                                      }},
                                     {"goToMatch", "Match", [manager] { manager->goToMatch.Invoke(); }},
                                     {"goToPromo", "Promo", [manager] { manager->goToPromo.Invoke(); }},
                                     {"goToAngle", "Angle", [manager] { manager->goToAngle.Invoke(); }},
                                 });
    auto* state = ctx.CreateState<ShowMenuState>("ShowMenuState");
    state->showManager = manager;
    return state;
}
