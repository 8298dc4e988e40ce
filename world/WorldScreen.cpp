#include "world/WorldScreen.h"

#include "screens/Placeholder.h"
#include "world/NegotiationManager.h"

namespace {
// Stands in for the blackboard the real screen writes before it opens the negotiation.
void RecordNegotiationCaller(screens::State p_caller) {
    if (auto* n = ScreenBuildContext::FindInScene<NegotiationManager>()) n->negotiationCaller = p_caller;
}
}  // namespace

WorldMenuState* BuildWorldScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<WorldManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
            {"goToNegotiation",
             [manager] {
                 RecordNegotiationCaller(screens::State::WORLD_STATE);
                 manager->goToNegotiation.Invoke();
             }},
            {"goToTutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<kWorldScreen>(manager);
    return state;
}
