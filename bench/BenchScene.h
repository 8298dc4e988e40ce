#pragma once
// The game's scene as the benchmarks open it: headless, seed 1, at one state.
#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "engine/Scene.h"
#include "shell/state/KStateManager.h"

inline void BuildBenchScene(engine::Scene& scene, KStateManager::states state) {
    GameConfig config;
    config.headless = true;
    config.seed = 1;
    config.startState = state;
    BuildGameScene(scene, config);
}
