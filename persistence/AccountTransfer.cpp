/*
 * Moves a career between device and account by running the save service's own operations one after
 * another. Save and load are lists of steps given to RunChain; Advance starts a step, waits for
 * its callback and then starts the next, so no two steps of a chain overlap. Load first clears the
 * local copies, which makes the following loads turn to the account. Erase clears the device at
 * once and then removes the user's cloud node in a routine. Public operations pass their callback
 * through Safe, so the code below can call it without a check.
 */
#include "persistence/AccountTransfer.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/ICloudDatabase.h"
#include "persistence/AESEncryption.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/WeeklyBoards.h"

using Callback = AccountTransfer::Callback;

namespace {

constexpr const char* kRecords[AccountTransfer::RecordCount] = {"PlayerData",  "PlayerSchedule",      "PromotionData",
                                                                "BoostsStoreData", "ResetData", "DailyChallengesData",
                                                                "ShowData"};
// What a load answers when the account has no such record and a fresh one is used instead.
constexpr const char* kNotFound = "Data loaded failed";

engine::PreferenceStore& Store() { return engine::Preferences::current(); }

// Swaps an empty callback for one that does nothing, since calling an empty std::function throws.
Callback Safe(Callback callback) {
    if (callback) return callback;
    return [](bool, const std::string&) {};
}

SaveManager* Ready() {
    SaveManager* s = SaveManager::instance;
    return s && s->_isInitialized ? s : nullptr;
}

// The local copies of the seven records, and their flags at 0. The player's own points of the
// running weeks go too: they belong to whoever was signed in before, and the next load must take
// the new account's points from the cloud. Points of other weeks stay.
void RemoveLocalCopies(bool alsoRunningPoints) {
    engine::PreferenceBatch batch(Store());  // all of them, or none after a crash
    for (const char* record : kRecords) {
        Store().SetInt(SaveManager::FlagKey(record), 0);
        // PlayerData is stored under an enciphered name, so its key must be removed through
        // AESEncryption; the other records use their plain names.
        if (std::string(record) == "PlayerData") AESEncryption::DeleteKey(SaveManager::LocalKey(record));
        else Store().DeleteKey(SaveManager::LocalKey(record));
    }
    // The batch is still open here, so the points go in the same write as the records. Without a
    // connection manager the names of the running weeks are unknown and the points stay.
    if (!alsoRunningPoints || !InternetConnectionManager::instance) return;
    const InternetConnectionManager& c = *InternetConnectionManager::instance;
    AESEncryption::DeleteKey(WeeklyBoards::PointsKey(WeeklyBoards::Board::Competition, c.currentCompetitionName()));
    AESEncryption::DeleteKey(WeeklyBoards::PointsKey(WeeklyBoards::Board::Multiplay, c.currentMultiplayName()));
}

// --- chains --------------------------------------------------------------------------------------

struct Step {
    const char* name;
    std::function<void(Callback)> run;
    // Set for loads where a missing record is normal, so that one particular answer does not count
    // as a failure.
    bool notFoundIsFine = false;
};

struct Chain {
    std::vector<Step> steps;
    // Index of the step to start next; once it equals the number of steps, the chain is finished.
    size_t next = 0;
    std::optional<std::pair<bool, std::string>> firstFailure;
    // Starts as a success, so a chain without steps would answer true with an empty message.
    std::pair<bool, std::string> last{true, ""};
    Callback done;
};

// Runs one step and calls itself again from that step's callback. The callback holds the shared
// chain, which keeps the steps and the final callback alive while an answer is pending. If the
// second of seven steps fails with "x" and the others succeed, all seven still run and the answer
// is (false, "x").
void Advance(std::shared_ptr<Chain> chain) {
    if (chain->next == chain->steps.size()) {
        engine::Log::Info(AccountTransfer::ChangedToMailAccount);
        const auto& answer = chain->firstFailure ? *chain->firstFailure : chain->last;
        chain->done(answer.first, answer.second);
        return;
    }
    // The index moves on before the step runs, because a step may answer at once; the nested
    // Advance would otherwise start the same step again.
    const Step& step = chain->steps[chain->next++];
    // Shared, because std::function may copy the callback and the copies must see the same flag; a
    // second answer would otherwise start a step too many.
    auto answered = std::make_shared<bool>(false);
    const char* name = step.name;
    const bool notFoundIsFine = step.notFoundIsFine;
    step.run([chain, answered, name, notFoundIsFine](bool ok, const std::string& message) {
        if (*answered) return;  // each step moves the chain on once
        *answered = true;
        chain->last = {ok, message};
        // Both the step's flag and the exact message are needed. "Data loaded failed" from
        // LoadBoostStoreData is passed over, but the same text from LoadData, which has no flag,
        // is recorded, and so is a different error from a flagged step.
        if (!ok && !(notFoundIsFine && message == kNotFound)) {
            engine::Log::Warning(std::string("[Account] ") + name + " failed: " + message);
            if (!chain->firstFailure) chain->firstFailure = std::make_pair(false, message);
        }
        Advance(chain);
    });
}

void RunChain(std::vector<Step> steps, Callback done) {
    auto chain = std::make_shared<Chain>();
    chain->steps = std::move(steps);
    chain->done = std::move(done);
    Advance(chain);
}

// Turns a SaveManager method into a step. The instance is looked up when the step runs, not when
// the list is built, so a service that has gone in the meantime gives a failed step and no call
// through an old pointer.
template <void (SaveManager::*Op)(SaveManager::Callback)>
std::function<void(Callback)> OnSaves() {
    return [](Callback cb) {
        if (SaveManager* s = SaveManager::instance) (s->*Op)(std::move(cb));
        else cb(false, AccountTransfer::OperationFailed);
    };
}

// --- erase ----------------------------------------------------------------------------------------

engine::Routine RemoveUserNode(SaveManager* self, std::string path, Callback callback) {
    // The path and the callback are taken by value, so they live in the routine after EraseData
    // has returned.
    engine::Task<void> task = self->_database->Remove(path);
    co_await engine::DoneOrTimeout(task, self->_timeoutTime);
    // Tested first because the wait also ends on timeout, when the task has no result to ask for.
    // Only this case marks the connection as lost; a refused removal still shows that the cloud
    // answered.
    if (!task.IsDone()) {
        ConnectionState::SetConnected(false);
        callback(false, AccountTransfer::EraseTimeout);
    } else if (!task.IsCompletedSuccessfully()) {
        callback(false, task.IsCanceled() ? std::string("canceled") : engine::CloudError::InnermostMessage(task.Error(), 2));
    } else {
        callback(true, AccountTransfer::DataErased);
    }
}

}  // namespace

const char* const* AccountTransfer::RecordNames() { return kRecords; }

void AccountTransfer::SaveAccountData(Callback callback) {
    callback = Safe(std::move(callback));
    RunChain({{"SaveData", OnSaves<&SaveManager::SaveData>()},
              {"SaveBoostStoreData", OnSaves<&SaveManager::SaveBoostStoreData>()},
              {"SaveDailyChallengesData", OnSaves<&SaveManager::SaveDailyChallengesData>()},
              {"SaveResetData", OnSaves<&SaveManager::SaveResetData>()},
              {"SaveShowData", OnSaves<&SaveManager::SaveShowData>()},
              {"SaveLeaderboardData", WeeklyBoards::SaveLeaderboardData},
              {"SaveMultiplayboardData", WeeklyBoards::SaveMultiplayboardData}},
             std::move(callback));
}

void AccountTransfer::LoadAccountData(Callback callback) {
    callback = Safe(std::move(callback));
    // The chain starts only after the local copies are gone. If that step refuses, its message is
    // passed on and nothing is loaded.
    DownLoadAccountData([callback](bool ok, const std::string& message) {
        if (!ok) {
            callback(false, message);
            return;
        }
        // LoadData comes first and without the flag: an account lacking the main record is
        // reported as a failure, while the four records after it may be missing.
        RunChain({{"LoadData", OnSaves<&SaveManager::LoadData>()},
                  {"LoadBoostStoreData", OnSaves<&SaveManager::LoadBoostStoreData>(), true},
                  {"LoadDailyChallengesData", OnSaves<&SaveManager::LoadDailyChallengesData>(), true},
                  {"LoadResetData", OnSaves<&SaveManager::LoadResetData>(), true},
                  {"LoadShowData", OnSaves<&SaveManager::LoadShowData>(), true},
                  {"LoadLeaderboardData", WeeklyBoards::LoadLeaderboardData},
                  {"LoadMultiplayboardData", WeeklyBoards::LoadMultiplayboardData},
                  {"LoadRankingLeaderboard", WeeklyBoards::LoadRankingLeaderboard},
                  {"LoadRankingMultiplayboard", WeeklyBoards::LoadRankingMultiplayboard},
                  {"LoadRankingLastLeaderboard", WeeklyBoards::LoadRankingLastLeaderboard},
                  {"LoadRankingLastMultiplayboard", WeeklyBoards::LoadRankingLastMultiplayboard}},
                 callback);
    });
}

// Fetches nothing itself: it only removes the local copies so that the loads that follow take the
// cloud's.
void AccountTransfer::DownLoadAccountData(Callback callback) {
    callback = Safe(std::move(callback));
    if (!Ready()) {
        callback(false, OperationFailed);
        return;
    }
    // Both refusals come before the removal, so a device that is offline keeps its local records.
    if (!ConnectionState::connected()) {
        callback(false, ConnectionFailed);
        return;
    }
    RemoveLocalCopies(true);
    callback(true, DataDownloaded);
}

void AccountTransfer::EraseData(Callback callback) {
    callback = Safe(std::move(callback));
    SaveManager* self = Ready();
    if (!self) {
        callback(false, OperationFailed);
        return;
    }
    // The device is wiped before the connection is looked at, so (false, ErasedLocallyOnly) still
    // means that the local records are gone.
    RemoveLocalCopies(false);
    for (const char* toggle : {"MusicToggle", "SoundToggle", "CommentaryToggle", "FXToggle"}) Store().SetInt(toggle, 1);

    const auto path = SaveManager::UserPath("");
    if (!ConnectionState::connected() || !self->_database || !path) {
        engine::Log::Warning("[Account] the erase stays on this device; the cloud copy is kept");
        callback(false, ErasedLocallyOnly);
        return;
    }
    // The callback is moved away only here, on the last path, so the early returns above can still
    // call it.
    self->StartRoutine(RemoveUserNode(self, *path, std::move(callback)));
}
