#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class ICloudDatabase;
}

// Loads the eight designer documents one after the other, in a fixed order, from the cloud
// ("Developer/<name>") or from the local mirror (LocalDeveloperDatabase/<name>), parses each into
// its record and hands it to the catalogue that owns it. The first step that fails ends the load
// with that step's message; later documents are not read, and a catalogue whose document failed
// keeps what it had. Nothing here touches the connection state.
class DeveloperDatabaseManager : public engine::Component {
public:
    using Callback = std::function<void(bool success, const std::string& message)>;
    static inline DeveloperDatabaseManager* instance = nullptr;

    static constexpr const char* DEVELOPER_PATH = "Developer/";
    static constexpr const char* RESOURCE_DEVELOPER_PATH = "LocalDeveloperDatabase/";
    static constexpr const char* LEVEL_PROGRESSION_DATA_PATH = "Level Progression";
    static constexpr const char* MINIGAME_DATA_PATH = "Minigames";
    static constexpr const char* DAILY_CHALLENGES_DATA_PATH = "Daily Challenges";
    static constexpr const char* PROMOTIONS_DATA_PATH = "Promotions";
    static constexpr const char* BOOSTS_STORE_DATA_PATH = "Boosts Store";
    static constexpr const char* HOME_AD_REWARD_DATA_PATH = "Ad Reward";
    static constexpr const char* INCIDENT_DATA_PATH = "Incident";
    static constexpr const char* LEADERBOARD_DATA_PATH = "Leaderboard";
    static constexpr int StepCount = 8;
    // The documents in load order.
    static const std::array<const char*, StepCount>& DocumentNames();

    static constexpr const char* OperationFailed = "Operation Failed";
    static constexpr const char* LoadSuccess = "Developer data load success";
    static constexpr const char* LoadStarted = "Developer Data Loading Started!";

    // Progress of the load, 0 to 1: before each step (steps done / 8) and 1 before success.
    engine::Event<float> loadProgress;
    // Read from the cloud when true, from the local mirror when false (set before each load).
    bool useCloudLoad = true;
    // Developer switch of the canned developer save (honoured in debug builds only).
    bool _useSpecialUserInfo = false;
    float _timeoutTime = 60.0f;
    bool _isInitialized = false;
    engine::ICloudDatabase* _database = nullptr;
    int _loadStepIndex = 0;
    Callback _loadCallback;

    void LoadDeveloperData(Callback callback);

    void LoadLevelProgressionData(Callback callback) { RunStep(0, std::move(callback)); }
    void LoadMinigamesData(Callback callback) { RunStep(1, std::move(callback)); }
    void LoadDailyChallengesData(Callback callback) { RunStep(2, std::move(callback)); }
    void LoadPromotionsData(Callback callback) { RunStep(3, std::move(callback)); }
    void LoadBoostsStoreData(Callback callback) { RunStep(4, std::move(callback)); }
    void LoadAdRewardData(Callback callback) { RunStep(5, std::move(callback)); }
    void LoadIncidentData(Callback callback) { RunStep(6, std::move(callback)); }
    void LoadLeaderboardData(Callback callback) { RunStep(7, std::move(callback)); }

    // What the cloud start-up report does: take the database, turn its local cache off, and
    // let the steps run (whatever the report said).
    void OnCloudInitialized(bool success);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Load;
    void RunStep(int key, Callback callback);
    void StepHandler(std::shared_ptr<Load> load, bool success, const std::string& message);
    static engine::Routine ReadStep(DeveloperDatabaseManager* self, int key, bool fromCloud, Callback callback);

    engine::ListenerId _cloudListener = 0;
};
