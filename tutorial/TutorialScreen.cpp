#include "tutorial/TutorialScreen.h"

#include "screens/Placeholder.h"

TutorialMenuState* BuildTutorialScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<TutorialMenuManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
        });
    auto* state = ctx.CreateState<kTutorialScreen>(manager);
    return state;
}
