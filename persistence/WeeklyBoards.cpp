/*
 * Keeps the player's weekly points and rankings on two boards, competition and one-on-one, in step
 * between memory, the device's store and the cloud. The public operations answer the simple cases
 * at once and otherwise start a routine on the save service, which waits for the cloud under a
 * time limit. Both boards share these routines, with small helpers choosing fields, paths and
 * keys. A save raises a check flag together with the local points, and a finished upload lowers
 * it, which is how SendPending finds points the cloud still lacks.
 */
#include "persistence/WeeklyBoards.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"
#include "persistence/AESEncryption.h"
#include "persistence/AuthManager.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/PlayerLeaderboardJSONData.h"
#include "persistence/PlayerMultiplayboardJSONData.h"
#include "persistence/SaveManager.h"
#include "persistence/CannedUserInfo.h"

using Board = WeeklyBoards::Board;
using Callback = WeeklyBoards::Callback;
using Row = WeeklyBoards::Row;

namespace {

constexpr const char* kOperationFailed = "Operation Failed";
constexpr const char* kLoaded = "Data loaded successfully";
constexpr const char* kSaved = "Data saved successfully";
constexpr const char* kLoadTimeout = "Load data timeout";
constexpr const char* kSaveTimeout = "Save data timeout";

engine::PreferenceStore& Store() { return engine::Preferences::current(); }

// Null while the manager or its player is missing. The load routines ask again after a cloud wait
// rather than keep a pointer that may have gone stale.
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}

InternetConnectionManager* Connection() { return InternetConnectionManager::instance; }

const char* Root(Board b) { return b == Board::Competition ? WeeklyBoards::LEADERBOARD_PATH : WeeklyBoards::MULTIPLAY_RANKING_PATH; }

// Published gates the loads and Open gates the saves and resends. Without a connection manager
// both are false, and the operations then answer success without reaching the cloud.
bool Published(Board b) {
    InternetConnectionManager* c = Connection();
    if (!c) return false;
    return b == Board::Competition ? c->IsPublishCompetition() : c->IsPublishMultiplay();
}

bool Open(Board b) {
    InternetConnectionManager* c = Connection();
    if (!c) return false;
    return b == Board::Competition ? c->IsPeriodCompetition() : c->IsPeriodMultiplay();
}

// The name is empty without a connection manager, and WeekPath turns an empty name into no path.
std::string CurrentWeek(Board b) {
    InternetConnectionManager* c = Connection();
    if (!c) return {};
    return b == Board::Competition ? c->currentCompetitionName() : c->currentMultiplayName();
}

std::string LastWeek(Board b) {
    InternetConnectionManager* c = Connection();
    if (!c) return {};
    return b == Board::Competition ? c->lastCompetitionName() : c->lastMultiplayName();
}

// Returns a reference, so the same call reads the running week's points and assigns them.
float& Points(PlayerData& p, Board b) { return b == Board::Competition ? p._competitionScore : p._multiplayScore; }

// The week's node, or the entry below it; none when a part would make an unusable path (an
// empty week name never addresses the board's root).
std::optional<std::string> WeekPath(Board b, const std::string& week, const std::string& userId = {}, bool entry = false) {
    // ValidateSegment yields a value when the name cannot be used, so a true result here means no
    // path. For week "W1" and user "u1" the entry's path is the board's root followed by "W1/u1".
    if (week.empty() || engine::CloudPath::ValidateSegment(week)) return std::nullopt;
    std::string path = Root(b) + week;
    if (entry) {
        if (userId.empty()) return std::nullopt;
        path += "/" + userId;
    }
    return path;
}

// The user id is not part of the text: it is the entry's key in the cloud, and RowsOf takes it
// back from there.
std::string EntryJson(const PlayerData& p, Board b) {
    if (b == Board::Competition) {
        PlayerLeaderboardJSONData e{p.playerName, EnumToInt(p.wrestlingStyle), p._competitionScore};
        return engine::json::ToText(e);
    }
    PlayerMultiplayboardJSONData e{p.playerName, EnumToInt(p.wrestlingStyle), p._multiplayScore};
    return engine::json::ToText(e);
}

void ClearBoard(PlayerData& p, Board b) {
    if (b == Board::Competition) p.InitLeaderboard();
    else p.InitMultiplayboard();
}

// Replaces the whole board. The rows must already be in ranking order, as nothing is sorted here.
void StoreBoard(PlayerData& p, Board b, const std::vector<Row>& rows) {
    if (b == Board::Competition) {
        std::vector<LeaderboardEntryData> board;
        for (const Row& r : rows) board.emplace_back(r.userId, r.name, r.style, r.score);
        p.SetLeaderboard(std::move(board));
    } else {
        std::vector<MultiplayboardEntryData> board;
        for (const Row& r : rows) board.emplace_back(r.userId, r.name, r.style, r.score);
        p.SetMultiplayboard(std::move(board));
    }
}

// References into the player's fields for last week's result, so writing to them changes the
// player directly. They must not be held across a wait, during which the player object may be
// replaced.
struct LastFields {
    std::string& winner;
    int& place;
    float& score;
    // 1 when the place earned a reward and the week has no recorded result yet, otherwise 0.
    int& claim;
};

LastFields Last(PlayerData& p, Board b) {
    if (b == Board::Competition)
        return {p._lastLeaderboardWinnerName, p._lastMyLeaderboardRanking, p._lastMyLeaderboardfScore, p._bPickLeaderboardReward};
    return {p._lastMultiplayWinnerName, p._lastMyMultiplayRanking, p._lastMyMultiplayfScore, p._bPickMultiplayboardReward};
}

bool HasPastResult(const PlayerData& p, Board b, const std::string& week) {
    return b == Board::Competition ? p.GetLeaderboardInfoOfName(week).has_value()
                                   : p.GetMultiplayboardInfoOfName(week).has_value();
}

// The title a final place earns on that board, or none.
const char* TitleFor(Board b, int index) {
    // The index counts from zero: the competition has titles for the first two places, the
    // one-on-one board for the first alone.
    if (b == Board::Competition) {
        if (index == 0) return "Tolvaro";
        if (index == 1) return "Tolvaro_mid";
        return nullptr;
    }
    return index == 0 ? "1on1 Multiplay" : nullptr;
}

Callback Safe(Callback callback) {
    if (callback) return callback;
    return [](bool, const std::string&) {};
}

// The save service that runs the routines, when it may: none (and the caller refused) otherwise.
SaveManager* Ready(const Callback& callback, const char* skippedLog = nullptr) {
    SaveManager* s = SaveManager::instance;
    if (s && s->_isInitialized) return s;
    if (skippedLog) engine::Log::Info(skippedLog);
    callback(false, kOperationFailed);
    return nullptr;
}

float Timeout(const SaveManager* s) { return s->_timeoutTime; }

// A read's outcome, with the connection marked offline on a time-out.
struct Read {
    // Absent is the starting value because Finish sets nothing when a read succeeds but finds no
    // data.
    enum class Outcome { Present, Absent, TimedOut, Faulted } outcome = Outcome::Absent;
    engine::DataSnapshot snapshot;
    std::string error;
};

Read Finish(const engine::Task<engine::DataSnapshot>& task) {
    Read r;
    // The wait ends on completion or on time-out, so a task that is still not done has run out of
    // time. This has to be tested first, since the error and the result mean something only once
    // the task is done.
    if (!task.IsDone()) {
        r.outcome = Read::Outcome::TimedOut;
        ConnectionState::SetConnected(false);
    } else if (!task.IsCompletedSuccessfully()) {
        r.outcome = Read::Outcome::Faulted;
        r.error = task.IsCanceled() ? std::string("canceled") : engine::CloudError::InnermostMessage(task.Error(), 2);
    } else if (task.Result().Exists()) {
        r.outcome = Read::Outcome::Present;
        r.snapshot = task.Result();
    }
    return r;
}

// --- routines (run on the save service's object) ------------------------------------------------

engine::Routine UploadEntry(SaveManager* self, Board board, Callback callback) {
    PlayerData* p = Player();
    // The week is copied before the wait, so the flag lowered at the end belongs to the week that
    // was uploaded, even if a new week starts meanwhile.
    const std::string week = CurrentWeek(board);
    const std::string uid = WeeklyBoards::SignedInUserId();
    // There is nothing to send for zero points, which counts as success and leaves the flag as it
    // is.
    if (!p || Points(*p, board) <= 0.0f) {
        callback(true, kSaved);
        co_return;
    }
    auto path = WeekPath(board, week, uid, true);
    if (!path || !self->_database) {
        callback(true, kSaved);  // stays local: no usable user or week to write under
        co_return;
    }
    // The path names the player's account id: debug lines only.
    engine::Log::Debug("cloudDoSaveLeaderboardData path[" + *path + "]");
    // The entry is built from the points in memory at this moment, not from the figure the save
    // stored, so points earned in between go up as well.
    engine::Task<void> task = self->_database->WriteJson(*path, EntryJson(*p, board));
    co_await engine::DoneOrTimeout(task, Timeout(self));
    // A time-out marks the game offline, so later saves stay on the device. The flag keeps its 1,
    // and SendPending can try again once the connection is back.
    if (!task.IsDone()) {
        ConnectionState::SetConnected(false);
        callback(false, kSaveTimeout);
    } else if (!task.IsCompletedSuccessfully()) {
        callback(false, task.IsCanceled() ? std::string("canceled") : engine::CloudError::InnermostMessage(task.Error(), 2));
    } else {
        // The flag falls only here, after the cloud has confirmed the write; lowering it earlier
        // would lose track of points that never arrived.
        Store().SetInt(WeeklyBoards::CheckKey(board, week), 0);
        callback(true, kSaved);
    }
}

// Started when the device holds no points for the week, so the cloud's entry decides: a found
// entry sets the points, a missing one sets them to 0, and a failed read leaves them alone.
engine::Routine LoadOwnPointsRoutine(SaveManager* self, Board board, Callback callback) {
    PlayerData* p = Player();
    const std::string week = CurrentWeek(board);
    auto path = WeekPath(board, week, WeeklyBoards::SignedInUserId(), true);
    // Without a player, a path or a database the answer is still success, and the points in memory
    // stay as they are.
    if (!p || !path || !self->_database) {
        if (p && !path) engine::Log::Info("[Boards] no signed-in user: the cloud copy of the own points is not read");
        callback(true, kLoaded);
        co_return;
    }
    engine::Log::Debug(std::string("__loadPath") + *path);
    engine::Task<engine::DataSnapshot> task = self->_database->Read(*path);
    co_await engine::DoneOrTimeout(task, Timeout(self));
    Read r = Finish(task);
    p = Player();
    if (!p) {
        callback(true, kLoaded);
        co_return;
    }
    switch (r.outcome) {
        case Read::Outcome::Present: {
            // An entry whose score is missing or is not a number counts as 0 points.
            std::optional<float> score = r.snapshot.Child("fScore").AsFloat();
            Points(*p, board) = score.value_or(0.0f);
            callback(true, kLoaded);
            break;
        }
        case Read::Outcome::Absent:
            engine::Log::Info("Data do not exist");
            Points(*p, board) = 0.0f;
            callback(true, kLoaded);
            break;
        case Read::Outcome::TimedOut:
            // The points in memory stay: a later save must not replace the week's points with less.
            engine::Log::Info(kLoadTimeout);
            callback(false, kLoadTimeout);
            break;
        case Read::Outcome::Faulted:
            engine::Log::Warning("[Boards] reading the own points failed: " + r.error);
            callback(false, r.error);
            break;
    }
}

// Logs a week read that found nothing usable and answers a failed one; true when the caller
// goes on with the rows (possibly none).
bool Judge(const Read& r, const Callback& callback) {
    // The callback is answered here only in the two cases that return false. The caller must then
    // stop at once, or the operation would answer twice; after true the answer is still the
    // caller's to give.
    switch (r.outcome) {
        case Read::Outcome::TimedOut:
            engine::Log::Info(kLoadTimeout);
            callback(false, kLoadTimeout);
            return false;
        case Read::Outcome::Faulted:
            engine::Log::Warning("[Boards] reading the board failed: " + r.error);
            callback(false, r.error);
            return false;
        case Read::Outcome::Absent: engine::Log::Info("Data do not exist"); return true;
        case Read::Outcome::Present:
            if (!r.snapshot.HasChildren()) engine::Log::Info("Data is empty");
            return true;
    }
    return true;
}

// LoadRunningBoard has already reset the board, so the early answers and failed reads below leave
// it in that state. It is filled only once the read has been judged usable.
engine::Routine LoadRunningBoardRoutine(SaveManager* self, Board board, Callback callback) {
    const std::string week = CurrentWeek(board);
    auto path = WeekPath(board, week);
    if (!path || !self->_database) {
        callback(true, kLoaded);
        co_return;
    }
    engine::Task<engine::DataSnapshot> task = self->_database->Read(*path);
    co_await engine::DoneOrTimeout(task, Timeout(self));
    const Read read = Finish(task);
    if (!Judge(read, callback)) co_return;
    PlayerData* p = Player();
    if (!p) {
        callback(true, kLoaded);
        co_return;
    }
    std::vector<Row> rows = read.outcome == Read::Outcome::Present ? WeeklyBoards::RowsOf(read.snapshot)
                                                                       : std::vector<Row>{};
    const std::string uid = WeeklyBoards::SignedInUserId();
    // Without a signed-in user no row can match, so a player with points still sees an own row,
    // with an empty user id, but nothing is uploaded for it.
    const bool listed = !uid.empty() && std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.userId == uid; });
    if (!listed && Points(*p, board) > 0.0f) {
        // The player scored but the board has no entry yet: shown last until the next load, and
        // uploaded (that upload answers nobody).
        rows.push_back(Row{uid, p->playerName, EnumToInt(p->wrestlingStyle), Points(*p, board)});
        StoreBoard(*p, board, rows);
        // Runs as a routine of its own, so the board's answer does not wait for the upload.
        if (ConnectionState::connected() && !uid.empty()) self->StartRoutine(UploadEntry(self, board, [](bool, const std::string&) {}));
    } else {
        StoreBoard(*p, board, rows);
    }
    callback(true, kLoaded);
}

engine::Routine LoadLastBoardRoutine(SaveManager* self, Board board, Callback callback) {
    const std::string week = LastWeek(board);
    auto path = WeekPath(board, week);
    if (!path || !self->_database) {
        callback(true, kLoaded);
        co_return;
    }
    engine::Task<engine::DataSnapshot> task = self->_database->Read(*path);
    co_await engine::DoneOrTimeout(task, Timeout(self));
    const Read read = Finish(task);
    if (!Judge(read, callback)) co_return;
    PlayerData* p = Player();
    if (!p) {
        callback(true, kLoaded);
        co_return;
    }
    // Taken after the wait, because the references have to point into the player that is current
    // now.
    LastFields last = Last(*p, board);
    // Lowered before the rows are looked at, so an empty board or a player who is not on it leaves
    // no reward to claim.
    last.claim = 0;
    std::vector<Row> rows = read.outcome == Read::Outcome::Present ? WeeklyBoards::RowsOf(read.snapshot)
                                                                       : std::vector<Row>{};
    if (rows.empty()) {
        callback(true, kLoaded);
        co_return;
    }
    // RowsOf puts the highest score first, so the front row is the winner. The front of an empty
    // list must not be read, which the check above rules out.
    last.winner = rows.front().name;
    const std::string uid = WeeklyBoards::SignedInUserId();
    // Without a user id the search is skipped and the end stands for "not on the board", so place,
    // score, title and claim are left alone.
    auto own = uid.empty() ? rows.end()
                           : std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.userId == uid; });
    if (own != rows.end()) {
        // With scores 90, 80 and 70 and the player at 80, the index is 1 and the place 2. On the
        // competition board that earns "Tolvaro_mid", on the one-on-one board no title.
        const int index = static_cast<int>(own - rows.begin());
        last.place = index + 1;
        last.score = own->score;
        // Read once and used for both the title and the claim: a week whose result is already
        // recorded gives neither again.
        const bool recorded = HasPastResult(*p, board, week);
        if (const char* title = TitleFor(board, index)) {
            // One week won gives one title, however often its results are read again: the
            // device remembers the week, and a recorded result (claimed on any device, saved with
            // the player) means the title came with it.
            const std::string key = WeeklyBoards::TitleKey(board, week, uid);
            if (!recorded && Store().GetInt(key, 0) != 1) {
                // The title's promotion is made on the spot and carries just its name, with no
                // catalogue lookup. It goes to the front of the player's championships.
                auto promotion = std::make_shared<PromotionData>();
                promotion->promotionName = title;
                p->championships.insert(p->championships.begin(), PlayerData::Championship(promotion, 1));
                Store().SetInt(key, 1);
            }
        }
        // The index starts at zero, so exactly the first RewardPlaces places qualify. A place can
        // bring a claim without a title, as the two are decided separately.
        if (index < WeeklyBoards::RewardPlaces && !recorded) last.claim = 1;
    }
    callback(true, kLoaded);
}

}  // namespace

// --- Rows and keys ----------------------------------------------------------------------------------

std::vector<Row> WeeklyBoards::RowsOf(const engine::DataSnapshot& week) {
    std::vector<Row> rows;
    for (const engine::DataSnapshot& child : week.Children()) {
        // Unusable entries are left out one at a time, so a single damaged entry does not cost the
        // player the whole board. A row needs all three fields, each readable as its type.
        if (!child.Value().is_object() || child.ChildrenCount() < 2) continue;
        if (!child.HasChild("strUserName") || !child.HasChild("nStyle") || !child.HasChild("fScore")) continue;
        std::optional<std::string> name = child.Child("strUserName").AsString();
        std::optional<int> style = child.Child("nStyle").AsInt();
        std::optional<float> score = child.Child("fScore").AsFloat();
        if (!name || !style || !score) continue;
        rows.push_back(Row{child.Key(), *name, *style, *score});
    }
    // The sort is stable, so equal scores keep the order in which the cloud listed them: a with
    // 50, b with 70 and c with 50 become b, a, c.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return rows;
}

std::string WeeklyBoards::PointsKey(Board board, const std::string& week) {
    // Every week has its own key, such as "DATALeaderboard/W1" for week "W1", so a new week starts
    // without stored points.
    return (board == Board::Competition ? "DATALeaderboard/" : "DATAMultiplay/Ranking/") + week;
}

std::string WeeklyBoards::CheckKey(Board board, const std::string& week) {
    return (board == Board::Competition ? "CHECKLeaderboard/" : "CHECKMultiplay/Ranking/") + week;
}

std::string WeeklyBoards::DateKey(Board board) {
    // The key holds no week, so each save replaces the date of the board's previous one.
    return board == Board::Competition ? "COMPET_DATE/Leaderboard/" : "COMPET_DATE/Multiplay/Ranking/";
}

std::string WeeklyBoards::TitleKey(Board board, const std::string& week, const std::string& userId) {
    // The user id is part of the key, so two accounts on one device can each earn the title for
    // the same week.
    return (board == Board::Competition ? "TITLE/Leaderboard/" : "TITLE/Multiplay/Ranking/") + week + "/" + userId;
}

std::string WeeklyBoards::SignedInUserId() {
    std::optional<engine::CloudUser> user;
    // The cloud's own sign-in is asked only when there is no AuthManager, not when the manager has
    // no user. An id that cannot serve in a path is treated like no sign-in.
    if (AuthManager::instance) user = AuthManager::instance->CurrentUser();
    else if (engine::Cloud::auth()) user = engine::Cloud::auth()->CurrentUser();
    if (!user || !engine::CloudPath::IsSafeId(user->UserId)) return {};
    return user->UserId;
}

// --- Operations ---------------------------------------------------------------------------------------

void WeeklyBoards::LoadOwnPoints(Board board, Callback callback) {
    callback = Safe(std::move(callback));
    SaveManager* self = Ready(callback);
    if (!self) return;
    engine::Log::Info(board == Board::Competition ? "DoLoadLeaderboardData" : "DoLoadMultiplayboardData");
    PlayerData* p = Player();
    if (!Published(board) || !p) {
        callback(true, kLoaded);
        return;
    }
    // With canned user info the points start at 0, and neither the device nor the cloud is read.
    if (CannedUserInfo::Enabled()) {
        Points(*p, board) = 0.0f;
        callback(true, kLoaded);
        return;
    }
    const std::string key = PointsKey(board, CurrentWeek(board));
    // A stored copy wins without a look at the cloud. SaveOwnPoints writes to the device before it
    // uploads, so the cloud is needed only when this device has nothing for the week.
    if (AESEncryption::HasKey(key)) {
        engine::Log::Info(key);
        Points(*p, board) = AESEncryption::GetFloat(key);
        callback(true, kLoaded);
        return;
    }
    self->StartRoutine(LoadOwnPointsRoutine(self, board, std::move(callback)));
}

namespace {
// Answers a save of the own points once the device has them, then uploads them when connected.
engine::Routine SaveOwnPointsRoutine(SaveManager* self, Board board, engine::Task<void> stored,
                                     Callback callback) {
    // Waits for the store to finish, so success is never answered for points that are still being
    // written.
    co_await stored;
    const bool onDevice = stored.IsCompletedSuccessfully();
    if (!onDevice) engine::Log::Error("[Boards] the own points could not be stored on this device; the save failed");
    engine::Log::Info("====Load cloud Server for leaderboard=======");
    // Offline, the device's result alone decides the answer. The flag stays at 1, which leaves the
    // points for SendPending.
    if (!ConnectionState::connected()) {
        if (onDevice) callback(true, kSaved);
        else callback(false, kOperationFailed);
        co_return;
    }
    if (!onDevice) {
        // Turns a successful upload into a failed save when the device missed its copy: "Data
        // saved successfully" becomes "Operation Failed", while an upload that fails itself, say
        // with "Save data timeout", keeps its own text.
        callback = [done = std::move(callback)](bool ok, const std::string& message) {
            done(false, ok ? std::string(kOperationFailed) : message);
        };
    }
    co_await UploadEntry(self, board, std::move(callback));
}
}  // namespace

void WeeklyBoards::SaveOwnPoints(Board board, Callback callback) {
    callback = Safe(std::move(callback));
    SaveManager* self = Ready(callback);
    if (!self) return;
    PlayerData* p = Player();
    // A closed board or a score of zero is no failure: the caller gets success and nothing is
    // written, the flag included.
    if (!p || !Open(board) || Points(*p, board) <= 0.0f) {
        callback(true, kSaved);
        return;
    }
    const std::string week = CurrentWeek(board);
    const float points = Points(*p, board);
    engine::Log::Info("DoSaveLeaderboardData name[" + week + "] score[" + std::to_string(points) + "]");
    // The flag, the points and the date are one change: new points never look uploaded. Points
    // that do not reach the device make the save a failure, whatever the cloud got.
    engine::PreferenceBatch batch(Store());
    Store().SetInt(CheckKey(board, week), 1);
    AESEncryption::SetFloat(PointsKey(board, week), points);
    // The connection manager exists at this point, because Open answers false without one.
    Store().SetString(DateKey(board), Connection()->GetServerUtcNowTime().ToIso8601());
    self->StartRoutine(SaveOwnPointsRoutine(self, board, batch.Commit(), std::move(callback)));
}

void WeeklyBoards::SendPending() {
    SaveManager* self = SaveManager::instance;
    if (!self || !self->_database || !ConnectionState::connected()) return;
    PlayerData* p = Player();
    if (!p) return;
    for (Board board : {Board::Competition, Board::Multiplay}) {
        const std::string week = CurrentWeek(board);
        // Looks at the running week alone, and only while the board is open; points flagged under
        // an earlier week's key are not picked up here.
        if (week.empty() || !Open(board) || Store().GetInt(CheckKey(board, week)) != 1) continue;
        // The points in play are the newest; before they are loaded, the device's copy is.
        const std::string key = PointsKey(board, week);
        // No points in memory but a stored copy means they have not been loaded yet. UploadEntry
        // sends what is in memory and would answer success without sending, so the board is left
        // for a later call with its flag still at 1.
        if (Points(*p, board) <= 0.0f && AESEncryption::HasKey(key)) continue;
        // The board is captured by value because the answer can arrive after the loop has ended.
        self->StartRoutine(UploadEntry(self, board, [board](bool ok, const std::string& message) {
            if (!ok)
                engine::Log::Warning(std::string("[Boards] the points kept for the ") +
                                     (board == Board::Competition ? "competition" : "one-on-one") +
                                     " board did not reach the cloud yet: " + message);
        }));
    }
}

void WeeklyBoards::LoadRunningBoard(Board board, Callback callback) {
    callback = Safe(std::move(callback));
    SaveManager* self = Ready(callback);
    if (!self) return;
    // Reset before the published check, so an unpublished board or a failed read does not leave
    // the rows of an earlier load on show.
    if (PlayerData* p = Player()) ClearBoard(*p, board);
    if (!Published(board)) {
        callback(true, kLoaded);
        return;
    }
    self->StartRoutine(LoadRunningBoardRoutine(self, board, std::move(callback)));
}

void WeeklyBoards::LoadLastBoard(Board board, Callback callback) {
    callback = Safe(std::move(callback));
    SaveManager* self = Ready(callback, "Skipped (Not Initialized) DoLoadRankingLastLeaderboard");
    if (!self) return;
    if (PlayerData* p = Player()) {
        // The winner and the claim are cleared before any early answer, so a load that fails or is
        // not published offers no old reward. Place and score are replaced only when the player is
        // found on the board.
        LastFields last = Last(*p, board);
        last.claim = 0;
        last.winner.clear();
    }
    if (!Published(board)) {
        callback(true, kLoaded);
        return;
    }
    self->StartRoutine(LoadLastBoardRoutine(self, board, std::move(callback)));
}

void WeeklyBoards::LoadLeaderboardData(Callback callback) { LoadOwnPoints(Board::Competition, std::move(callback)); }
void WeeklyBoards::SaveLeaderboardData(Callback callback) { SaveOwnPoints(Board::Competition, std::move(callback)); }
void WeeklyBoards::LoadRankingLeaderboard(Callback callback) { LoadRunningBoard(Board::Competition, std::move(callback)); }
void WeeklyBoards::LoadRankingLastLeaderboard(Callback callback) { LoadLastBoard(Board::Competition, std::move(callback)); }
void WeeklyBoards::LoadMultiplayboardData(Callback callback) { LoadOwnPoints(Board::Multiplay, std::move(callback)); }
void WeeklyBoards::SaveMultiplayboardData(Callback callback) { SaveOwnPoints(Board::Multiplay, std::move(callback)); }
void WeeklyBoards::LoadRankingMultiplayboard(Callback callback) { LoadRunningBoard(Board::Multiplay, std::move(callback)); }
void WeeklyBoards::LoadRankingLastMultiplayboard(Callback callback) { LoadLastBoard(Board::Multiplay, std::move(callback)); }

void WeeklyBoards::UpdateDoingLeaderboardWeek(Callback callback) {
    callback = Safe(std::move(callback));
    SaveManager* self = Ready(callback);
    if (!self) return;
    if (!Published(Board::Competition)) {
        callback(true, kLoaded);
        return;
    }
    engine::Log::Info("^-^showRankingInfo DoUpdateDoingLeaderboardWeek is processing... ");
    // The save service's player save: local first, and the cloud copy only where it may be
    // replaced (a newer career in the cloud is never overwritten).
    self->SaveData([callback](bool ok, const std::string& message) { callback(ok, ok ? std::string(kLoaded) : message); });
}
