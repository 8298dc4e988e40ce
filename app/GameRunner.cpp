#include "app/GameRunner.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <algorithm>
#include <memory>

#include "app/DataFolderLock.h"
#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/services/IAudio.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/StorageNotice.h"
#include "engine/Application.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/state/KStateManager.h"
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
        _preferences = OpenGamePreferences(config.dataDir).store;
        engine::Preferences::SetCurrent(_preferences.get());
        // A headless run ends on the same screen every time: the network's answers count in
        // frames, not in the time the network took.
        InternetConnectionManager::waitWithinTheFrame = config.headless;
        if (!config.headless) {
            _audio = platform::SdlAudio::Open();  // none: the game runs silent
            if (_audio) engine::Audio::SetCurrent(_audio.get());
        }
    }
    ~RunServices() {
        if (_audio) engine::Audio::SetCurrent(nullptr);
        engine::Preferences::SetCurrent(nullptr);
        InternetConnectionManager::waitWithinTheFrame = false;
        StorageNotice::Set(StorageNotice::State::Kept);
    }
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

private:
    std::unique_ptr<engine::PreferenceStore> _preferences;
    std::unique_ptr<platform::SdlAudio> _audio;
};

// For timing start-up (bench/startup.sh): the window closes right after it has drawn the first
// screen past the loading screen, the first one a player can tap.
class QuitAtFirstScreen : public engine::Component {
public:
    KStateManager* machine = nullptr;

protected:
    void Update() override {
        if (!machine) return;
        auto value = machine->currentStateValue();
        if (value && *value != KStateManager::states::SPLASH_SCREEN_STATE) engine::Application::Quit();
    }
};

}  // namespace

engine::SqlitePreferenceStore::Opened OpenGamePreferences(const std::filesystem::path& dataDir) {
    auto opened = engine::SqlitePreferenceStore::OpenForGame(dataDir / "preferences.db");
    using How = engine::SqlitePreferenceStore::Opened::How;
    StorageNotice::Set(opened.how == How::SetAside ? StorageNotice::State::SetAside
                       : opened.Keeps()            ? StorageNotice::State::Kept
                                                   : StorageNotice::State::NotKept,
                       opened.setAside.string());
    StorageNotice::shown = false;
    return opened;
}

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
    // One game per data folder: a second copy would keep its own career in memory and the last
    // one to save would replace the other's.
    bool heldByOther = false;
    auto lock = DataFolderLock::Take(run.dataDir, &why, &heldByOther);
    if (!lock) {
        err << "tolvaro: " << why << (heldByOther ? "; close it first, or start this one with another --data-dir." : "")
            << "\n";
        return heldByOther ? 3 : 1;
    }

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
            // Against a cloud server the frames keep real time, so that the game's limits on its
            // requests mean what they mean in the window; otherwise they run as fast as they can.
            const bool paced = !run.cloudUrl.empty();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < frames; ++i) {
                if (paced)
                    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                              std::chrono::duration<double>(i * GameConfig::FrameTime)));
                scene.Frame(GameConfig::FrameTime);
            }
        } else {
            // Outbound links go to the system browser while the window runs.
            engine::Application::SetUrlOpener([](const std::string& url) { return platform::OpenUrl(url); });
            // The connection check goes out while the window opens, not after the first frame.
            if (auto* connection = scene.root()->GetComponentInChildren<InternetConnectionManager>(true))
                connection->SendFirstCheckEarly();
            if (const char* quit = std::getenv("TOLVARO_QUIT_AT_FIRST_SCREEN"); quit && *quit == '1')
                scene.CreateObject("QuitAtFirstScreen")->AddComponent<QuitAtFirstScreen>()->machine = game.stateManager;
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
