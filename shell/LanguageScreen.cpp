#include "shell/LanguageScreen.h"

#include "shell/LanuguageManager.h"
#include "shell/LanuguageMenuState.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

LanuguageMenuState* BuildLanguageScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Language");
    auto* manager = root->AddComponent<LanuguageManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Language",
        {
            {"goToCharacterCreation", "Character creation",
             [manager] { manager->goToCharacterCreation.Invoke(); }},
            {"goToSetting", "Settings", [manager] { manager->goToSetting.Invoke(); }},
        });
    auto* state = ctx.CreateState<LanuguageMenuState>("LanuguageMenuState");
    state->lanuguageManager = manager;
    return state;
}
