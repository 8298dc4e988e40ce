#include "app/GameRunner.h"

#include <algorithm>
#include <memory>

#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/services/IAudio.h"
#include "engine/Application.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/KStateManager.h"
#include "ui/UISystem.h"

namespace {

const char* CurrentStateName(const KStateManager* machine) {
    if (!machine) return "NONE";
    auto value = machine->currentStateValue();
    return value ? ToString(*value) : "NONE";
}

// The process-wide services of one run, put back when the run ends.
class RunServices {
public:
    RunServices(const GameConfig& config) {
        _preferences = engine::SqlitePreferenceStore::OpenOrFallback(config.dataDir / "preferences.db");
        engine::Preferences::SetCurrent(_preferences.get());
        if (!config.headless) {
            _audio = platform::SdlAudio::Open();  // none: the game runs silent
            if (_audio) engine::Audio::SetCurrent(_audio.get());
        }
    }
    ~RunServices() {
        if (_audio) engine::Audio::SetCurrent(nullptr);
        engine::Preferences::SetCurrent(nullptr);
    }
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

private:
    std::unique_ptr<engine::PreferenceStore> _preferences;
    std::unique_ptr<platform::SdlAudio> _audio;
};

}  // namespace

int RunGame(const GameConfig& config, std::ostream& out, std::ostream& err) {
    engine::Log::SetMinimumLevel(config.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

    std::string why;
    auto dataDir = PrepareDataDir(config, &why);
    if (!dataDir) {
        err << "tolvaro: " << why << "\n";
        return 1;
    }
    GameConfig run = config;
    run.dataDir = *dataDir;

    int rc = 0;
    std::string finalState;
    {
        RunServices services(run);
        // Labels measure with the real fonts from the first layout on, in both kinds of run.
        platform::InstallTextMeasurer();
        engine::Scene scene;
        GameSceneObjects game = BuildGameScene(scene, run);
        if (run.headless) {
            // The window's frame hooks with nothing presented: input, layout and the draw list
            // run each frame exactly as in the window, so screens behave alike in both.
            ui::InstallHooks(scene, [](const ui::DrawList&) {});
            const int frames = run.frames.value_or(GameConfig::DefaultHeadlessFrames);
            for (int i = 0; i < frames; ++i) scene.Frame(GameConfig::FrameTime);
        } else {
            // Outbound links go to the system browser while the window runs.
            engine::Application::SetUrlOpener([](const std::string& url) { return platform::OpenUrl(url); });
            platform::WindowOptions options;
            // maxFrames 0 runs until the window is closed; a bound of 0 frames still shows one.
            if (run.frames) options.maxFrames = std::max(1, *run.frames);
            rc = platform::RunWindowed(scene, options);
            engine::Application::SetUrlOpener(nullptr);
        }
        if (!run.screenshotPath.empty() && !platform::RenderToPng(scene, run.screenshotPath)) {
            err << "tolvaro: cannot write the screenshot " << run.screenshotPath << "\n";
            if (rc == 0) rc = 1;
        }
        finalState = CurrentStateName(game.stateManager);
    }
    // Last, after the scene has shut down, so that nothing is printed after it.
    if (run.headless) out << "state: " << finalState << "\n";
    return rc;
}
