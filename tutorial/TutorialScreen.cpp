#include "tutorial/TutorialScreen.h"

#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "tutorial/TutorialMenuManager.h"
#include "tutorial/TutorialMenuState.h"

TutorialMenuState* BuildTutorialScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Tutorial");
    auto* manager = root->AddComponent<TutorialMenuManager>();
    manager->screen =
        PlaceholderScreen::Build(root, "Tutorial",
                                 {
                                     {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
                                 });
    auto* state = ctx.CreateState<TutorialMenuState>("TutorialMenuState");
    state->tutorialMenuManager = manager;
    return state;
}
