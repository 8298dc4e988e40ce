/*
 * Wraps the full game scene in a builder the headless harness can run, and reads the current
 * screen's name through KStateManager::instance.
 */
#include "app/HarnessGame.h"

#include "app/GameScene.h"
#include "shell/state/KStateManager.h"

std::string CurrentStateName() {
    if (!KStateManager::instance) return "";
    auto value = KStateManager::instance->currentStateValue();
    return value ? ToString(*value) : "";
}

platform::GameBuilder HarnessGameBuilder(GameConfig config) {
    // Mutable because the lambda edits its own copy of the config; whatever headless and seed
    // values that copy held are overwritten.
    return [config](engine::Scene& scene, platform::GameHarness& harness) mutable {
        config.headless = true;
        config.seed = harness.options().seed;
        BuildGameScene(scene, config);
        platform::BuiltGame built;
        built.currentState = [] { return CurrentStateName(); };
        return built;
    };
}

std::unique_ptr<platform::GameHarness> StartGame(GameConfig config, platform::HarnessOptions options) {
    return std::make_unique<platform::GameHarness>(HarnessGameBuilder(std::move(config)), options);
}
