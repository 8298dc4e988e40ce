#include "persistence/SaveManager.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "data/PlayerDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "persistence/AESEncryption.h"
#include "persistence/AccountTransfer.h"
#include "persistence/AuthManager.h"
#include "persistence/BoostsStoreSaveJSONData.h"
#include "persistence/CloudInit.h"
#include "persistence/CloudNotice.h"
#include "engine/cloud/Cloud.h"
#include "persistence/ConnectionState.h"
#include "persistence/DailyChallengeJSONData.h"
#include "persistence/PlayerSaveJSONData.h"
#include "persistence/PlayerShowJSONData.h"
#include "persistence/PromotionSaveJSONData.h"
#include "persistence/ResetSaveJSONData.h"
#include "persistence/SaveRecordLinks.h"
#include "persistence/ScheduleSaveJSONData.h"
#include "persistence/CannedUserInfo.h"
#include "persistence/WeeklyBoards.h"

using Callback = SaveManager::Callback;

namespace {

constexpr const char* PlayerRecord = "PlayerData";
constexpr const char* ScheduleRecord = "PlayerSchedule";
constexpr const char* PromotionRecord = "PromotionData";

engine::PreferenceStore& Store() { return engine::Preferences::current(); }

// Path form "/PlayerData" -> record name "PlayerData".
std::string RecordName(std::string_view recordPath) {
    return std::string(recordPath.substr(recordPath.starts_with('/') ? 1 : 0));
}

std::optional<PlayerData*> LivePlayer() {
    if (!PlayerDataManager::instance || !PlayerDataManager::instance->playerData) return std::nullopt;
    return PlayerDataManager::instance->playerData.get();
}

// Keeps an unreadable stored copy aside, so the next save cannot destroy what a repair could
// still recover.
void KeepAside(std::string_view record, const std::string& raw) {
    if (raw.empty()) return;
    Store().SetString(SaveManager::BackupKey(record), raw);
    engine::Log::Warning("[Save] the stored " + std::string(record) + " cannot be read; it is kept under " +
                         SaveManager::BackupKey(record) + " and counts as missing");
}

template <class R>
std::optional<R> Parse(std::string_view record, const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    auto parsed = engine::json::FromText<R>(*json);
    if (!parsed) engine::Log::Warning("[Save] the copy of " + std::string(record) + " is not a readable record");
    return parsed;
}

// Reads a plain local record: its JSON text, or none (an unreadable one kept aside).
template <class R>
std::optional<std::string> ReadLocalPlain(std::string_view record) {
    std::string key = SaveManager::LocalKey(record);
    if (!Store().HasKey(key)) return std::nullopt;
    std::string text = Store().GetString(key);
    if (!engine::json::FromText<R>(text)) {
        KeepAside(record, text.empty() ? std::string("(not text)") : text);
        return std::nullopt;
    }
    return text;
}

struct CloudRead {
    enum class Outcome { Present, Absent, TimedOut, Faulted, Skipped } outcome = Outcome::Skipped;
    std::string json;
    std::string error;
};

float Timeout(const SaveManager* self) { return self->_timeoutTime; }

void MarkOffline() { ConnectionState::SetConnected(false); }

// Logs what a cloud read of another record found when it found nothing.
void LogMissing(const CloudRead& read) {
    switch (read.outcome) {
        case CloudRead::Outcome::Absent: engine::Log::Info(SaveManager::DataMissing); break;
        case CloudRead::Outcome::TimedOut: engine::Log::Info(SaveManager::LoadTimeout); break;
        case CloudRead::Outcome::Faulted: engine::Log::Warning("[Save] cloud read failed: " + read.error); break;
        case CloudRead::Outcome::Skipped: engine::Log::Info("[Save] no signed-in cloud user; the cloud copy is not read"); break;
        default: break;
    }
}

// What a cloud read came to, once the routine stopped waiting for it (each routine waits with
// its own timer, adding each frame's time until the task is done or the time limit is reached).
CloudRead FinishRead(const engine::Task<engine::DataSnapshot>& task) {
    CloudRead r;
    if (!task.IsDone()) {
        r.outcome = CloudRead::Outcome::TimedOut;
        MarkOffline();
    } else if (!task.IsCompletedSuccessfully()) {
        r.outcome = CloudRead::Outcome::Faulted;
        r.error = task.IsCanceled() ? std::string("canceled") : engine::CloudError::InnermostMessage(task.Error(), 2);
    } else if (task.Result().Exists()) {
        r.outcome = CloudRead::Outcome::Present;
        r.json = task.Result().GetRawJsonValue();
    } else {
        r.outcome = CloudRead::Outcome::Absent;
    }
    return r;
}

// The outcome of a cloud write: none on success, else the callback's message. A write the cloud
// did not take is logged with its reason; the device's copy keeps its flag up and goes again
// when the connection check next finds the cloud, or with the next save.
std::optional<std::string> FinishWrite(const engine::Task<void>& task, std::string_view path) {
    std::optional<std::string> error;
    if (!task.IsDone()) {
        MarkOffline();
        error = std::string(SaveManager::SaveTimeout);
    } else if (task.IsCompletedSuccessfully()) {
        return std::nullopt;
    } else {
        error = task.IsCanceled() ? std::string("canceled") : engine::CloudError::InnermostMessage(task.Error(), 2);
    }
    // The path names the account: only its record part goes into the log.
    const std::string_view record = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    engine::Log::Warning("[Save] the cloud did not take " + std::string(record) + " (" + *error +
                         "); the device keeps it and sends it again later");
    CloudNotice::Raise();
    return error;
}

// A save that stays on the device only, while the run has a cloud server it cannot reach.
void StayedOnDevice() {
    if (!ConnectionState::connected()) CloudNotice::Raise();
}

// --- local copies -------------------------------------------------------------------------------

// One record's copy as it goes to the device: the JSON text and the value stored for it (the
// player record's cipher text, the others' JSON itself), shared with the store, never copied.
struct LocalCopy {
    std::string record;
    std::string json;
    bool enciphered = false;
    engine::PreferenceStore::SharedValue stored;

    static LocalCopy Plain(std::string record, std::string json) {
        LocalCopy c{std::move(record), std::move(json), false, {}};
        c.stored = std::make_shared<const engine::PreferenceValue>(c.json);
        return c;
    }
    static LocalCopy Enciphered(std::string record, std::string json) {
        LocalCopy c{std::move(record), std::move(json), true, {}};
        c.stored = std::make_shared<const engine::PreferenceValue>(AESEncryption::Encrypt(c.json));
        return c;
    }
    size_t StoredSize() const { return std::get<std::string>(*stored).size(); }
    std::string StoreKey() const {
        return enciphered ? AESEncryption::Encrypt(SaveManager::LocalKey(record)) : SaveManager::LocalKey(record);
    }
};

// Writes the copies, each with its flag at 1 (the cloud does not have it yet), as one change with
// one sync: killed at any moment, the device holds every old copy or every new one.
engine::Task<void> StoreLocally(const std::vector<const LocalCopy*>& copies) {
    engine::PreferenceBatch batch(Store());
    for (const LocalCopy* c : copies) {
        Store().SetInt(SaveManager::FlagKey(c->record), 1);
        Store().SetShared(c->StoreKey(), c->stored);
    }
    return batch.Commit();
}

// Whether a batch reached the device; logs when not.
bool ReachedDevice(const engine::Task<void>& stored, std::string_view record) {
    if (stored.IsCompletedSuccessfully()) return true;
    engine::Log::Error("[Save] " + std::string(record) + " could not be stored on this device (" + stored.Error() +
                       "); the save failed");
    return false;
}

// The cloud took these copies: each flag goes to 0 where the device still holds that very copy,
// so a flag at 0 always means the cloud has what the device has.
void MarkInCloud(const std::vector<const LocalCopy*>& copies) {
    engine::PreferenceBatch batch(Store());
    for (const LocalCopy* c : copies)
        if (Store().Holds(c->StoreKey(), c->stored)) Store().SetInt(SaveManager::FlagKey(c->record), 0);
}

// A save that did not reach the device is no success, whatever the cloud got.
void AnswerSaved(const Callback& callback, bool onDevice) {
    if (onDevice) callback(true, SaveManager::DataSaved);
    else callback(false, SaveManager::OperationFailed);
}

// --- one plain record ---------------------------------------------------------------------------

using BuildJson = std::function<std::optional<std::string>()>;
// Applies what a load found (none: not found) and answers the callback's pair.
using ApplyJson = std::function<std::pair<bool, std::string>(const std::optional<std::string>& json)>;
using CheckJson = std::function<bool(const std::string& json)>;

engine::Routine SaveOneRoutine(SaveManager* self, std::string recordPath, BuildJson build, Callback callback) {
    const std::string record = RecordName(recordPath);
    auto json = build();
    if (!json) {
        callback(false, SaveManager::OperationFailed);
        co_return;
    }
    const LocalCopy local = LocalCopy::Plain(record, *json);
    engine::Task<void> stored = StoreLocally({&local});
    co_await stored;
    const bool onDevice = ReachedDevice(stored, record);
    auto path = SaveManager::UserPath(recordPath);
    if (!ConnectionState::connected() || !self->_database || !path) {
        StayedOnDevice();
        AnswerSaved(callback, onDevice);
        co_return;
    }
    auto again = build();
    const LocalCopy sent = LocalCopy::Plain(record, again ? *again : *json);
    auto task = self->_database->WriteJson(*path, sent.json);
    co_await engine::DoneOrTimeout(task, Timeout(self));
    if (auto error = FinishWrite(task, *path)) {
        callback(false, *error);
        co_return;
    }
    if (onDevice) MarkInCloud({&sent});
    AnswerSaved(callback, onDevice);
}

engine::Routine LoadOneRoutine(SaveManager* self, std::string recordPath, CheckJson readable, ApplyJson apply,
                               Callback callback) {
    const std::string record = RecordName(recordPath);
    std::optional<std::string> found;
    bool special = CannedUserInfo::Enabled();
    if (special) {
        found = CannedUserInfo::Member(record);
    } else {
        std::string key = SaveManager::LocalKey(record);
        if (Store().HasKey(key)) {
            std::string text = Store().GetString(key);
            if (readable(text)) found = text;
            else KeepAside(record, text.empty() ? std::string("(not text)") : text);
        }
        if (!found) {
            auto path = SaveManager::UserPath(recordPath);
            CloudRead read;
            if (self->_database && path) {
                auto task = self->_database->Read(*path);
                co_await engine::DoneOrTimeout(task, Timeout(self));
                read = FinishRead(task);
            }
            if (read.outcome == CloudRead::Outcome::Present && readable(read.json)) found = read.json;
            else if (read.outcome == CloudRead::Outcome::Present)
                engine::Log::Warning("[Save] the cloud copy of " + record + " is not a readable record");
            else LogMissing(read);
        }
    }
    auto [ok, message] = apply(found);
    callback(ok, message);
}

template <class R>
CheckJson Readable() {
    return [](const std::string& json) { return engine::json::FromText<R>(json).has_value(); };
}

// --- the player ---------------------------------------------------------------------------------

struct PlayerDocs {
    LocalCopy player, schedule, promotions;
    std::vector<const LocalCopy*> All() const { return {&player, &schedule, &promotions}; }
};

// The three records of a career, built from the live state on the main thread.
struct PlayerRecords {
    PlayerSaveJSONData player;
    ScheduleSaveJSONData schedule;
    PromotionSaveJSONData promotions;
};

PlayerRecords BuildPlayerRecords(PlayerData& player) {
    PlayerRecords r;
    r.player.SetData(player);
    r.schedule.SetSchedule(player);
    r.promotions.SetData();
    return r;
}

PlayerDocs WritePlayerDocs(const PlayerRecords& r) {
    return {LocalCopy::Enciphered(PlayerRecord, engine::json::ToText(r.player)),
            LocalCopy::Plain(ScheduleRecord, engine::json::ToText(r.schedule)),
            LocalCopy::Plain(PromotionRecord, engine::json::ToText(r.promotions))};
}

// Past this size of the stored player record, its text and cipher text are made off the frame.
constexpr size_t LargeRecord = 128 * 1024;

// Turns the records into their stored texts: at once for a small career, on a thread of its own
// for a long one, so no frame waits for it.
using SharedDocs = std::shared_ptr<const PlayerDocs>;
engine::Task<SharedDocs> WritePlayerDocsFor(SaveManager* self, PlayerRecords records) {
    if (self->_lastPlayerRecordSize < LargeRecord)
        return engine::Task<SharedDocs>::FromResult(std::make_shared<const PlayerDocs>(WritePlayerDocs(records)));
    engine::TaskSource<SharedDocs> source;
    // The thread reads only its own copy of the records and the cipher settings, which stay the
    // same for the whole run.
    std::thread([source, records = std::move(records)]() mutable {
        // Below the frame's thread in priority (on Linux a thread's own, passed on to the threads
        // it starts), so no frame waits for a core while the save runs.
        setpriority(PRIO_PROCESS, 0, 5);
        source.SetResult(std::make_shared<const PlayerDocs>(WritePlayerDocs(records)));
    }).detach();
    return source.GetTask();
}

engine::DateTime TimeOf(const std::optional<PlayerSaveJSONData>& copy) {
    if (!copy) return engine::DateTime::MinValue();
    return copy->SavedTime().value_or(engine::DateTime::MinValue());
}

engine::Routine SaveDataRoutine(SaveManager* self, Callback callback) {
    auto player = LivePlayer();
    if (!player) {
        engine::Log::Warning("[Save] there is no live player record to save");
        callback(false, SaveManager::OperationFailed);
        co_return;
    }
    self->_careerInPlay = true;
    engine::Task<SharedDocs> written = WritePlayerDocsFor(self, BuildPlayerRecords(**player));
    co_await written;
    const SharedDocs shared = written.Result();
    const PlayerDocs& docs = *shared;
    self->_lastPlayerRecordSize = docs.player.StoredSize();
    // The three records and their flags are one change.
    engine::Task<void> stored = StoreLocally(docs.All());
    co_await stored;
    const bool onDevice = ReachedDevice(stored, PlayerRecord);

    auto playerPath = SaveManager::UserPath(SaveManager::USERS_PLAYER_DATA_PATH);
    auto schedulePath = SaveManager::UserPath(SaveManager::USERS_SCHEDULE_PATH);
    auto promotionPath = SaveManager::UserPath(SaveManager::USERS_PROMOTION_DATA_PATH);
    if (!ConnectionState::connected() || !self->_database || !playerPath || !schedulePath || !promotionPath) {
        StayedOnDevice();
        AnswerSaved(callback, onDevice);
        co_return;
    }

    if (!self->CloudPlayerVerified()) {
        // Never put this career over a newer one in the cloud.
        auto task = self->_database->Read(*playerPath);
        co_await engine::DoneOrTimeout(task, Timeout(self));
        CloudRead read = FinishRead(task);
        if (read.outcome == CloudRead::Outcome::TimedOut || read.outcome == CloudRead::Outcome::Faulted) {
            engine::Log::Warning("[Save] the cloud's copy of the career could not be checked (" +
                                 (read.error.empty() ? std::string(SaveManager::SaveTimeout) : read.error) +
                                 "); the device keeps the career and sends it later");
            CloudNotice::Raise();
            callback(false, read.outcome == CloudRead::Outcome::TimedOut ? std::string(SaveManager::SaveTimeout) : read.error);
            co_return;
        }
        if (read.outcome == CloudRead::Outcome::Present) {
            auto server = PlayerSaveJSONData::Unsound(read.json)
                              ? std::nullopt
                              : engine::json::FromText<PlayerSaveJSONData>(read.json);
            if (!server) KeepAside("Cloud/PlayerData", read.json);
            const bool otherCareer = SaveManager::UserPath("").value_or("") != self->_loadedUserPath;
            if (server && (otherCareer || TimeOf(server) > self->_loadedPlayerTime)) {
                engine::Log::Warning("[Save] the cloud holds a newer career than the one in play (or one of an account it "
                                     "was not loaded for); it is left as it is "
                                     "and this save stays on the device");
                AnswerSaved(callback, onDevice);
                co_return;
            }
        }
    }

    // The cloud gets the career as it is now; the device keeps the same copies first (their flags
    // still up), so the device is never behind what the cloud has.
    engine::Task<SharedDocs> rewritten = WritePlayerDocsFor(self, BuildPlayerRecords(**player));
    co_await rewritten;
    const SharedDocs sharedAgain = rewritten.Result();
    const PlayerDocs& again = *sharedAgain;
    bool onDeviceNow = onDevice;
    if (again.player.json != docs.player.json || again.schedule.json != docs.schedule.json ||
        again.promotions.json != docs.promotions.json) {
        engine::Task<void> restored = StoreLocally(again.All());
        co_await restored;
        onDeviceNow = ReachedDevice(restored, PlayerRecord) && onDevice;
    }
    const std::pair<std::string, const std::string*> writes[3] = {{*playerPath, &again.player.json},
                                                                  {*schedulePath, &again.schedule.json},
                                                                  {*promotionPath, &again.promotions.json}};
    for (int i = 0; i < 3; ++i) {
        // The record is enciphered on disk, so its text is never printed, not even with --verbose.
        if (i == 0)
            engine::Log::Debug("[Save] writing the player record to the cloud (" + std::to_string(again.player.json.size()) +
                               " bytes)");
        auto task = self->_database->WriteJson(writes[i].first, *writes[i].second);
        co_await engine::DoneOrTimeout(task, Timeout(self));
        if (auto error = FinishWrite(task, writes[i].first)) {
            callback(false, *error);
            co_return;
        }
        if (i == 0) self->MarkCloudPlayerVerified();
    }
    if (onDeviceNow) MarkInCloud(again.All());
    AnswerSaved(callback, onDeviceNow);
}

void ApplyPlayerDocs(PlayerData& player, const std::optional<PlayerSaveJSONData>& chosen,
                     const std::optional<ScheduleSaveJSONData>& schedule,
                     const std::optional<PromotionSaveJSONData>& promotions) {
    // Promotions first: the player's titles and today's events refer to them by name.
    if (promotions) promotions->GetData();
    if (chosen) {
        chosen->GetData(player);
    } else {
        if (PlayerDataManager::instance) PlayerDataManager::instance->Reset();
        if (SaveRecordLinks::resetAllWardrobe) SaveRecordLinks::resetAllWardrobe();
    }
    if (schedule) schedule->GetSchedule(player);
    else player.scheduleData = ScheduleData{};
}

engine::Routine LoadDataRoutine(SaveManager* self, Callback callback) {
    auto livePlayer = LivePlayer();
    if (!livePlayer) {
        engine::Log::Warning("[Save] there is no live player record to load into");
        callback(false, SaveManager::OperationFailed);
        co_return;
    }
    PlayerData* player = *livePlayer;
    player->InitLeaderboardResults();
    player->InitMultiplayboardResults();

    if (CannedUserInfo::Enabled()) {
        auto p = Parse<PlayerSaveJSONData>(PlayerRecord, CannedUserInfo::Member(PlayerRecord));
        auto s = Parse<ScheduleSaveJSONData>(ScheduleRecord, CannedUserInfo::Member(ScheduleRecord));
        auto r = Parse<PromotionSaveJSONData>(PromotionRecord, CannedUserInfo::Member(PromotionRecord));
        ApplyPlayerDocs(*player, p, s, r);
        callback(true, SaveManager::DataLoaded);
        co_return;
    }

    // Local copy.
    std::optional<PlayerSaveJSONData> local;
    std::string localRaw;  // as stored
    const std::string playerKey = SaveManager::LocalKey(PlayerRecord);
    if (AESEncryption::HasKey(playerKey)) {
        const bool plainCopy = Store().HasKey(playerKey);
        std::string raw = Store().GetString(AESEncryption::Encrypt(playerKey));
        self->_lastPlayerRecordSize = raw.size();  // a long career is written off the frame from its first save
        localRaw = raw;
        // A plain copy is read in place and removed only once its enciphered copy is stored, so
        // being killed in between cannot lose the career.
        std::string text = plainCopy ? Store().GetString(playerKey)
                                     : (raw.empty() ? std::string() : AESEncryption::Decrypt(raw));
        local = engine::json::FromText<PlayerSaveJSONData>(text);
        engine::PreferenceBatch batch(Store());  // the move to the enciphered name is one change
        if (!local) KeepAside(PlayerRecord, !raw.empty() ? raw : (!text.empty() ? text : std::string("(not text)")));
        else if (plainCopy) AESEncryption::SetString(playerKey, text);
        if (plainCopy) Store().DeleteKey(playerKey);
    }
    const bool cloudAllowed = !self->useCloudLoad || self->useCloudLoad();
    if (!local && !cloudAllowed) {
        callback(false, SaveManager::DataMissing);
        co_return;
    }

    // Server copy.
    std::optional<PlayerSaveJSONData> server;
    bool serverKnown = false;  // the read completed, with or without a copy
    {
        auto path = SaveManager::UserPath(SaveManager::USERS_PLAYER_DATA_PATH);
        CloudRead read;
        if (self->_database && path) {
            auto task = self->_database->Read(*path);
            co_await engine::DoneOrTimeout(task, Timeout(self));
            read = FinishRead(task);
        }
        switch (read.outcome) {
            case CloudRead::Outcome::TimedOut:
                if (!local) {
                    callback(false, SaveManager::LoadTimeout);
                    co_return;
                }
                break;
            case CloudRead::Outcome::Faulted:
                engine::Log::Warning("[Save] cloud read failed: " + read.error);
                if (!local) {
                    callback(false, read.error);
                    co_return;
                }
                break;
            case CloudRead::Outcome::Present:
                if (auto why = PlayerSaveJSONData::Unsound(read.json)) {
                    engine::Log::Warning("[Save] the cloud copy of the player is damaged (" + *why +
                                         "); the career on this device stays");
                } else {
                    server = engine::json::FromText<PlayerSaveJSONData>(read.json);
                }
                serverKnown = true;
                if (!server) {
                    // Kept on the device before a save can replace it; then it counts as missing.
                    KeepAside("Cloud/PlayerData", read.json);
                    if (!local) {
                        callback(false, SaveManager::DataMissing);
                        co_return;
                    }
                }
                break;
            case CloudRead::Outcome::Absent:
                serverKnown = true;
                [[fallthrough]];
            case CloudRead::Outcome::Skipped:
                if (!local) {
                    if (read.outcome == CloudRead::Outcome::Skipped) LogMissing(read);
                    callback(false, SaveManager::DataMissing);
                    co_return;
                }
                break;
        }
    }

    // Schedule and promotions: the local copy, else the cloud's.
    std::optional<ScheduleSaveJSONData> schedule;
    std::optional<PromotionSaveJSONData> promotions;
    for (int doc = 0; doc < 2; ++doc) {
        const char* record = doc == 0 ? ScheduleRecord : PromotionRecord;
        const char* recordPath = doc == 0 ? SaveManager::USERS_SCHEDULE_PATH : SaveManager::USERS_PROMOTION_DATA_PATH;
        std::optional<std::string> json = doc == 0 ? ReadLocalPlain<ScheduleSaveJSONData>(record)
                                                   : ReadLocalPlain<PromotionSaveJSONData>(record);
        if (!json) {
            auto path = SaveManager::UserPath(recordPath);
            CloudRead read;
            if (self->_database && path) {
                auto task = self->_database->Read(*path);
                co_await engine::DoneOrTimeout(task, Timeout(self));
                read = FinishRead(task);
            }
            if (read.outcome == CloudRead::Outcome::Present) json = read.json;
            else LogMissing(read);
        }
        if (doc == 0) schedule = Parse<ScheduleSaveJSONData>(record, json);
        else promotions = Parse<PromotionSaveJSONData>(record, json);
    }

    // The later copy wins; the local one on a tie. A server copy without a readable stamp still
    // beats having no copy at all (it is never thrown away for a new game).
    const engine::DateTime serverTime = TimeOf(server);
    const engine::DateTime localTime = TimeOf(local);
    const bool takeServer = server && (!local || serverTime > localTime);
    engine::Log::Info(takeServer ? "Loading server data!" : "Loading local data!");
    engine::Log::Info("Server data timestamp : " + serverTime.ToIso8601());
    engine::Log::Info("Local data timestamp : " + localTime.ToIso8601());
    const std::optional<PlayerSaveJSONData>& chosen = takeServer ? server : local;
    if (takeServer && local && !localRaw.empty()) {
        // The device's own copy is kept once before the cloud's replaces it.
        const std::string key = SaveManager::BackupKey("Replaced/PlayerData");
        if (Store().GetString(key) != localRaw) Store().SetString(key, localRaw);
    }

    ApplyPlayerDocs(*player, chosen, schedule, promotions);
    self->_loadedPlayerTime = takeServer ? serverTime : localTime;
    self->_loadedUserPath = SaveManager::UserPath("").value_or("");
    if (serverKnown) self->MarkCloudPlayerVerified();
    self->_careerInPlay = true;
    callback(true, SaveManager::DataLoaded);
    // What an earlier run kept on the device for the cloud goes now, if the cloud is there.
    self->SendPending();
}

// The device's copy of a plain record, sent as it is stored; its flag goes to 0 only where the
// device still holds that very copy.
engine::Routine SendStoredRoutine(SaveManager* self, std::string recordPath) {
    const std::string record = RecordName(recordPath);
    auto path = SaveManager::UserPath(recordPath);
    const std::string key = SaveManager::LocalKey(record);
    if (!self->_database || !path || !Store().HasKey(key)) co_return;
    const std::string json = Store().GetString(key);
    if (!engine::json::ParseOrNull(json)) co_return;  // unreadable copies are the load's to set aside
    auto task = self->_database->WriteJson(*path, json);
    co_await engine::DoneOrTimeout(task, Timeout(self));
    if (FinishWrite(task, *path)) co_return;
    if (Store().GetString(key) == json) Store().SetInt(SaveManager::FlagKey(record), 0);
}

}  // namespace

// --- the service --------------------------------------------------------------------------------

void SaveManager::Awake() {
    if (!engine::ClaimInstance(instance, this, "Multiple SaveManager!")) return;
    // The daily-reset service stores its record through the live save service.
    SaveRecordLinks::saveResetRecord = [] {
        if (instance) instance->SaveResetData([](bool, const std::string&) {});
    };
    // A new run: nothing unresolved is carried from an earlier one.
    PlayerSaveJSONData::unresolved = {};
    PromotionSaveJSONData::unresolved.clear();
}

void SaveManager::Start() {
    if (instance != this) return;
    ConnectionState::SetReconnectHandler([] {
        if (instance) instance->SendPending();
    });
    if (!CloudInit::instance) return;
    _cloudListener = CloudInit::instance->initialized.AddListener([this](bool ok) { OnCloudReported(ok); });
    if (CloudInit::instance->hasReported()) OnCloudReported(CloudInit::instance->_isInitialized);
}

void SaveManager::OnCloudReported(bool) {
    if (_isInitialized) return;
    _database = engine::Cloud::database();
    if (_database) _database->SetPersistenceEnabled(false);
    _isInitialized = true;
}

void SaveManager::OnDestroy() {
    if (CloudInit::instance && _cloudListener) CloudInit::instance->initialized.RemoveListener(_cloudListener);
    if (instance == this) {
        SaveRecordLinks::saveResetRecord = nullptr;
        ConnectionState::SetReconnectHandler(nullptr);
    }
    engine::ReleaseInstance(instance, this);
}

void SaveManager::SendPending() {
    // Nothing goes before the career is in play: until the load has read the cloud's copy, the
    // device's copies may belong under another account or be older than the cloud's.
    if (!_careerInPlay || !ConnectionState::connected() || !_database || !UserPath("")) return;
    for (const char* recordPath : {USERS_BOOSTS_STORE_DATA_PATH, USERS_RESET_DATA_PATH, USERS_DAILY_CHALLENGES_DATA_PATH,
                                   USERS_SHOW_DATA_PATH})
        if (Store().GetInt(FlagKey(RecordName(recordPath))) == 1) StartRoutine(SendStoredRoutine(this, recordPath));
    // The career goes as it is in play: the newest state.
    bool careerBehind = false;
    for (const char* record : {PlayerRecord, ScheduleRecord, PromotionRecord})
        careerBehind = careerBehind || Store().GetInt(FlagKey(record)) == 1;
    if (careerBehind && !_sendingCareer) {
        _sendingCareer = true;
        engine::Weak<SaveManager> weak = engine::MakeWeak(this);
        SaveData([weak](bool ok, const std::string&) {
            if (auto* self = weak.Get()) self->_sendingCareer = false;
            if (ok) engine::Log::Info("[Save] the career kept on this device is in the cloud again");
        });
    }
    WeeklyBoards::SendPending();
}

bool SaveManager::Refuse(const Callback& callback) {
    if (_isInitialized) return false;
    if (callback) callback(false, OperationFailed);
    return true;
}

std::optional<std::string> SaveManager::UserPath(std::string_view recordPath) {
    std::optional<engine::CloudUser> user;
    if (AuthManager::instance) user = AuthManager::instance->CurrentUser();
    else if (engine::Cloud::auth()) user = engine::Cloud::auth()->CurrentUser();
    if (!user || !engine::CloudPath::IsSafeId(user->UserId)) return std::nullopt;
    return std::string(USERS_PATH) + user->UserId + std::string(recordPath);
}

namespace {
std::string CurrentUid() {
    auto path = SaveManager::UserPath("");
    return path ? *path : std::string();
}
}  // namespace

bool SaveManager::CloudPlayerVerified() const {
    std::string uid = CurrentUid();
    return !uid.empty() && uid == _verifiedUid;
}

void SaveManager::MarkCloudPlayerVerified() { _verifiedUid = CurrentUid(); }

namespace {
Callback Safe(Callback callback) {
    if (callback) return callback;
    return [](bool, const std::string&) {};
}
}  // namespace

void SaveManager::SaveData(Callback callback) {
    callback = Safe(std::move(callback));
    StartRoutine(SaveDataRoutine(this, std::move(callback)));
}

void SaveManager::LoadData(Callback callback) {
    callback = Safe(std::move(callback));
    if (Refuse(callback)) return;
    StartRoutine(LoadDataRoutine(this, std::move(callback)));
}

void SaveManager::SaveBoostStoreData(Callback callback) {
    callback = Safe(std::move(callback));
    StartRoutine(SaveOneRoutine(this, USERS_BOOSTS_STORE_DATA_PATH, []() -> std::optional<std::string> {
        if (!SaveRecordLinks::boostsStoreSaveData) return std::nullopt;
        BoostsStoreSaveJSONData record;
        SaveRecordLinks::boostsStoreSaveData(record);
        return engine::json::ToText(record);
    }, std::move(callback)));
}

void SaveManager::LoadBoostStoreData(Callback callback) {
    callback = Safe(std::move(callback));
    if (Refuse(callback)) return;
    StartRoutine(LoadOneRoutine(this, USERS_BOOSTS_STORE_DATA_PATH, Readable<BoostsStoreSaveJSONData>(),
                                [](const std::optional<std::string>& json) -> std::pair<bool, std::string> {
                                    auto data = Parse<BoostsStoreSaveJSONData>("BoostsStoreData", json);
                                    if (!data || !SaveRecordLinks::boostsStoreLoadedData) return {false, DataLoadFailed};
                                    SaveRecordLinks::boostsStoreLoadedData(*data);
                                    return {true, DataLoaded};
                                }, std::move(callback)));
}

void SaveManager::SaveDailyChallengesData(Callback callback) {
    callback = Safe(std::move(callback));
    StartRoutine(SaveOneRoutine(this, USERS_DAILY_CHALLENGES_DATA_PATH, []() -> std::optional<std::string> {
        if (!SaveRecordLinks::dailyChallengesSaveData) return std::nullopt;
        DailyChallengeJSONData record;
        SaveRecordLinks::dailyChallengesSaveData(record);
        return engine::json::ToText(record);
    }, std::move(callback)));
}

void SaveManager::LoadDailyChallengesData(Callback callback) {
    callback = Safe(std::move(callback));
    if (Refuse(callback)) return;
    StartRoutine(LoadOneRoutine(this, USERS_DAILY_CHALLENGES_DATA_PATH, Readable<DailyChallengeJSONData>(),
                                [](const std::optional<std::string>& json) -> std::pair<bool, std::string> {
                                    auto data = Parse<DailyChallengeJSONData>("DailyChallengesData", json);
                                    if (data && SaveRecordLinks::dailyChallengesLoadedData) {
                                        SaveRecordLinks::dailyChallengesLoadedData(*data);
                                        return {true, DataLoaded};
                                    }
                                    if (SaveRecordLinks::dailyChallengesInitialData) SaveRecordLinks::dailyChallengesInitialData();
                                    return {false, DataLoadFailed};
                                }, std::move(callback)));
}

void SaveManager::SaveResetData(Callback callback) {
    callback = Safe(std::move(callback));
    StartRoutine(SaveOneRoutine(this, USERS_RESET_DATA_PATH, []() -> std::optional<std::string> {
        if (!SaveRecordLinks::resetSaveData) return std::nullopt;
        return engine::json::ToText(SaveRecordLinks::resetSaveData());
    }, std::move(callback)));
}

void SaveManager::LoadResetData(Callback callback) {
    callback = Safe(std::move(callback));
    if (Refuse(callback)) return;
    StartRoutine(LoadOneRoutine(this, USERS_RESET_DATA_PATH, Readable<ResetSaveJSONData>(),
                                [](const std::optional<std::string>& json) -> std::pair<bool, std::string> {
                                    auto data = Parse<ResetSaveJSONData>("ResetData", json);
                                    if (data && SaveRecordLinks::resetLoadedData) {
                                        SaveRecordLinks::resetLoadedData(*data);
                                        return {true, DataLoaded};
                                    }
                                    if (SaveRecordLinks::resetInitialData) SaveRecordLinks::resetInitialData();
                                    return {false, DataLoadFailed};
                                }, std::move(callback)));
}

void SaveManager::SaveShowData(Callback callback) {
    callback = Safe(std::move(callback));
    StartRoutine(SaveOneRoutine(this, USERS_SHOW_DATA_PATH, []() -> std::optional<std::string> {
        auto player = LivePlayer();
        if (!player) return std::nullopt;
        return engine::json::ToText((*player)->SetShowData());
    }, std::move(callback)));
}

void SaveManager::LoadShowData(Callback callback) {
    callback = Safe(std::move(callback));
    if (Refuse(callback)) return;
    StartRoutine(LoadOneRoutine(this, USERS_SHOW_DATA_PATH, Readable<PlayerShowJSONData>(),
                                [](const std::optional<std::string>& json) -> std::pair<bool, std::string> {
                                    auto data = Parse<PlayerShowJSONData>("ShowData", json);
                                    if (auto player = LivePlayer())
                                        (*player)->GetShowData(data ? &*data : nullptr);
                                    return {true, DataLoaded};
                                }, std::move(callback)));
}

// --- Boards and accounts: the save service's names for what WeeklyBoards and AccountTransfer do

void SaveManager::LoadLeaderboardData(Callback callback) { WeeklyBoards::LoadLeaderboardData(std::move(callback)); }
void SaveManager::SaveLeaderboardData(Callback callback) { WeeklyBoards::SaveLeaderboardData(std::move(callback)); }
void SaveManager::LoadRankingLeaderboard(Callback callback) { WeeklyBoards::LoadRankingLeaderboard(std::move(callback)); }
void SaveManager::LoadRankingLastLeaderboard(Callback callback) {
    WeeklyBoards::LoadRankingLastLeaderboard(std::move(callback));
}
void SaveManager::LoadMultiplayboardData(Callback callback) { WeeklyBoards::LoadMultiplayboardData(std::move(callback)); }
void SaveManager::SaveMultiplayboardData(Callback callback) { WeeklyBoards::SaveMultiplayboardData(std::move(callback)); }
void SaveManager::LoadRankingMultiplayboard(Callback callback) {
    WeeklyBoards::LoadRankingMultiplayboard(std::move(callback));
}
void SaveManager::LoadRankingLastMultiplayboard(Callback callback) {
    WeeklyBoards::LoadRankingLastMultiplayboard(std::move(callback));
}
void SaveManager::UpdateDoingLeaderboardWeek(Callback callback) {
    WeeklyBoards::UpdateDoingLeaderboardWeek(std::move(callback));
}
void SaveManager::SaveAccountData(Callback callback) { AccountTransfer::SaveAccountData(std::move(callback)); }
void SaveManager::LoadAccountData(Callback callback) { AccountTransfer::LoadAccountData(std::move(callback)); }
void SaveManager::DownLoadAccountData(Callback callback) { AccountTransfer::DownLoadAccountData(std::move(callback)); }
void SaveManager::EraseData(Callback callback) { AccountTransfer::EraseData(std::move(callback)); }

void SaveManager::CheckMultiplaySearchingQueue(MultiplayQueue::StateCallback cb) {
    MultiplayQueue::CheckMultiplaySearchingQueue(this, std::move(cb));
}
void SaveManager::CreateMultiplaySearchingQueue(MultiplayQueue::StateCallback cb) {
    MultiplayQueue::CreateMultiplaySearchingQueue(this, std::move(cb));
}
void SaveManager::JoinMultiplaySearchingQueue(const std::string& duelId, MultiplayQueue::StateCallback cb) {
    MultiplayQueue::JoinMultiplaySearchingQueue(this, duelId, std::move(cb));
}
void SaveManager::CheckMultiplayWaitingSearchingOpponent(const std::string& duelId, MultiplayQueue::StateCallback cb) {
    MultiplayQueue::CheckMultiplayWaitingSearchingOpponent(this, duelId, std::move(cb));
}
void SaveManager::MakeMultiplayFakeOpponent(const std::string& duelId, MultiplayQueue::StateCallback cb) {
    MultiplayQueue::MakeMultiplayFakeOpponent(this, duelId, std::move(cb));
}
void SaveManager::MoveMultiplaySearchingQueue(const std::string& duelId, MultiplayQueue::DuelCallback cb) {
    MultiplayQueue::MoveMultiplaySearchingQueue(this, duelId, std::move(cb));
}
void SaveManager::CheckMultiplayWaitingMoveSearchingQueue(const std::string& duelId, MultiplayQueue::DuelCallback cb) {
    MultiplayQueue::CheckMultiplayWaitingMoveSearchingQueue(this, duelId, std::move(cb));
}
void SaveManager::ModifiedMutiplayPlayScore(bool isJoinA, const std::string& duelId, int score,
                                            MultiplayQueue::ScoreCallback cb) {
    MultiplayQueue::ModifiedMutiplayPlayScore(this, isJoinA, duelId, score, std::move(cb));
}
void SaveManager::ModifiedMutiplayPlayFinished(bool isJoinA, const std::string& duelId, MultiplayQueue::StateCallback cb) {
    MultiplayQueue::ModifiedMutiplayPlayFinished(this, isJoinA, duelId, std::move(cb));
}
void SaveManager::CheckMutiplayPlayFinished(bool isJoinA, const std::string& duelId, MultiplayQueue::StateCallback cb) {
    MultiplayQueue::CheckMutiplayPlayFinished(this, isJoinA, duelId, std::move(cb));
}
