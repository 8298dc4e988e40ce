// Saving a long career: one SaveData of a player record of about 2 MB through the real save
// service and the on-disk preference store, measured frame by frame (the longest frame while the
// save runs, in ms, and how many frames it took), and the syncs a first start of the game makes.
// BM_SqliteWriteOfTheRecord is the floor beside it: the record's JSON text (/0) or the enciphered
// text the device keeps of it (/1) written once straight to SQLite (WAL, synchronous=FULL, one
// row replaced in one transaction), and the JSON text again in the 64 KiB pages the game's store
// uses (/2), which SQLite writes in far fewer, cheaper steps than its default 4 KiB ones. The run ends with the save of the long career beside both.
//
//   bench_save [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <string>

#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "data/LevelProgressionDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Cipher.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/FakeCloud.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/AESEncryption.h"
#include "persistence/AuthManager.h"
#include "persistence/CloudInit.h"
#include "persistence/ConnectionState.h"
#include "persistence/PlayerSaveJSONData.h"
#include "persistence/SaveManager.h"
#include "persistence/InternetConnectionManager.h"
#include "engine/FakeHttpClient.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("tolvaro_bench_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Years of weekly boards and feuds: a player record of about `bytes` of JSON.
void GrowCareer(PlayerData& player, size_t bytes) {
    std::vector<LeaderboardResultInfo> boards;
    for (int i = 0; boards.size() * 90 < bytes / 2; ++i)
        boards.push_back({"Competition week " + std::to_string(2020 + i / 52) + "-" + std::to_string(i % 52), 1234.5f + i,
                          i % 100 + 1});
    player.SetLeaderboardResults(std::move(boards));
    for (int i = 0; player.feuds.size() * 110 < bytes / 2; ++i)
        player.feuds.push_back(FeudData("Opponent number " + std::to_string(i), "Harbor City Wrestling", 42.0f, i % 9,
                                        i % 5, i % 3, i % 2 == 0, engine::DateTime::MinValue()));
}

void BM_SaveLongCareer(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    const auto dir = FreshDir("save");
    auto store = engine::SqlitePreferenceStore::Open(dir / "preferences.db");
    engine::Preferences::SetCurrent(store.get());
    engine::FakeCloud cloud;
    engine::Cloud::SetCurrent(&cloud);
    ConnectionState::SetConnected(false);
    AESEncryption::UseDefaults();
    double worstFrame = 0, frames = 0, saves = 0, recordBytes = 0;
    {
        engine::Scene scene;
        engine::GameObject* services = scene.CreateObject("Services");
        auto add = [&](const char* name) { return scene.CreateObject(name, services); };
        auto* players = add("PlayerDataManager")->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        add("LevelProgressionDataManager")->AddComponent<LevelProgressionDataManager>();
        add("PromotionDataManager")->AddComponent<PromotionDataManager>();
        add("ShopBoostsDataManager")->AddComponent<ShopBoostsDataManager>();
        add("DailyChallengesDataManager")->AddComponent<DailyChallengesDataManager>();
        add("CloudInit")->AddComponent<CloudInit>();
        add("AuthManager")->AddComponent<AuthManager>();
        auto* saveManager = add("SaveManager")->AddComponent<SaveManager>();
        scene.Start();
        scene.Frame(1.0f / 60.0f);
        GrowCareer(*players->playerData, static_cast<size_t>(st.range(0)) * 1024);
        {
            PlayerSaveJSONData record;
            record.SetData(*players->playerData);
            recordBytes = static_cast<double>(engine::json::ToText(record).size());
        }
        // The career was loaded from the device: its stored size is known.
        saveManager->_lastPlayerRecordSize = static_cast<size_t>(recordBytes) * 2;
        for (auto _ : st) {
            // Play between saves changes the record near its start, so the whole cipher text after
            // it changes too and the device writes every byte again.
            players->playerData->playerName = "Vera Kolt " + std::to_string(static_cast<int>(saves));
            bool answered = false;
            auto frame = [&](auto&& body) {
                auto start = Clock::now();
                body();
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                worstFrame = std::max(worstFrame, ms);
                ++frames;
            };
            frame([&] {
                saveManager->SaveData([&](bool, const std::string&) { answered = true; });
                scene.Frame(1.0f / 60.0f);
            });
            while (!answered) {
                frame([&] { scene.Frame(1.0f / 60.0f); });
                std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the rest of a 60 Hz frame
            }
            ++saves;
        }
    }
    store.reset();
    engine::Cloud::SetCurrent(nullptr, nullptr);
    engine::Preferences::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
    st.counters["record_MB"] = recordBytes / (1024.0 * 1024.0);
    st.counters["max_frame_ms"] = worstFrame;
    st.counters["frames_per_save"] = saves > 0 ? frames / saves : 0;
}
BENCHMARK(BM_SaveLongCareer)->Arg(2048)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SqliteWriteOfTheRecord(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    const auto dir = FreshDir("sqlite_floor");
    PlayerData player;
    GrowCareer(player, static_cast<size_t>(st.range(0)) * 1024);
    PlayerSaveJSONData record;
    record.SetData(player);
    AESEncryption::UseDefaults();
    const std::string json = st.range(1) == 1 ? AESEncryption::Encrypt(engine::json::ToText(record)) : engine::json::ToText(record);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "floor.db").string().c_str(), &db);
    if (st.range(1) == 2) sqlite3_exec(db, "PRAGMA page_size=65536;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE kv (key TEXT PRIMARY KEY, value BLOB);", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES ('player', ?1)", -1, &put, nullptr);
    for (auto _ : st) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(put, 1, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
    st.counters["record_MB"] = static_cast<double>(json.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SqliteWriteOfTheRecord)->Args({2048, 0})->Args({2048, 1})->Args({2048, 2})->Args({64, 0})->Args({64, 1})->Unit(benchmark::kMillisecond)->Iterations(10);

// Where a long career's save goes, part by part, each on its own: copying the live record into
// its saved form (the frame's part), its JSON text, the cipher with the hex text, the hex alone.
void BM_SavePart(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    PlayerData player;
    GrowCareer(player, 2048 * 1024);
    AESEncryption::UseDefaults();
    PlayerSaveJSONData record;
    record.SetData(player);
    const std::string json = engine::json::ToText(record);
    const std::string bytes = *engine::Cipher::FromHex(AESEncryption::Encrypt(json));
    for (auto _ : st) {
        switch (st.range(0)) {
            case 0: { PlayerSaveJSONData r; r.SetData(player); benchmark::DoNotOptimize(r); break; }
            case 1: benchmark::DoNotOptimize(engine::json::ToText(record)); break;
            case 2: benchmark::DoNotOptimize(AESEncryption::Encrypt(json)); break;
            case 3: benchmark::DoNotOptimize(engine::Cipher::ToHex(bytes)); break;
        }
    }
    static const char* names[] = {"copy to the saved form (the frame's part)", "JSON text", "cipher and hex", "hex alone"};
    st.SetLabel(names[st.range(0)]);
}
BENCHMARK(BM_SavePart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(10);

// The cloud's half of an online save of a long career: one write of the player record's tree to
// the embedded cloud, as the save service hands it over (time: until it is stored; on_frame_ms:
// the longest time the call itself took, which is what a frame pays).
void BM_EmbeddedCloudWriteLongCareer(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    const auto dir = FreshDir("cloud_write");
    engine::EmbeddedCloud cloud((dir / "cloud.db").string());
    cloud.SignInAnonymously();
    const std::string path = "Users/" + cloud.CurrentUser()->UserId + "/PlayerData";
    PlayerData player;
    GrowCareer(player, static_cast<size_t>(st.range(0)) * 1024);
    PlayerSaveJSONData record;
    record.SetData(player);
    const std::string json = engine::json::ToText(record);
    double worstCall = 0;
    for (auto _ : st) {
        auto start = Clock::now();
        auto task = cloud.WriteJson(path, json);
        worstCall = std::max(worstCall, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        while (!task.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!task.IsCompletedSuccessfully()) st.SkipWithError(task.Error().c_str());
    }
    st.counters["record_MB"] = static_cast<double>(json.size()) / (1024.0 * 1024.0);
    st.counters["on_frame_ms"] = worstCall;  // what the frame that hands the write over pays
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmbeddedCloudWriteLongCareer)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(5);

// A first start of the whole game on an empty data folder, offline, to the language screen: the
// syncs its preference file takes.
void BM_FirstStartSyncs(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    engine::FakeHttpClient http;
    http.FailWith("Could not resolve host");
    InternetConnectionManager::sharedHttpClient = &http;
    double syncs = 0;
    for (auto _ : st) {
        const auto dir = FreshDir("first_start");
        auto store = engine::SqlitePreferenceStore::Open(dir / "preferences.db");
        engine::Preferences::SetCurrent(store.get());
        {
            engine::Scene scene;
            GameConfig config;
            config.headless = true;
            config.seed = 1;
            config.dataDir = dir;
            BuildGameScene(scene, config);
            for (int i = 0; i < 300; ++i) {
                scene.Frame(GameConfig::FrameTime);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
        store->Flush();
        syncs = static_cast<double>(store->SyncCount());
        engine::Preferences::SetCurrent(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    InternetConnectionManager::sharedHttpClient = nullptr;
    st.counters["preference_syncs"] = syncs;
}
BENCHMARK(BM_FirstStartSyncs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints the table as usual, then the long career's save beside each of its floors.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double ms = run.GetAdjustedRealTime();
            if (name.rfind("BM_SaveLongCareer/2048/", 0) == 0) save = ms;
            else if (name.rfind("BM_SqliteWriteOfTheRecord/2048/0/", 0) == 0) plain = ms;
            else if (name.rfind("BM_SqliteWriteOfTheRecord/2048/1/", 0) == 0) enciphered = ms;
            else if (name.rfind("BM_SqliteWriteOfTheRecord/2048/2/", 0) == 0) largePages = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (save <= 0) return;
        if (plain > 0)
            std::printf("save of the long career: %.2f x one SQLite write of its JSON text (goal within 2)\n", save / plain);
        if (enciphered > 0)
            std::printf("save of the long career: %.2f x one SQLite write of the enciphered text it stores\n",
                        save / enciphered);
        if (largePages > 0)
            std::printf("save of the long career: %.2f x one SQLite write of its JSON text in the store's 64 KiB pages\n",
                        save / largePages);
    }
    double save = 0, plain = 0, enciphered = 0, largePages = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
