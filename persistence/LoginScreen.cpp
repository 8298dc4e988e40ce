#include "persistence/LoginScreen.h"

#include "persistence/LoginManager.h"
#include "persistence/LoginState.h"
#include "shell/PlaceholderScreen.h"
#include "shell/ScreenBuildContext.h"

LoginState* BuildLoginScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Login");
    auto* manager = root->AddComponent<LoginManager>();
    manager->screen = PlaceholderScreen::Build(
        root, "Login",
        {
            {"goToHome", "Home", [manager] { manager->goToHome.Invoke(); }},
            {"goToSplashScreen", "Loading", [manager] { manager->goToSplashScreen.Invoke(); }},
            {"goToOffline", "Offline notice", [manager] { manager->goToOffline.Invoke(); }},
        });
    auto* state = ctx.CreateState<LoginState>("LoginState");
    state->loginManager = manager;
    return state;
}
