// A small career that saves over and over, for the kill-loop test: it loads what the data folder
// holds, says what it found, then saves one generation after another until it is told to stop
// (or killed). Each generation is written into the player record and into two promotions, so a
// career mixed from two saves shows at once.
//
//   tolvaro_save_driver --data-dir DIR [--saves N]
//
// Lines on stdout, each flushed:
//   LOADED <generation> OK|MIXED|DAMAGED   what the start found (generation 0: a new career)
//   ACK <generation>                      that save was answered "Data saved successfully"
//   LOCKED                                another run holds the data folder (exit code 3)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DataFolderLock.h"
#include "data/LevelProgressionDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/FakeCloud.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/AESEncryption.h"
#include "persistence/AuthManager.h"
#include "persistence/CloudInit.h"
#include "persistence/ConnectionState.h"
#include "persistence/SaveManager.h"

namespace {

constexpr const char* First = "Harbor City Wrestling";
constexpr const char* Second = "Northgate Pro";

std::shared_ptr<PromotionData> MakePromotion(const std::string& name) {
    auto p = std::make_shared<PromotionData>();
    p->promotionName = name;
    p->isUnlocked = true;
    p->promoterHappiness = 50;
    return p;
}

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    long saves = -1;  // until killed
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--data-dir") dir = argv[i + 1];
        else if (flag == "--saves") saves = std::strtol(argv[i + 1], nullptr, 10);
    }
    if (dir.empty()) {
        std::fputs("usage: tolvaro_save_driver --data-dir DIR [--saves N]\n", stderr);
        return 2;
    }
    engine::Log::SetPrinting(false);
    bool held = false;
    auto lock = DataFolderLock::Take(dir, nullptr, &held);
    if (!lock) {
        Say(held ? "LOCKED" : "NOLOCK");
        return 3;
    }
    auto opened = engine::SqlitePreferenceStore::OpenForGame(std::filesystem::path(dir) / "preferences.db");
    engine::Preferences::SetCurrent(opened.store.get());
    engine::FakeCloud cloud;
    engine::Cloud::SetCurrent(&cloud);
    ConnectionState::SetConnected(false);
    AESEncryption::UseDefaults();

    {
        engine::Scene scene;
        engine::GameObject* services = scene.CreateObject("Services");
        auto add = [&](const char* name) { return scene.CreateObject(name, services); };
        auto* players = add("PlayerDataManager")->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        add("LevelProgressionDataManager")->AddComponent<LevelProgressionDataManager>();
        auto* promotions = add("PromotionDataManager")->AddComponent<PromotionDataManager>();
        add("ShopBoostsDataManager")->AddComponent<ShopBoostsDataManager>();
        add("DailyChallengesDataManager")->AddComponent<DailyChallengesDataManager>();
        add("CloudInit")->AddComponent<CloudInit>();
        add("AuthManager")->AddComponent<AuthManager>();
        auto* saveManager = add("SaveManager")->AddComponent<SaveManager>();
        promotions->_allPromotionData = {MakePromotion(First), MakePromotion(Second)};
        scene.Start();
        auto frame = [&] {
            cloud.Tick(1.0f / 60.0f);
            scene.Frame(1.0f / 60.0f);
        };
        frame();

        // What the last run left.
        bool loaded = false;
        saveManager->LoadData([&](bool, const std::string&) { loaded = true; });
        while (!loaded) frame();
        PlayerData& player = *players->playerData;
        const int generation = player.money();
        const bool mixed = promotions->GetPromotionWithName(First)->milesSpent != generation ||
                           promotions->GetPromotionWithName(Second)->milesSpent != generation ||
                           player.finisherName != "Gen " + std::to_string(generation);
        const bool damaged = engine::Preferences::current().HasKey(SaveManager::BackupKey("PlayerData")) ||
                             engine::Preferences::current().HasKey(SaveManager::BackupKey("PromotionData")) ||
                             engine::Preferences::current().HasKey(SaveManager::BackupKey("PlayerSchedule"));
        const bool fresh = generation == 0 && player.finisherName.empty();
        Say("LOADED " + std::to_string(generation) + (damaged ? " DAMAGED" : (mixed && !fresh) ? " MIXED" : " OK"));

        // One generation after another; a long name keeps each save busy on the disk a while.
        int next = generation;
        bool inFlight = false;
        long done = 0;
        const std::string filler(16 * 1024, 'x');
        while (saves < 0 || done < saves || inFlight) {
            if (!inFlight && (saves < 0 || done < saves)) {
                ++next;
                player.money(next);
                player.finisherName = "Gen " + std::to_string(next);
                player.playerName = filler;
                promotions->GetPromotionWithName(First)->milesSpent = next;
                promotions->GetPromotionWithName(Second)->milesSpent = next;
                inFlight = true;
                const int saving = next;
                saveManager->SaveData([&, saving](bool ok, const std::string&) {
                    if (ok) Say("ACK " + std::to_string(saving));
                    inFlight = false;
                    ++done;
                });
            }
            frame();
            ::usleep(200);
        }
    }
    engine::Cloud::SetCurrent(nullptr, nullptr);
    engine::Preferences::SetCurrent(nullptr);
    return 0;
}
