/*
 * Walks through a table of eight steps, each pairing a document name with its messages and a
 * function that parses the text and delivers the record. LoadDeveloperData starts the walk;
 * StepHandler asks RunStep for the next entry, and ReadStep fetches the text and answers back into
 * StepHandler until a step fails or the table ends. Steps are refused until OnCloudInitialized has
 * run, even those that read the local mirror. The single-step loaders enter at RunStep, so they
 * send no progress.
 */
#include "persistence/DeveloperDatabaseManager.h"

#include "data/AdsDeveloperJSONData.h"
#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/DailyChallengeDeveloperJSONData.h"
#include "data/IncidentDataManager.h"
#include "data/IncidentDeveloperJSONData.h"
#include "data/JsonFields.h"
#include "data/LeaderboardDeveloperJSONData.h"
#include "data/LevelProgressionDataManager.h"
#include "data/LevelProgressionJSONData.h"
#include "data/MinigamesDataManager.h"
#include "data/MinigamesJSONData.h"
#include "data/PromotionDataManager.h"
#include "data/PromotionsDeveloperJSONData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/ICloudDatabase.h"
#include "persistence/CloudInit.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordLinks.h"
#include "shell/ads/AdsManager.h"

#ifdef TOLVARO_DEBUG_BUILD
#include "persistence/CannedUserInfo.h"
#endif

namespace {

// Parses a document into its record and hands it on; false when the text is not the record.
template <class R>
bool Hand(const std::string& text, const char* name, const std::function<bool(const R&)>& take) {
    // Parsing comes first, so text that does not make a valid record never reaches take and the
    // catalogue keeps its data.
    std::optional<R> record = JsonFields::FromText<R>(text, name);
    if (!record) return false;
    return take(*record);
}

// Logs only; the callers still return true, so a scene lacking one catalogue does not stop the
// documents after it.
void NoTaker(const char* name) {
    engine::Log::Info(std::string("[Designer data] no catalogue takes \"") + name + "\" in this scene");
}

// One row of the table. apply is a plain function pointer, so its lambdas can capture nothing and
// reach their taker through a static.
struct Step {
    const char* document;
    const char* loaded;
    const char* failed;
    bool (*apply)(const std::string& text);
};

// The row order is a contract: the single-step loaders in the header pass fixed numbers, 0 for
// level progression up to 7 for the leaderboard. Moving, adding or removing a row means changing
// those numbers, and StepCount when the length changes.
const std::array<Step, DeveloperDatabaseManager::StepCount>& Steps() {
    using D = DeveloperDatabaseManager;
    static const std::array<Step, D::StepCount> steps = {{
        {D::LEVEL_PROGRESSION_DATA_PATH, "Level progression data loaded", "Level progression data load failed",
         [](const std::string& text) {
             return Hand<LevelProgressionJSONData>(text, D::LEVEL_PROGRESSION_DATA_PATH, [](const auto& r) {
                 if (LevelProgressionDataManager::instance) LevelProgressionDataManager::instance->GetLoadedData(r);
                 else NoTaker(D::LEVEL_PROGRESSION_DATA_PATH);
                 return true;
             });
         }},
        {D::MINIGAME_DATA_PATH, "Minigames data loaded", "Minigames data load failed",
         [](const std::string& text) {
             return Hand<MinigamesJSONData>(text, D::MINIGAME_DATA_PATH, [](const auto& r) {
                 if (MinigamesDataManager::instance) MinigamesDataManager::instance->GetLoadedData(r);
                 else NoTaker(D::MINIGAME_DATA_PATH);
                 return true;
             });
         }},
        {D::DAILY_CHALLENGES_DATA_PATH, "Daily challenges data loaded", "Daily challenges data load failed",
         [](const std::string& text) {
             return Hand<DailyChallengeDeveloperJSONData>(text, D::DAILY_CHALLENGES_DATA_PATH, [](const auto& r) {
                 if (SaveRecordLinks::dailyChallengesDeveloperData) SaveRecordLinks::dailyChallengesDeveloperData(r);
                 else NoTaker(D::DAILY_CHALLENGES_DATA_PATH);
                 return true;
             });
         }},
        {D::PROMOTIONS_DATA_PATH, "Promotions developer data loaded", "Promotions developer data load failed",
         [](const std::string& text) {
             return Hand<PromotionsDeveloperJSONData>(text, D::PROMOTIONS_DATA_PATH, [](const auto& r) {
                 if (PromotionDataManager::instance) PromotionDataManager::instance->LoadPromotionsDeveloperData(r);
                 else NoTaker(D::PROMOTIONS_DATA_PATH);
                 return true;
             });
         }},
        {D::BOOSTS_STORE_DATA_PATH, "Boosts store developer data loaded", "Boosts store developer data load failed",
         [](const std::string& text) {
             return Hand<BoostsStoreDeveloperJSONData>(text, D::BOOSTS_STORE_DATA_PATH, [](const auto& r) {
                 if (SaveRecordLinks::boostsStoreDeveloperData) SaveRecordLinks::boostsStoreDeveloperData(r);
                 else NoTaker(D::BOOSTS_STORE_DATA_PATH);
                 return true;
             });
         }},
        {D::HOME_AD_REWARD_DATA_PATH, "Ad Reward developer data loaded", "Ad Reward developer data load failed",
         [](const std::string& text) {
             return Hand<AdsDeveloperJSONData>(text, D::HOME_AD_REWARD_DATA_PATH, [](const auto& r) {
                 if (AdsManager::instance) AdsManager::instance->GetDeveloperData(r);
                 else NoTaker(D::HOME_AD_REWARD_DATA_PATH);
                 return true;
             });
         }},
        {D::INCIDENT_DATA_PATH, "Incident developer data loaded", "Incident developer data load failed",
         [](const std::string& text) {
             return Hand<IncidentDeveloperJSONData>(text, D::INCIDENT_DATA_PATH, [](const auto& r) {
                 if (IncidentDataManager::instance) IncidentDataManager::instance->GetDeveloperData(r);
                 else NoTaker(D::INCIDENT_DATA_PATH);
                 return true;
             });
         }},
        {D::LEADERBOARD_DATA_PATH, "Leaderboard developer data loaded", "Leaderboard developer data load failed",
         [](const std::string& text) {
             return Hand<LeaderboardDeveloperJSONData>(text, D::LEADERBOARD_DATA_PATH, [](const auto& r) {
                 // Tested first because this step, unlike the other seven, passes on its taker's
                 // own answer; without a taker it counts as done.
                 if (!InternetConnectionManager::instance) {
                     NoTaker(D::LEADERBOARD_DATA_PATH);
                     return true;
                 }
                 // A publish date that cannot be read fails the step; the earlier date stays.
                 return InternetConnectionManager::instance->SetPublishCompetitionDate(r);
             });
         }},
    }};
    return steps;
}

}  // namespace

// One run of LoadDeveloperData: its own step count and caller, so a second load started while
// one runs cannot advance or answer the first.
struct DeveloperDatabaseManager::Load {
    int stepIndex = 0;
    Callback callback;
};

const std::array<const char*, DeveloperDatabaseManager::StepCount>& DeveloperDatabaseManager::DocumentNames() {
    static const std::array<const char*, StepCount> names = [] {
        std::array<const char*, StepCount> n{};
        // Names are copied from the table, so this list and the load order cannot drift apart.
        for (int i = 0; i < StepCount; ++i) n[i] = Steps()[i].document;
        return n;
    }();
    return names;
}

void DeveloperDatabaseManager::Awake() {
    // A duplicate leaves here, before its own switch could turn the canned save on.
    if (!engine::ClaimInstance(instance, this, "Multiple DeveloperDatabaseManager!")) return;
#ifdef TOLVARO_DEBUG_BUILD
    if (_useSpecialUserInfo) CannedUserInfo::SetEnabled(true);
#endif
}

void DeveloperDatabaseManager::Start() {
    if (instance != this) return;
    // The save service reads the cloud copy of the player only on the road this start takes.
    if (SaveManager::instance && !SaveManager::instance->useCloudLoad)
        SaveManager::instance->useCloudLoad = [] { return !instance || instance->useCloudLoad; };
    if (!CloudInit::instance) return;
    _cloudListener = CloudInit::instance->initialized.AddListener([this](bool ok) { OnCloudInitialized(ok); });
    // The report may have come before this listener existed, so its outcome is fetched here.
    if (CloudInit::instance->hasReported()) OnCloudInitialized(CloudInit::instance->_isInitialized);
}

void DeveloperDatabaseManager::OnDestroy() {
    // The listener captured this component and must not outlive it; an id of 0 means there is
    // nothing to remove.
    if (CloudInit::instance && _cloudListener) CloudInit::instance->initialized.RemoveListener(_cloudListener);
    engine::ReleaseInstance(instance, this);
}

void DeveloperDatabaseManager::OnCloudInitialized(bool) {
    if (_isInitialized) return;
    // This may be null; cloud steps then fail with their own text, while steps from the local
    // mirror can still succeed.
    _database = engine::Cloud::database();
    if (_database) _database->SetPersistenceEnabled(false);
    _isInitialized = true;
}

void DeveloperDatabaseManager::LoadDeveloperData(Callback callback) {
    engine::Log::Info("LoadDeveloperData");
    // Shared because the routines of a load can outlive this call; the callback of each pending
    // step keeps the load alive.
    auto load = std::make_shared<Load>();
    // An empty std::function throws when called, so a missing callback becomes one that does
    // nothing.
    load->callback = callback ? std::move(callback) : [](bool, const std::string&) {};
    _loadStepIndex = 0;
    _loadCallback = load->callback;
    // Enters as if a step before the first had succeeded, which sends progress 0 and starts step
    // 0.
    StepHandler(load, true, LoadStarted);
}

void DeveloperDatabaseManager::StepHandler(std::shared_ptr<Load> load, bool success, const std::string& message) {
    if (!success) {
        load->callback(false, message);
        return;
    }
    if (load->stepIndex == StepCount) {
        loadProgress.Invoke(1.0f);
        load->callback(true, LoadSuccess);
        return;
    }
    // With two steps done this sends 2 / 8 = 0.25; the index then becomes 3 and RunStep gets key
    // 2. Without the casts the integer division would give 0 for each step.
    loadProgress.Invoke(static_cast<float>(load->stepIndex) / static_cast<float>(StepCount));
    ++load->stepIndex;
    _loadStepIndex = load->stepIndex;
    engine::Log::Debug("_loadStepIndex " + std::to_string(load->stepIndex) + " _loadSteps.Count " +
                       std::to_string(StepCount));
    RunStep(load->stepIndex - 1,
            [this, load](bool ok, const std::string& text) { StepHandler(load, ok, text); });
}

void DeveloperDatabaseManager::RunStep(int key, Callback callback) {
    if (!callback) callback = [](bool, const std::string&) {};
    // Refusals answer inside this call, before a routine starts.
    if (!_isInitialized || key < 0 || key >= StepCount) {
        callback(false, OperationFailed);
        return;
    }
    // useCloudLoad is copied per step, so a change during a load takes effect from the next step
    // on.
    StartRoutine(ReadStep(this, key, useCloudLoad, std::move(callback)));
}

engine::Routine DeveloperDatabaseManager::ReadStep(DeveloperDatabaseManager* self, int key, bool fromCloud,
                                                   Callback callback) {
    // Refers into the static table, so it stays valid while the routine is suspended.
    const Step& step = Steps()[key];
    // Stays empty when no document arrives, which the last test turns into the step's failure.
    std::optional<std::string> text;
    if (fromCloud) {
        const std::string path = std::string(DEVELOPER_PATH) + step.document;
        engine::Log::Debug("[Designer data] reading " + path + " from the cloud");
        if (self->_database) {
            engine::Task<engine::DataSnapshot> task = self->_database->Read(path);
            co_await engine::DoneOrTimeout(task, self->_timeoutTime);
            // A read that succeeds but finds nothing logs no warning and only leaves text empty.
            // IsDone is tested before Error is used, so a read still running is reported as late
            // and not as failed.
            if (task.IsCompletedSuccessfully() && task.Result().Exists()) text = task.Result().GetRawJsonValue();
            else if (!task.IsDone()) engine::Log::Warning("[Designer data] " + path + " did not arrive in time: this start goes on without it");
            else if (!task.IsCompletedSuccessfully()) engine::Log::Warning("[Designer data] " + path + ": " + task.Error());
        }
    } else {
        engine::Task<std::string> task =
            engine::Resources::LoadTextAsync(std::string(RESOURCE_DEVELOPER_PATH) + step.document);
        co_await engine::DoneOrTimeout(task, self->_timeoutTime);
        if (task.IsCompletedSuccessfully()) text = task.Result();
    }
    // One failure text covers a missing document, text that does not parse and a record its taker
    // refused. The callback comes last because it may start the next step.
    if (!text || !step.apply(*text)) callback(false, step.failed);
    else callback(true, step.loaded);
}
