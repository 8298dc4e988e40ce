// One install of the game on the weekly competition board of a shared cloud server: it signs in
// as a guest, posts its points through the save service, then reads the board until it shows
// as many rows as asked (or 30 s pass), for the test of two installs seeing each other.
//
//   tolvaro_board_driver URL NAME POINTS ROWS
//
// Lines on stdout, each flushed:
//   USER <uid>                 signed in on the server
//   SAVED <message>            the save service's answer to posting the points
//   ROW <uid> <points> <name>  one row of the board as the game shows it
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/HttpCloud.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/WeeklyBoards.h"
#include "tools/DriverInstall.h"

using driver::Say;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: tolvaro_board_driver URL NAME POINTS ROWS\n");
        return 2;
    }
    engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
    const std::string url = argv[1], name = argv[2];
    const float points = std::strtof(argv[3], nullptr);
    const std::size_t rows = static_cast<std::size_t>(std::atoi(argv[4]));

    engine::MemoryPreferenceStore prefs;
    engine::Preferences::SetCurrent(&prefs);
    engine::HttpCloud cloud(url, "");
    engine::Cloud::SetCurrent(&cloud);
    engine::Scene scene;
    auto frame = [&] {
        cloud.Pump();
        scene.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    if (!driver::SignIn(cloud, frame)) return 1;

    engine::FakeHttpClient http;
    const driver::Services services = driver::AddServices(scene, http);
    PlayerDataManager* players = services.players;
    SaveManager* save = services.save;
    scene.Frame(1.0f / 60.0f);
    driver::Connect(save, cloud);
    players->playerData->playerName = name;
    players->playerData->_competitionScore = points;

    auto run = [&](void (*op)(WeeklyBoards::Callback)) {
        auto answer = std::make_shared<std::optional<std::pair<bool, std::string>>>();
        op([answer](bool ok, const std::string& m) { *answer = std::make_pair(ok, m); });
        for (int i = 0; i < 15000 && !*answer; ++i) frame();
        return answer->value_or(std::make_pair(false, std::string("no answer")));
    };
    Say("SAVED " + run(WeeklyBoards::SaveLeaderboardData).second);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
        auto loaded = run(WeeklyBoards::LoadRankingLeaderboard);
        if ((loaded.first && players->playerData->GetLeaderboard().size() >= rows) ||
            std::chrono::steady_clock::now() > until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const auto& row : players->playerData->GetLeaderboard())
        Say("ROW " + row.strUserID + " " + std::to_string(static_cast<int>(row.fScores)) + " " + row.strUserName);
    ConnectionState::SetConnected(false);
    engine::Cloud::SetCurrent(nullptr, nullptr);
    engine::Preferences::SetCurrent(nullptr);
    return 0;
}
