#include "locker/CharacterCreationScreen.h"

#include "screens/Placeholder.h"

CharacterCreationState* BuildCharacterCreationScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<CharacterCreationManager>();
    manager->screen = screens::BuildPlaceholder(
        ctx, root,
        {
            {"NextButton", [manager] { manager->NextButton(); }},
            {"goToHome", [manager] { manager->goToHome.Invoke(); }},
            {"goToTutorial", [manager] { manager->goToTutorial.Invoke(); }},
        });
    auto* state = ctx.CreateState<kCharacterCreationScreen>(manager);
    return state;
}
