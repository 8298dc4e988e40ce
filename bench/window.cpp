// A whole frame of a busy screen drawn and put on the screen in a real 540 x 960 window, with the
// renderer the window picks (/0: SDL's software renderer on the window's surface where the GPU
// is a CPU rasteriser such as Mesa's llvmpipe) beside the accelerated renderer forced by hand
// (/1: OpenGL, the picture kept in a texture and copied to the window whole). Every frame is
// drawn whole, as after a resize or on a screen in motion; its CPU is the whole process's. Needs a display (bench/probe.sh runs
// it in Xvfb); skipped without one.
//
//   DISPLAY=:1 bench_window [--benchmark_filter=...]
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

void BM_WholeWindowFrame(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        st.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, st.range(1) ? "opengl" : "");
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? platform::CreateWindowRenderer(window, false) : nullptr;
    if (!renderer) {
        st.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    platform::InstallTextMeasurer();
    {
        platform::WindowPainter painter(window, renderer, platform::SharedFonts());
        platform::FramePacer pacer;
        engine::Scene scene;
        const auto state = static_cast<KStateManager::states>(st.range(0));
        BuildBenchScene(scene, state);
        ui::InstallHooks(scene, [&](const ui::DrawList& list) {
            pacer.Invalidate();  // drawn and put on the screen whole
            painter.Show(list, pacer);
        });
        for (int i = 0; i < 3; ++i) scene.Frame(GameConfig::FrameTime);  // the first uploads are not counted
        for (auto _ : st) {
            scene.Frame(GameConfig::FrameTime);
            SDL_PumpEvents();
        }
        st.SetLabel(std::string(ToString(state)) + " on " + info.name);
        ui::InstallHooks(scene, {});
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WholeWindowFrame)
    ->ArgsProduct({{static_cast<int>(KStateManager::states::HOME_STATE),
                    static_cast<int>(KStateManager::states::MATCH_STATE),
                    static_cast<int>(KStateManager::states::PROMO_STATE)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()  // CPU: the whole process's, the rasteriser's threads and all
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
