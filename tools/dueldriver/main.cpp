// One install of the game playing a one-on-one on a shared cloud server: it signs in as a guest,
// runs the one-on-one flow (search, countdown, three move games played with scripted taps,
// finish), presses Next and reports the result, for the test of two installs meeting.
//
//   tolvaro_duel_driver URL NAME BOT_AFTER_SECONDS
//
// Lines on stdout, each flushed:
//   USER <uid>
//   OPEN <entry id>                            its search waits on an entry of the queue
//   FOUND <duel id> <side A|B> <opponent>
//   RESULT <result> <mine> <theirs> <points>   result 2 win, 1 loss, 0 draw, -1 no contest
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "data/PlayerDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/HttpCloud.h"
#include "multiplay/MultiplayManager.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "tools/DriverInstall.h"

using driver::Say;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tolvaro_duel_driver URL NAME BOT_AFTER_SECONDS\n");
        return 2;
    }
    engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
    const std::string url = argv[1], name = argv[2];
    const int botAfter = std::atoi(argv[3]);

    engine::MemoryPreferenceStore prefs;
    engine::Preferences::SetCurrent(&prefs);
    engine::HttpCloud cloud(url, "");
    engine::Cloud::SetCurrent(&cloud);
    engine::Scene scene;
    MultiplayManager* duel = nullptr;
    auto frame = [&] {
        cloud.Pump();
        scene.Frame(1.0f / 60.0f);
        if (duel) duel->KUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    };
    if (!driver::SignIn(cloud, frame)) return 1;

    engine::FakeHttpClient http;
    const driver::Services services = driver::AddServices(scene, http);
    PlayerDataManager* players = services.players;
    SaveManager* save = services.save;
    duel = scene.CreateObject("Multiplay")->AddComponent<MultiplayManager>();
    scene.Frame(1.0f / 60.0f);
    driver::Connect(save, cloud);
    players->playerData->playerName = name;
    duel->_botAfterSeconds = botAfter;
    // The search lasts twice the wait for the simulated opponent, as the game's own values do,
    // so an install told to wait long for a bot also waits long for a real opponent.
    duel->_limiteSearchTime = std::max(duel->_limiteSearchTime, 2 * botAfter);
    // Two installs on one loaded machine run their clocks apart: each waits for the other's
    // finish as long as it waits for an opponent, so both read the same final totals.
    duel->_opponentFinishWaitSeconds = std::max(duel->_opponentFinishWaitSeconds, botAfter);
    bool home = false;
    duel->goToHome.AddListener([&] { home = true; });

    using Phase = MultiplayManager::Phase;
    duel->KOnEnable();
    bool told = false;
    // Once a second of play while searching, whether the queue holds this player's entry: a
    // second install started after that line joins it instead of opening one of its own.
    bool open = false, asking = false;
    for (int i = 0; i < 60 * 600 && !home; ++i) {
        frame();
        if (!open && !asking && i % 60 == 0 && duel->phase() == Phase::Searching) {
            asking = true;
            save->CheckMultiplaySearchingQueue([&](int state, const std::string& id) {
                asking = false;
                if (state == 2 && !open) {
                    open = true;
                    Say("OPEN " + id);
                }
            });
        }
        if (!told && duel->phase() == Phase::Countdown) {
            told = true;
            Say("FOUND " + duel->duelId() + (duel->isJoinA() ? " A " : " B ") + duel->opponent());
        }
        if (duel->phase() == Phase::Playing && duel->moveInGame()) {
            bool now = false;
            switch (duel->matchType()) {
                case Enums::MoveType::POWER: now = std::abs(duel->powerValue() - 0.5f) < 0.1f; break;
                case Enums::MoveType::AERIAL: now = duel->ringSize() > 180.0f && duel->ringSize() < 240.0f; break;
                default: now = true; break;
            }
            if (now) duel->Tap();
        }
        if (duel->phase() == Phase::Finished && duel->nextShown()) duel->NextButton();
        if (duel->phase() == Phase::Result) {
            const auto& r = duel->resultInfo();
            const int mine = r ? (duel->isJoinA() ? r->nUser1Score : r->nUser2Score) : 0;
            const int theirs = r ? (duel->isJoinA() ? r->nUser2Score : r->nUser1Score) : 0;
            Say("RESULT " + std::to_string(duel->lastResult()) + " " + std::to_string(mine) + " " + std::to_string(theirs) +
                " " + std::to_string(duel->lastPoints()));
            break;
        }
    }
    if (home) Say("HOME");
    ConnectionState::SetConnected(false);
    engine::Cloud::SetCurrent(nullptr, nullptr);
    engine::Preferences::SetCurrent(nullptr);
    return 0;
}
