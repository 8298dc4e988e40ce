#include "app/GameRunner.h"

#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/KStateManager.h"

namespace {

const char* CurrentStateName(const KStateManager* machine) {
    if (!machine) return "NONE";
    auto value = machine->currentStateValue();
    return value ? ToString(*value) : "NONE";
}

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

    if (!run.headless) {
        err << "tolvaro: the window is not available in this build yet; run with --headless\n";
        return 2;
    }

    std::string finalState;
    {
        engine::Scene scene;
        GameSceneObjects game = BuildGameScene(scene, run);
        for (int i = 0; i < run.frames; ++i) scene.Frame(GameConfig::FrameTime);
        if (!run.screenshotPath.empty())
            err << "tolvaro: screenshots are not available in this build yet\n";
        finalState = CurrentStateName(game.stateManager);
    }
    // Last, after the scene has shut down, so that nothing is printed after it.
    out << "state: " << finalState << "\n";
    return 0;
}
