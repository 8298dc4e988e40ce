#include "shell/SplashScreen.h"

#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "shell/SplashScreenManager.h"
#include "shell/SplashScreenState.h"

SplashScreenState* BuildSplashScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("SplashScreen");
    auto* manager = root->AddComponent<SplashScreenManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Loading",
        {
            {"goToCharacterCreation", "Character creation",
             [manager] { manager->goToCharacterCreation.Invoke(); }},
            {"goToLanguageSet", "Language", [manager] { manager->goToLanguageSet.Invoke(); }},
            {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
            {"goToTutorial", "Tutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<SplashScreenState>("SplashScreenState");
    state->splashScreenManager = manager;
    return state;
}
