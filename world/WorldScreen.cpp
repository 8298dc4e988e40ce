#include "world/WorldScreen.h"

#include "shell/KStateManager.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "world/NegotiationManager.h"
#include "world/WorldManager.h"
#include "world/WorldMenuState.h"

namespace {
// Stands in for the blackboard the real screen writes before it opens the negotiation.
void RecordNegotiationCaller(KStateManager::states p_caller) {
    if (auto* n = ScreenBuildContext::FindInScene<NegotiationManager>()) n->negotiationCaller = p_caller;
}
}  // namespace

WorldMenuState* BuildWorldScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("World");
    auto* manager = root->AddComponent<WorldManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "World",
        {
            {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
            {"goToNegotiation", "Negotiation",
             [manager] {
                 RecordNegotiationCaller(KStateManager::states::WORLD_STATE);
                 manager->goToNegotiation.Invoke();
             }},
            {"goToTutorial", "Tutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<WorldMenuState>("WorldMenuState");
    state->worldManager = manager;
    return state;
}
