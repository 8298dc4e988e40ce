#include "app/HarnessGame.h"

#include "app/GameScene.h"
#include "shell/KStateManager.h"

std::string CurrentStateName() {
    if (!KStateManager::instance) return "";
    auto value = KStateManager::instance->currentStateValue();
    return value ? ToString(*value) : "";
}

platform::GameBuilder HarnessGameBuilder(GameConfig config) {
    config.headless = true;
    return [config](engine::Scene& scene, platform::GameHarness&) {
        BuildGameScene(scene, config);
        platform::BuiltGame built;
        built.currentState = [] { return CurrentStateName(); };
        return built;
    };
}
