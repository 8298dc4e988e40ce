#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "persistence/MultiplayQueue.h"

namespace engine {
class ICloudDatabase;
}

// The scene-wide save service. Each of the seven save records has a save and a load:
//  - a save writes the record's JSON to the local preference store at once (the player record
//    enciphered) with its "CHECK/" flag at 1, and, while the game is connected, writes it to
//    "Users/<uid>/<record>" in the cloud, the flag going to 0 once the cloud has it;
//  - a load takes the local copy when there is one and the cloud copy otherwise, except the
//    player record, whose two copies are compared by their save times (the later one wins, the
//    local one on a tie).
// Every operation answers its callback once: a load "Operation Failed" before the cloud has
// started, else the fixed texts below or the cloud's own error text. A save never waits for the
// cloud's start-up: the device gets it at once, and the cloud step is skipped until the cloud
// has reported (its flag stays up, so the copy goes with the next connection). Each cloud step has its own timer of
// `_timeoutTime` seconds of frame time; a time-out clears the connected state, so later saves
// stay local. Requests are not queued; callers chain them through the callbacks.
//
// Hardening beyond the plain rules:
//  - a stored copy that cannot be read (damaged JSON, bad cipher text) is copied under
//    "BACKUP/<record>" before anything can overwrite it, and then counts as missing;
//  - the player record is written to the cloud only while this service knows the cloud copy is
//    not newer than the career in memory (it read it at the last load, or wrote it since);
//    otherwise it reads the cloud copy first and leaves a newer one alone (the save stays
//    local), so a fresh game started while the cloud was out of reach never replaces a career;
//  - a save whose local writes did not reach the device's store (a full disk) answers
//    (false, "Operation Failed") even when the cloud took its copy, and keeps its flag at 1;
//  - without a signed-in user (or with an id that is no safe path segment) cloud steps are
//    skipped as if offline, so no path such as "Users//PlayerData" is ever formed.
class SaveManager : public engine::Component {
public:
    using Callback = std::function<void(bool success, const std::string& message)>;
    static inline SaveManager* instance = nullptr;

    static constexpr const char* USERS_PATH = "Users/";
    static constexpr const char* USERS_PLAYER_DATA_PATH = "/PlayerData";
    static constexpr const char* USERS_SCHEDULE_PATH = "/PlayerSchedule";
    static constexpr const char* USERS_PROMOTION_DATA_PATH = "/PromotionData";
    static constexpr const char* USERS_BOOSTS_STORE_DATA_PATH = "/BoostsStoreData";
    static constexpr const char* USERS_RESET_DATA_PATH = "/ResetData";
    static constexpr const char* USERS_DAILY_CHALLENGES_DATA_PATH = "/DailyChallengesData";
    static constexpr const char* USERS_SHOW_DATA_PATH = "/ShowData";

    static constexpr const char* OperationFailed = "Operation Failed";
    static constexpr const char* DataSaved = "Data saved successfully";
    static constexpr const char* SaveTimeout = "Save data timeout";
    static constexpr const char* DataLoaded = "Data loaded successfully";
    static constexpr const char* DataLoadFailed = "Data loaded failed";
    static constexpr const char* DataMissing = "Data do not exist";
    static constexpr const char* LoadTimeout = "Load data timeout";

    float _timeoutTime = 60.0f;
    bool _isInitialized = false;
    engine::ICloudDatabase* _database = nullptr;
    // The designer-data loader's flag: whether this start may read the cloud. True when unset.
    std::function<bool()> useCloudLoad;

    void SaveData(Callback callback);
    void LoadData(Callback callback);
    void SaveBoostStoreData(Callback callback);
    void LoadBoostStoreData(Callback callback);
    void SaveDailyChallengesData(Callback callback);
    void LoadDailyChallengesData(Callback callback);
    void SaveResetData(Callback callback);
    void LoadResetData(Callback callback);
    void SaveShowData(Callback callback);
    void LoadShowData(Callback callback);

    // The weekly boards (WeeklyBoards holds the rules): own points, the running board and last
    // week's board of the competition and of the one-on-one board.
    void LoadLeaderboardData(Callback callback);
    void SaveLeaderboardData(Callback callback);
    void LoadRankingLeaderboard(Callback callback);
    void LoadRankingLastLeaderboard(Callback callback);
    void LoadMultiplayboardData(Callback callback);
    void SaveMultiplayboardData(Callback callback);
    void LoadRankingMultiplayboard(Callback callback);
    void LoadRankingLastMultiplayboard(Callback callback);
    void UpdateDoingLeaderboardWeek(Callback callback);

    // The one-on-one queue and its duels (MultiplayQueue holds the rules).
    static constexpr const char* MULTIPLAY_SEARCHING_PATH = MultiplayQueue::MULTIPLAY_SEARCHING_PATH;
    static constexpr const char* MULTIPLAY_PLAYING_PATH = MultiplayQueue::MULTIPLAY_PLAYING_PATH;
    static constexpr const char* MULTIPLAY_RANKING_PATH = MultiplayQueue::MULTIPLAY_RANKING_PATH;
    void CheckMultiplaySearchingQueue(MultiplayQueue::StateCallback cb);
    void CreateMultiplaySearchingQueue(MultiplayQueue::StateCallback cb);
    void JoinMultiplaySearchingQueue(const std::string& duelId, MultiplayQueue::StateCallback cb);
    void CheckMultiplayWaitingSearchingOpponent(const std::string& duelId, MultiplayQueue::StateCallback cb);
    void MakeMultiplayFakeOpponent(const std::string& duelId, MultiplayQueue::StateCallback cb);
    void MoveMultiplaySearchingQueue(const std::string& duelId, MultiplayQueue::DuelCallback cb);
    void CheckMultiplayWaitingMoveSearchingQueue(const std::string& duelId, MultiplayQueue::DuelCallback cb);
    void ModifiedMutiplayPlayScore(bool isJoinA, const std::string& duelId, int score, MultiplayQueue::ScoreCallback cb);
    void ModifiedMutiplayPlayFinished(bool isJoinA, const std::string& duelId, MultiplayQueue::StateCallback cb);
    void CheckMutiplayPlayFinished(bool isJoinA, const std::string& duelId, MultiplayQueue::StateCallback cb);
    // Duels whose removal side A has scheduled (each once).
    std::unordered_set<std::string> _duelsBeingRemoved;
    // A whole career moved between the device and an account (AccountTransfer holds the rules).
    void SaveAccountData(Callback callback);
    void LoadAccountData(Callback callback);
    void DownLoadAccountData(Callback callback);
    void EraseData(Callback callback);

    // "DATA/<record>", "CHECK/<record>", "BACKUP/<record>" (record without its slash).
    static std::string LocalKey(std::string_view record) { return "DATA/" + std::string(record); }
    static std::string FlagKey(std::string_view record) { return "CHECK/" + std::string(record); }
    static std::string BackupKey(std::string_view record) { return "BACKUP/" + std::string(record); }
    // "Users/<uid>/<record>" for the signed-in user; none without one.
    static std::optional<std::string> UserPath(std::string_view recordPath);

    // --- used by the operations' routines
    // Whether the signed-in user's cloud player copy is known not to be newer than the career
    // in play; set by a load that read it and by a cloud write of the player.
    bool CloudPlayerVerified() const;
    void MarkCloudPlayerVerified();
    // The save time of the player copy the last load applied (MinValue for a new game).
    engine::DateTime _loadedPlayerTime = engine::DateTime::MinValue();
    // "Users/<uid>" of the account the last load ran for: an account signed in since (a late
    // sign-in) holds another career, which a save never replaces whatever its stamp.
    std::string _loadedUserPath;
    // Sends what the device holds for the cloud and the cloud has not taken (records whose flag
    // is still 1, the own board points): the stored copies, the career as it is in play. Runs
    // when the connection check finds the cloud again and after the career has loaded.
    void SendPending();
    // A career is in play (loaded or saved in this run): the live records are worth sending.
    bool _careerInPlay = false;
    bool _sendingCareer = false;
    // Size of the last stored player record: a long career's record is written off the frame.
    size_t _lastPlayerRecordSize = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCloudReported(bool);
    bool Refuse(const Callback& callback);

    engine::ListenerId _cloudListener = 0;
    std::string _verifiedUid;  // the user whose cloud player copy is known not to be newer
};
