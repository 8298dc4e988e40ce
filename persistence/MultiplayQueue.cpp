/*
 * Runs a one-on-one queue on a cloud database: an open search is an entry under the searching
 * path, and once side B is filled it becomes a duel under the playing path with the same id. The
 * public functions check the database and the id, then start a routine that answers through a
 * callback with a status number first. The usual path is to check the queue, create or join, wait
 * or add a bot, move the entry, then post scores and mark finished. Two players may act on one
 * entry at once, so several steps read a record again before going on.
 */
#include "persistence/MultiplayQueue.h"

#include <algorithm>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/ICloudDatabase.h"
#include "persistence/ConnectionState.h"
#include "persistence/MultiplayJSONData.h"
#include "persistence/SaveManager.h"
#include "persistence/WeeklyBoards.h"

using Q = MultiplayQueue;

namespace {

std::string SearchPath(const std::string& id) { return std::string(Q::MULTIPLAY_SEARCHING_PATH) + "/" + id; }
std::string DuelPath(const std::string& id) { return std::string(Q::MULTIPLAY_PLAYING_PATH) + "/" + id; }

// Gives an empty name when no player data is loaded.
std::string PlayerName() {
    auto* m = PlayerDataManager::instance;
    return m && m->playerData ? m->playerData->playerName : std::string();
}

// How a cloud step ended.
enum class Outcome { Done, Failed, TimedOut };

// Call this after awaiting DoneOrTimeout: a task that is still not done then has run out of time,
// which also marks the connection as down. A refused or canceled task leaves the connection state
// alone. Pass a null error when the text is not needed.
template <class T>
Outcome Finish(const engine::Task<T>& task, std::string* error) {
    if (!task.IsDone()) {
        ConnectionState::SetConnected(false);
        return Outcome::TimedOut;
    }
    if (!task.IsCompletedSuccessfully()) {
        if (error) *error = task.IsCanceled() ? std::string("canceled") : engine::CloudError::InnermostMessage(task.Error(), 2);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

template <class R>
std::optional<R> Parse(const engine::DataSnapshot& snap) {
    return engine::json::FromText<R>(snap.GetRawJsonValue());
}

// A read of one search or duel: the record when it exists and parses, else the failure to
// report ("Load data timeout", the cloud's own message for a refused read, "Data do not exist"
// or "Load data Empty").
template <class R>
struct Lookup {
    std::optional<R> record;
    std::optional<std::string> failure;
};

// Sets exactly one of record and failure. ReadSearch and ReadDuel may afterwards add a failure
// beside the record, which is how their callers tell an incomplete entry from a missing one.
template <class R>
Lookup<R> Judge(const engine::Task<engine::DataSnapshot>& task) {
    Lookup<R> l;
    std::string error;
    const Outcome o = Finish(task, &error);
    if (o == Outcome::TimedOut) {
        l.failure = Q::LoadTimeout;
    } else if (o == Outcome::Failed) {
        l.failure = error;
    } else if (!task.Result().Exists()) {
        l.failure = Q::Missing;
    } else {
        l.record = Parse<R>(task.Result());
        if (!l.record) l.failure = Q::Empty;
    }
    return l;
}

bool Ready(SaveManager* s) { return s && s->_database; }

// --- routines -----------------------------------------------------------------------------------

engine::Routine RemoveLater(SaveManager* s, std::string path, float delay) {
    if (delay > 0.0f) co_await engine::Seconds(delay);
    // The database is checked again because it may have gone during the delay.
    if (!s->_database) co_return;
    engine::Task<void> t = s->_database->Remove(path);
    // The outcome is not looked at, so a failed removal simply leaves the record in place.
    co_await engine::DoneOrTimeout(t, s->_timeoutTime);
}

// Answers 0 without a signed-in user, 1 when there is nothing to join or the queue could not be
// read, 2 for an entry that already holds this player, and 3 for one whose side B is free. With 2
// and 3 the text is the duel id.
engine::Routine CheckQueue(SaveManager* s, Q::StateCallback cb) {
    const std::string path = Q::MULTIPLAY_SEARCHING_PATH;
    engine::Log::Debug("DoCheckMultiplaySearchingQueue path[" + path + "]");
    engine::Task<engine::DataSnapshot> task = s->_database->Read(path);
    co_await engine::DoneOrTimeout(task, s->_timeoutTime);
    const Outcome o = Finish(task, nullptr);
    if (o == Outcome::TimedOut) {
        engine::Log::Info("Load data timeout");
        cb(1, Q::QueueLoadFailed);
        co_return;
    }
    if (o == Outcome::Failed || !task.Result().Exists()) {
        engine::Log::Info("Data do not exist");
        cb(1, Q::QueueLoadFailed);
        co_return;
    }
    const engine::DataSnapshot& queue = task.Result();
    if (!queue.Value().is_object() || queue.ChildrenCount() < 1) {
        engine::Log::Info("Data is empty");
        cb(1, Q::QueueLoadFailed);
        co_return;
    }
    const std::string me = WeeklyBoards::SignedInUserId();
    if (me.empty()) {
        cb(0, Q::NoUser);
        co_return;
    }
    const int64_t now = Q::NowTicks();
    // Converts seconds to ticks at 10,000,000 per second, so a limit of 60 seconds would become
    // 600,000,000.
    const int64_t limit = static_cast<int64_t>(Q::searchLimitSeconds * 10'000'000.0);
    std::vector<MultiplaySearchingEntryData> entries;
    for (const engine::DataSnapshot& child : queue.Children()) {
        // Children that do not look like a search are passed over and left in the cloud.
        if (!engine::CloudPath::IsGuid(child.Key()) || !child.Value().is_object() || child.ChildrenCount() < 2) continue;
        auto start = child.Child("nStartTime").AsInt64();
        auto a = child.Child("strUser1ID").AsString();
        auto an = child.Child("strUser1Name").AsString();
        auto b = child.Child("strUser2ID").AsString();
        auto bn = child.Child("strUser2Name").AsString();
        // An empty string reads as a field that is there: only a missing or odd one skips.
        if (!child.Value().contains("strUser2ID") || !child.Value().contains("strUser2Name")) continue;
        // An empty side B is what marks a search as open, so an empty string is put back here in
        // case AsString gave no value for it.
        if (child.Value()["strUser2ID"].is_string() && child.Value()["strUser2ID"].get<std::string>().empty()) b = "";
        if (child.Value()["strUser2Name"].is_string() && child.Value()["strUser2Name"].get<std::string>().empty()) bn = "";
        if (!start || !a || !an || !b || !bn) continue;
        // Both directions are tested, so a start time too far ahead of this clock is dropped as
        // well. The removal runs as a routine of its own, and the check does not wait for it.
        if (now - *start > limit || *start - now > limit) {
            // Stale: nobody is waiting on it any more. Only its own side may clear it.
            if (*a == me || *b == me) s->StartRoutine(RemoveLater(s, SearchPath(child.Key()), 0.0f));
            continue;
        }
        entries.push_back({{*start, *a, *an, *b, *bn}, child.Key()});
    }
    // Newest first, with equal start times kept in queue order. The three passes below rank above
    // age: given an open entry from 300, one with this player as side B from 200 and one as side A
    // from 100, the oldest is returned.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& x, const auto& y) { return x.nStartTime > y.nStartTime; });
    for (const auto& e : entries)
        if (e.strUser1ID == me) {
            cb(2, e.strDuelID);
            co_return;
        }
    for (const auto& e : entries)
        if (e.strUser2ID == me) {
            cb(2, e.strDuelID);
            co_return;
        }
    // The player's own searches were caught in the first pass, so an open entry found here belongs
    // to someone else.
    for (const auto& e : entries)
        if (e.strUser2ID.empty()) {
            cb(3, e.strDuelID);
            co_return;
        }
    cb(1, Q::CreateAndWait);
}

// One write step of create, join or the simulated opponent: true when it went through, else
// the failure has been reported.
engine::Routine WriteStep(SaveManager* s, engine::Task<void> task, bool* ok, Q::StateCallback* cb) {
    // Both ok and cb point into the calling routine, which therefore has to wait for this one to
    // end.
    co_await engine::DoneOrTimeout(task, s->_timeoutTime);
    std::string error;
    const Outcome o = Finish(task, &error);
    *ok = o == Outcome::Done;
    if (o == Outcome::TimedOut) (*cb)(0, Q::SaveTimeout);
    else if (o == Outcome::Failed) (*cb)(0, error);
}

engine::Routine Create(SaveManager* s, Q::StateCallback cb) {
    const std::string me = WeeklyBoards::SignedInUserId();
    if (me.empty()) {
        cb(0, Q::NoUser);
        co_return;
    }
    // The key has to be a GUID, because CheckQueue skips other keys and BadId refuses them.
    const std::string id = engine::Random::Shared().NewGuid();
    MultiplaySearchingJSONData d{Q::NowTicks(), me, PlayerName(), "", ""};
    bool ok = false;
    co_await engine::WaitFor(s->StartRoutine(WriteStep(s, s->_database->WriteJson(SearchPath(id), engine::json::ToText(d)), &ok, &cb)));
    // WriteStep has already reported a failure, so only success is reported here and the callback
    // runs once.
    if (ok) cb(1, id);
}

// Writes side B (id, then name); `verify` reads the id back first, so a player who lost the
// race never overwrites the winner's name.
engine::Routine FillSideB(SaveManager* s, std::string id, std::string userId, std::string name, bool verify,
                          Q::StateCallback cb) {
    const std::string path = SearchPath(id);
    bool ok = false;
    co_await engine::WaitFor(s->StartRoutine(WriteStep(s, s->_database->WriteString(path + "/strUser2ID", userId), &ok, &cb)));
    if (!ok) co_return;
    if (verify) {
        engine::Task<engine::DataSnapshot> back = s->_database->Read(path);
        co_await engine::DoneOrTimeout(back, s->_timeoutTime);
        auto l = Judge<MultiplaySearchingEntryData>(back);
        if (l.failure) {
            cb(0, *l.failure);
            co_return;
        }
        // If another player's id stands in the entry by now, this one stops before writing a name.
        if (l.record->strUser2ID != userId) {
            cb(0, Q::SideTaken);
            co_return;
        }
    }
    // The name goes last because ReadSearch counts side B only when id and name are both there, so
    // a waiting creator does not see a half-filled side.
    co_await engine::WaitFor(s->StartRoutine(WriteStep(s, s->_database->WriteString(path + "/strUser2Name", name), &ok, &cb)));
    if (ok) cb(1, id);
}

// The result goes to out, which has to outlive this routine. An entry with an incomplete side B
// keeps its record and also gets the failure Empty.
engine::Routine ReadSearch(SaveManager* s, std::string id, Lookup<MultiplaySearchingEntryData>* out) {
    engine::Log::Debug("DoCheckMultiplaySearching path[" + SearchPath(id) + "]");
    engine::Task<engine::DataSnapshot> task = s->_database->Read(SearchPath(id));
    co_await engine::DoneOrTimeout(task, s->_timeoutTime);
    *out = Judge<MultiplaySearchingEntryData>(task);
    // side B counts once it has named itself too, so the duel never copies a joiner's blank name
    if (out->record && (out->record->strUser2ID.empty() || out->record->strUser2Name.empty())) out->failure = Q::Empty;
}

// Side B's id is always required, side A's only with bothSides. As in ReadSearch, an incomplete
// duel keeps its record next to the failure.
engine::Routine ReadDuel(SaveManager* s, std::string id, bool bothSides, Lookup<MultiplayPlayingEntryData>* out) {
    engine::Log::Debug("DoCheckMultiplaySearching path[" + DuelPath(id) + "]");
    engine::Task<engine::DataSnapshot> task = s->_database->Read(DuelPath(id));
    co_await engine::DoneOrTimeout(task, s->_timeoutTime);
    *out = Judge<MultiplayPlayingEntryData>(task);
    if (out->record && (out->record->strUser2ID.empty() || (bothSides && out->record->strUser1ID.empty())))
        out->failure = Q::Empty;
}

// Looks once and does not loop. Code 1 means side B is complete or the duel already exists; code 0
// carries the reason, which is Empty while nobody has joined.
engine::Routine WaitOpponent(SaveManager* s, std::string id, Q::StateCallback cb) {
    Lookup<MultiplaySearchingEntryData> l;
    co_await engine::WaitFor(s->StartRoutine(ReadSearch(s, id, &l)));
    if (!l.failure) {
        cb(1, id);
        co_return;
    }
    // The joiner may have moved the entry into a duel already: the creator, asking after its
    // entry, would otherwise wait on it for ever. Its own move then finds that duel.
    if (!l.record && *l.failure == std::string(Q::Missing)) {
        Lookup<MultiplayPlayingEntryData> made;
        co_await engine::WaitFor(s->StartRoutine(ReadDuel(s, id, true, &made)));
        if (made.record && !made.failure) {
            cb(1, id);
            co_return;
        }
    }
    // This is the failure from reading the search; one from the duel lookup is dropped.
    cb(0, *l.failure);
}

engine::Routine FakeOpponent(SaveManager* s, std::string id, Q::StateCallback cb) {
    // A player who joined meanwhile keeps the place.
    Lookup<MultiplaySearchingEntryData> l;
    co_await engine::WaitFor(s->StartRoutine(ReadSearch(s, id, &l)));
    // Tests the record and not the failure: a joiner who has written an id but no name yet still
    // makes ReadSearch report Empty, and must not be replaced by a bot.
    if (l.record && !l.record->strUser2ID.empty()) {
        cb(1, id);
        co_return;
    }
    // IsBot later recognises this id by its prefix alone.
    const std::string bot = Q::BotPrefix + std::to_string(engine::Clock::NowLocal().Ticks());
    const auto& names = Q::BotNames();
    const std::string name = names[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(names.size())))];
    // No id is read back for a bot, as verify is false.
    co_await engine::WaitFor(s->StartRoutine(FillSideB(s, id, bot, name, false, std::move(cb))));
}

engine::Routine Move(SaveManager* s, std::string id, Q::DuelCallback cb) {
    // Both the creator and the joiner may move an entry: the second finds the first's duel.
    Lookup<MultiplayPlayingEntryData> made;
    co_await engine::WaitFor(s->StartRoutine(ReadDuel(s, id, true, &made)));
    if (made.record) {
        // The id travels as its own callback argument, so it is cleared in the record before that
        // becomes text.
        made.record->strDuelID.clear();
        const std::string json = engine::json::ToText(*made.record);
        engine::Task<void> rm = s->_database->Remove(SearchPath(id));
        co_await engine::DoneOrTimeout(rm, s->_timeoutTime);
        cb(1, id, json);
        co_return;
    }
    Lookup<MultiplaySearchingEntryData> l;
    co_await engine::WaitFor(s->StartRoutine(ReadSearch(s, id, &l)));
    if (l.failure) {
        cb(0, *l.failure, "");
        co_return;
    }
    const auto& e = *l.record;
    // The start time is that of the move, not of the search. The difficulty is worked out from the
    // id, so creator and joiner arrive at the same value whichever of them moves the entry.
    MultiplayPlayingJSONData d{Q::NowTicks(), Q::DifficultyOf(id), e.strUser1ID, e.strUser1Name, 0, 0,
                               e.strUser2ID, e.strUser2Name, 0, 0};
    const std::string json = engine::json::ToText(d);
    // The duel is written before the search is removed. If the write fails the search is still
    // there and the move can be tried again; the other order could lose both. WaitOpponent also
    // relies on it when it looks for a duel after finding the search gone.
    engine::Task<void> w = s->_database->WriteJson(DuelPath(id), json);
    co_await engine::DoneOrTimeout(w, s->_timeoutTime);
    std::string error;
    const Outcome o = Finish(w, &error);
    if (o != Outcome::Done) {
        cb(0, o == Outcome::TimedOut ? std::string(Q::SaveTimeout) : error, "");
        co_return;
    }
    engine::Log::Debug("DoCheckMultiplaySearching path[" + SearchPath(id) + "]");
    engine::Task<void> rm = s->_database->Remove(SearchPath(id));
    co_await engine::DoneOrTimeout(rm, s->_timeoutTime);
    // A refused removal still counts as success, because the duel has been written. After a
    // timeout the duel stands too, so a repeated move finds it at the top of this routine.
    if (Finish(rm, nullptr) == Outcome::TimedOut) {
        cb(0, Q::LoadTimeout, "");
        co_return;
    }
    cb(1, id, json);
}

// Needs only side B's id in the duel, as bothSides is false.
engine::Routine WaitDuel(SaveManager* s, std::string id, Q::DuelCallback cb) {
    Lookup<MultiplayPlayingEntryData> l;
    co_await engine::WaitFor(s->StartRoutine(ReadDuel(s, id, false, &l)));
    if (l.failure) cb(0, *l.failure, "");
    else cb(1, id, engine::json::ToText(*l.record));
}

// A write of one of the own side's fields: (ok) or the failure text.
engine::Routine SideWrite(SaveManager* s, std::string path, std::string json, const char** failure) {
    // The value is sent as JSON text, for which a bare number such as 1 is enough.
    engine::Task<void> w = s->_database->WriteJson(path, json);
    co_await engine::DoneOrTimeout(w, s->_timeoutTime);
    const Outcome o = Finish(w, nullptr);
    *failure = o == Outcome::Done ? nullptr : o == Outcome::TimedOut ? Q::SideWriteTimeout : Q::SideWriteFailed;
}

// Finds the player's side by comparing ids and answers with the other side's name and score as
// read before the write. If side B posts 120 while side A stands at 90, nUser2Score becomes 120
// and the answer is side A's name with 90.
engine::Routine PostScore(SaveManager* s, std::string id, int score, Q::ScoreCallback cb) {
    const std::string me = WeeklyBoards::SignedInUserId();
    if (me.empty()) {
        cb(0, Q::NoUser, 0);
        co_return;
    }
    Lookup<MultiplayPlayingEntryData> l;
    co_await engine::WaitFor(s->StartRoutine(ReadDuel(s, id, true, &l)));
    if (l.failure) {
        cb(0, *l.failure, 0);
        co_return;
    }
    const auto& d = *l.record;
    std::string name, field;
    int theirs = 0;
    if (me == d.strUser1ID) {
        name = d.strUser2Name, theirs = d.nUser2Score, field = "nUser1Score";
    } else if (me == d.strUser2ID) {
        name = d.strUser1Name, theirs = d.nUser1Score, field = "nUser2Score";
    } else {
        cb(0, Q::NotInDuel, 0);
        co_return;
    }
    const char* failure = nullptr;
    // Only the one field is written, so two players posting at the same moment do not overwrite
    // each other's score.
    co_await engine::WaitFor(s->StartRoutine(SideWrite(s, DuelPath(id) + "/" + field, std::to_string(score), &failure)));
    if (failure) cb(0, failure, 0);
    else cb(1, name, theirs);
}

// Unlike PostScore, this takes the side from the caller's flag and does not compare ids.
engine::Routine MarkFinished(SaveManager* s, bool isJoinA, std::string id, Q::StateCallback cb) {
    const char* failure = nullptr;
    const std::string field = isJoinA ? "/nUser1Finished" : "/nUser2Finished";
    co_await engine::WaitFor(s->StartRoutine(SideWrite(s, DuelPath(id) + field, "1", &failure)));
    if (failure) cb(0, failure);
    else cb(1, id);
}

engine::Routine CheckFinished(SaveManager* s, std::string id, Q::StateCallback cb) {
    Lookup<MultiplayPlayingEntryData> l;
    co_await engine::WaitFor(s->StartRoutine(ReadDuel(s, id, true, &l)));
    if (l.failure) {
        cb(0, *l.failure);
        co_return;
    }
    const auto& d = *l.record;
    // A bot's side needs no finished mark. With side A at 1 and side B at 0 the duel is over
    // against a bot, but still running against a player.
    const bool over = d.nUser1Finished == 1 && (d.nUser2Finished == 1 || Q::IsBot(d.strUser2ID));
    // Only side A's client removes the duel. The insert comes last in the condition, so an id is
    // noted only once the duel is over, and repeated checks do not start a second removal.
    if (over && d.strUser1ID == WeeklyBoards::SignedInUserId() && s->_duelsBeingRemoved.insert(id).second)
        s->StartRoutine(RemoveLater(s, DuelPath(id), Q::duelRemovalDelay));
    // The answer is 1 whether or not the duel is over; the caller reads that from the marks in the
    // text.
    cb(1, engine::json::ToText(d));
}

// Ids become part of a cloud path, so anything but a GUID is refused before a path is built.
bool BadId(const std::string& id) { return !engine::CloudPath::IsGuid(id); }

}  // namespace

const std::array<const char*, 12>& MultiplayQueue::BotNames() {
    // The size is part of the return type, so adding a name means changing the count in the
    // declaration too.
    static const std::array<const char*, 12> names{"Marco", "Dana", "Tobias", "Lena", "Ruben", "Ingrid",
                                                   "Felix", "Carla", "Oskar", "Nadia", "Hugo", "Vera"};
    return names;
}

// A search from position 0 can match only at the start, which makes this a prefix test.
bool MultiplayQueue::IsBot(const std::string& userId) { return userId.rfind(BotPrefix, 0) == 0; }

// Mixes the id's bytes into an unsigned number, where overflow simply wraps, and maps it to 1
// through 9: a remainder of 4 gives 5. Clients that compute it differently would disagree on a
// duel's difficulty.
int MultiplayQueue::DifficultyOf(const std::string& duelId) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : duelId) h = (h ^ c) * 1099511628211ull;
    return static_cast<int>(h % 9) + 1;
}

// Uses UTC, so start times written by players in different time zones can be compared.
int64_t MultiplayQueue::NowTicks() { return engine::Clock::NowUtc().Ticks(); }

void Q::CheckMultiplaySearchingQueue(SaveManager* s, StateCallback cb) {
    // When the database is not ready the callback runs at once, before this function returns. It
    // gets the same answer as a failed read in CheckQueue.
    if (!Ready(s)) return cb(1, QueueLoadFailed);
    s->StartRoutine(CheckQueue(s, std::move(cb)));
}
void Q::CreateMultiplaySearchingQueue(SaveManager* s, StateCallback cb) {
    if (!Ready(s)) return cb(0, SaveTimeout);
    s->StartRoutine(Create(s, std::move(cb)));
}
void Q::JoinMultiplaySearchingQueue(SaveManager* s, const std::string& id, StateCallback cb) {
    if (!Ready(s)) return cb(0, SaveTimeout);
    if (BadId(id)) return cb(0, BadDuelId);
    const std::string me = WeeklyBoards::SignedInUserId();
    // An empty id must not be written, since it would leave side B looking free.
    if (me.empty()) return cb(0, NoUser);
    s->StartRoutine(FillSideB(s, id, me, PlayerName(), true, std::move(cb)));
}
void Q::CheckMultiplayWaitingSearchingOpponent(SaveManager* s, const std::string& id, StateCallback cb) {
    if (!Ready(s)) return cb(0, LoadTimeout);
    if (BadId(id)) return cb(0, BadDuelId);
    s->StartRoutine(WaitOpponent(s, id, std::move(cb)));
}
void Q::MakeMultiplayFakeOpponent(SaveManager* s, const std::string& id, StateCallback cb) {
    if (!Ready(s)) return cb(0, SaveTimeout);
    if (BadId(id)) return cb(0, BadDuelId);
    s->StartRoutine(FakeOpponent(s, id, std::move(cb)));
}
void Q::MoveMultiplaySearchingQueue(SaveManager* s, const std::string& id, DuelCallback cb) {
    if (!Ready(s)) return cb(0, LoadTimeout, "");
    if (BadId(id)) return cb(0, BadDuelId, "");
    // The routine takes its own copy of the id, because the caller's string may be gone by the
    // time it resumes.
    s->StartRoutine(Move(s, id, std::move(cb)));
}
void Q::CheckMultiplayWaitingMoveSearchingQueue(SaveManager* s, const std::string& id, DuelCallback cb) {
    if (!Ready(s)) return cb(0, LoadTimeout, "");
    if (BadId(id)) return cb(0, BadDuelId, "");
    s->StartRoutine(WaitDuel(s, id, std::move(cb)));
}
// The unnamed flag is not used: PostScore finds the side from the signed-in user.
void Q::ModifiedMutiplayPlayScore(SaveManager* s, bool, const std::string& id, int score, ScoreCallback cb) {
    if (!Ready(s)) return cb(0, LoadTimeout, 0);
    if (BadId(id)) return cb(0, BadDuelId, 0);
    s->StartRoutine(PostScore(s, id, score, std::move(cb)));
}
void Q::ModifiedMutiplayPlayFinished(SaveManager* s, bool isJoinA, const std::string& id, StateCallback cb) {
    if (!Ready(s)) return cb(0, SideWriteTimeout);
    if (BadId(id)) return cb(0, BadDuelId);
    s->StartRoutine(MarkFinished(s, isJoinA, id, std::move(cb)));
}
// The flag is ignored here as well, since CheckFinished compares ids to decide who removes the
// duel.
void Q::CheckMutiplayPlayFinished(SaveManager* s, bool, const std::string& id, StateCallback cb) {
    if (!Ready(s)) return cb(0, LoadTimeout);
    if (BadId(id)) return cb(0, BadDuelId);
    s->StartRoutine(CheckFinished(s, id, std::move(cb)));
}
