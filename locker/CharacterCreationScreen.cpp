#include "locker/CharacterCreationScreen.h"

#include "locker/CharacterCreationManager.h"
#include "locker/CharacterCreationState.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

CharacterCreationState* BuildCharacterCreationScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("CharacterCreation");
    auto* manager = root->AddComponent<CharacterCreationManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Character creation",
        {
            {"NextButton", "Next", [manager] { manager->NextButton(); }},
            {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
            {"goToTutorial", "Tutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<CharacterCreationState>("CharacterCreationState");
    state->characterCreationManager = manager;
    return state;
}
