// One frame of the whole game scene: every service, all sixteen screens and the state machine.
// BM_GameFrame is the update alone; BM_GameFrameDrawn adds what the window does each frame:
// input, layout, the draw list and drawing the full screen onto a software surface with the
// renderer the screenshots use.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "BenchScene.h"
#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/state/KStateManager.h"
#include "ui/UISystem.h"

namespace {

void BM_GameFrame(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    engine::Scene scene;
    const auto state = static_cast<KStateManager::states>(st.range(0));
    BuildBenchScene(scene, state);
    scene.Frame(GameConfig::FrameTime);  // start-up is not part of a frame's cost
    for (auto _ : st) scene.Frame(GameConfig::FrameTime);
    st.SetLabel(ToString(state));
}
BENCHMARK(BM_GameFrame)
    ->Arg(static_cast<int>(KStateManager::states::SPLASH_SCREEN_STATE))
    ->Arg(static_cast<int>(KStateManager::states::HOME_STATE))
    // the segment screens run their games every frame: commentary, promo tiles, angle lights
    ->Arg(static_cast<int>(KStateManager::states::MATCH_STATE))
    ->Arg(static_cast<int>(KStateManager::states::PROMO_STATE))
    ->Arg(static_cast<int>(KStateManager::states::ANGLE_STATE));

void BM_GameFrameDrawn(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    constexpr int kWidth = 1080, kHeight = 1920;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        st.SkipWithError(SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    platform::InstallTextMeasurer();
    std::size_t commands = 0;
    {
        platform::SdlRenderer draw(renderer, platform::SharedFonts());
        engine::Scene scene;
        const auto state = static_cast<KStateManager::states>(st.range(0));
        BuildBenchScene(scene, state);
        ui::InstallHooks(scene, [&](const ui::DrawList& list) {
            draw.Draw(list, kWidth, kHeight);
            SDL_RenderFlush(renderer);
            commands = list.commands.size();
        });
        scene.Frame(GameConfig::FrameTime);  // start-up and the first texture uploads are not counted
        for (auto _ : st) {
            scene.Frame(GameConfig::FrameTime);
            benchmark::DoNotOptimize(surface->pixels);
        }
        st.SetLabel(ToString(state));
        st.counters["commands"] = double(commands);
        // The draw hook must not outlive the renderer.
        ui::InstallHooks(scene, {});
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_GameFrameDrawn)
    ->Arg(static_cast<int>(KStateManager::states::SPLASH_SCREEN_STATE))
    ->Arg(static_cast<int>(KStateManager::states::HOME_STATE))
    ->Unit(benchmark::kMillisecond);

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
