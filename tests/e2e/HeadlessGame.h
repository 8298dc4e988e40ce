#pragma once
#include <memory>

#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "engine/Scene.h"
#include "platform/headless/GameHarness.h"
#include "shell/KStateManager.h"

// The whole game in the headless harness, built exactly as the windowed game builds it, with
// the state machine's current state readable by the test.
inline platform::GameBuilder WholeGame(GameConfig config = {}) {
    return [config](engine::Scene& scene, platform::GameHarness& harness) mutable {
        config.headless = true;
        config.seed = harness.options().seed;
        GameSceneObjects objects = BuildGameScene(scene, config);
        auto machine = engine::MakeWeak(objects.stateManager);
        return platform::BuiltGame{[machine] {
            KStateManager* m = machine.Get();
            auto value = m ? m->currentStateValue() : std::nullopt;
            return value ? std::string(ToString(*value)) : std::string();
        }};
    };
}

inline std::unique_ptr<platform::GameHarness> StartGame(GameConfig config = {}, platform::HarnessOptions options = {}) {
    return std::make_unique<platform::GameHarness>(WholeGame(std::move(config)), options);
}
