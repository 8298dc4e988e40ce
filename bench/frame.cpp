// One frame of the whole game scene: every service, all sixteen screens and the state machine.
#include <benchmark/benchmark.h>

#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/KStateManager.h"

namespace {

void BM_GameFrame(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    engine::Scene scene;
    GameConfig config;
    config.headless = true;
    config.seed = 1;
    config.startState = static_cast<KStateManager::states>(st.range(0));
    BuildGameScene(scene, config);
    scene.Frame(GameConfig::FrameTime);  // start-up is not part of a frame's cost
    for (auto _ : st) scene.Frame(GameConfig::FrameTime);
    st.SetLabel(ToString(config.startState));
}
BENCHMARK(BM_GameFrame)
    ->Arg(static_cast<int>(KStateManager::states::SPLASH_SCREEN_STATE))
    ->Arg(static_cast<int>(KStateManager::states::HOME_STATE));

// Switching screens: the cost a player pays on every tap that changes screens.
void BM_SwitchScreens(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    engine::Scene scene;
    GameConfig config;
    config.startState = KStateManager::states::HOME_STATE;
    GameSceneObjects game = BuildGameScene(scene, config);
    scene.Frame(GameConfig::FrameTime);
    bool home = true;
    for (auto _ : st) {
        game.stateManager->SwitchState(home ? KStateManager::states::SHOP_STATE
                                            : KStateManager::states::HOME_STATE);
        home = !home;
    }
}
BENCHMARK(BM_SwitchScreens);

}  // namespace

BENCHMARK_MAIN();
