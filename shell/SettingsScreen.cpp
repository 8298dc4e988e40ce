#include "shell/SettingsScreen.h"

#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsMenuState.h"

SettingsMenuState* BuildSettingsScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Settings");
    auto* manager = root->AddComponent<SettingsManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Settings",
        {
            {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
            {"goToLocker", "Locker", [manager] { manager->goToLocker.Invoke(); }},
            {"goToWorld", "World", [manager] { manager->goToWorld.Invoke(); }},
            {"goToShop", "Shop", [manager] { manager->goToShop.Invoke(); }},
            {"goToLogin", "Login", [manager] { manager->goToLogin.Invoke(); }},
            {"goToLoadScreen", "Loading", [manager] { manager->goToLoadScreen.Invoke(); }},
            {"goToLanguageSet", "Language", [manager] { manager->goToLanguageSet.Invoke(); }},
        });
    auto* state = ctx.CreateState<SettingsMenuState>("SettingsMenuState");
    state->settingsManager = manager;
    return state;
}
