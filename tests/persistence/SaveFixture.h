/*
 * Gives a save test its own small world and a hand-driven clock. SetUp puts the process-wide
 * services in place first (preferences, cloud, clock, connection state, record links, cipher
 * settings), then builds a scene whose components are reached through raw pointers. A test passes
 * an Answer's callback to an operation and runs frames until the answer comes, because cloud work
 * moves on with the ticks of the fake cloud. StartCloud runs the one frame that leaves the save
 * and account services initialized, so tests that load or reach the cloud call it first.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/FakeCloud.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/AESEncryption.h"
#include "persistence/AuthManager.h"
#include "persistence/CloudInit.h"
#include "persistence/ConnectionState.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordLinks.h"

// One answer of a save, load or account operation.
struct Answer {
    bool called = false;
    int calls = 0;
    bool ok = false;
    std::string message;
    // The callback holds a pointer to this Answer, so the Answer must stay alive and in place
    // while the operation is pending. A second call overwrites ok and message and shows up in
    // calls.
    auto Callback() {
        return [this](bool success, const std::string& text) {
            called = true;
            ++calls;
            ok = success;
            message = text;
        };
    }
};

// A plain scene with the game-data and saving services, a small world of three promotions, the
// fake cloud as the backend (signed in as "player-1"), an in-memory preference store and a still
// device clock.
class SaveFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    // The globals are set before BuildScene because that ends in scene->Start(), where components
    // may already look for them.
    void SetUp() override {
        engine::Log::SetPrinting(false);
        engine::Preferences::SetCurrent(&prefs);
        engine::Cloud::SetCurrent(&cloud);
        clockScope.emplace(clock);
        ConnectionState::SetConnected(false);
        SaveRecordLinks::Clear();
        AESEncryption::UseDefaults();
        cloud.SetCurrentUser(engine::CloudUser{"player-1", true, ""});
        BuildScene();
    }
    // The scene goes first, while the store, cloud and clock its components may use are still
    // installed. Only then are the globals taken away.
    void TearDown() override {
        scene.reset();
        SaveRecordLinks::Clear();
        ConnectionState::SetConnected(false);
        clockScope.reset();
        engine::Cloud::SetCurrent(nullptr, nullptr);
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }

    // Can be called again within a test: the scene and the raw pointers are replaced, while prefs
    // and cloud keep what they hold.
    void BuildScene() {
        scene = std::make_unique<engine::Scene>();
        engine::GameObject* services = scene->CreateObject("Services");
        auto add = [&](const char* name) { return scene->CreateObject(name, services); };
        players = add("PlayerDataManager")->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        players->_resetData->playerName = "Rookie";
        players->_resetData->money(100);
        add("LevelProgressionDataManager")->AddComponent<LevelProgressionDataManager>();
        promotions = add("PromotionDataManager")->AddComponent<PromotionDataManager>();
        shop = add("ShopBoostsDataManager")->AddComponent<ShopBoostsDataManager>();
        challenges = add("DailyChallengesDataManager")->AddComponent<DailyChallengesDataManager>();
        cloudInit = add("CloudInit")->AddComponent<CloudInit>();
        auth = add("AuthManager")->AddComponent<AuthManager>();
        saves = add("SaveManager")->AddComponent<SaveManager>();
        promotions->_allPromotionData = {MakePromotion("Harbor City Wrestling", {"Vance Corder", "Milo Strand"}, true),
                                         MakePromotion("Northgate Pro", {"Ada Kestrel", "Bruno Vale"}, true),
                                         MakePromotion("Ironvale Grapple", {"Rex Dunmore"}, false)};
        // The progress values used in the tests (2, 3 and 4) stay below this target.
        for (auto* c : challenges->All()) c->challengeQuantity = 5;
        scene->Start();
    }

    // The title name is derived: "Northgate Pro" gets "Northgate Pro Crown".
    static std::shared_ptr<PromotionData> MakePromotion(const std::string& name, std::vector<std::string> roster,
                                                        bool unlocked) {
        auto p = std::make_shared<PromotionData>();
        p->promotionName = name;
        p->isUnlocked = unlocked;
        p->midTitleName = name + " Crown";
        p->promoterHappiness = 100;
        for (const auto& wrestler : roster) {
            auto entry = std::make_shared<PromotionData::PromotionWrestlerData>();
            entry->wrestlerData = std::make_shared<WrestlerData>();
            entry->wrestlerData->wrestlerName = wrestler;
            p->roster.push_back(entry);
        }
        return p;
    }

    std::shared_ptr<PromotionData> Promotion(const std::string& name) const {
        return promotions->GetPromotionWithName(name);
    }
    PlayerData& player() { return *players->playerData; }

    // One frame of game time: the cloud's clock first, as in the game.
    void Frame(float dt = Dt) {
        cloud.Tick(dt);
        scene->Frame(dt);
    }
    void Frames(int n, float dt = Dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Frames until the answer came (or the limit of game time passed).
    void RunUntil(const Answer& answer, float seconds = 200.0f) {
        // An answer given inside the call itself runs no frame. The default of 200 s leaves room
        // for three waits of 60 s in a row. Reaching the limit is not reported here, so callers
        // check called.
        for (float t = 0; !answer.called && t < seconds; t += Dt) Frame();
    }
    // Starts the scene's cloud: the first frame runs the dependency check.
    void StartCloud() {
        Frame();
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
        ASSERT_TRUE(saves->_isInitialized);
        ASSERT_TRUE(auth->_isInitialized);
    }

    engine::MemoryPreferenceStore prefs;
    engine::FakeCloud cloud;
    engine::FakeClock clock{engine::DateTime(2026, 3, 14, 10, 0, 0, engine::DateTimeKind::Utc)};
    // Optional so that the clock override can begin in SetUp and end in TearDown, inside the
    // lifetime of clock.
    std::optional<engine::ScopedClock> clockScope;
    std::unique_ptr<engine::Scene> scene;
    PlayerDataManager* players = nullptr;
    PromotionDataManager* promotions = nullptr;
    ShopBoostsDataManager* shop = nullptr;
    DailyChallengesDataManager* challenges = nullptr;
    CloudInit* cloudInit = nullptr;
    AuthManager* auth = nullptr;
    SaveManager* saves = nullptr;
};
