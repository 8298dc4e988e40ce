#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class SaveManager;

// The save service's part for the one-on-one queue: open searches under "Multiplay/Searching",
// duels under "Multiplay/Playing", each keyed by a duel id (a lowercase GUID). The match flow
// decides when each operation runs; every operation answers its callback once, 1 for success
// and 0 for failure (the queue check answers 1, 2 or 3), after at most `_timeoutTime` of frame
// time per cloud step. A time-out marks the game offline.
//
// What the queue guards beyond the plain protocol:
//  - without a signed-in user nothing is written and the operation answers (0, NoUser);
//  - a queue child that cannot be read (a key that is no GUID, a missing or unconvertible
//    field) is skipped; a duel id that is no GUID is never put into a path (0, BadDuelId);
//  - an open search older than the search limit is skipped, and the player's own stale ones
//    are removed on the way;
//  - a join reads side B back before it writes its name: a player who lost the race to an
//    entry answers (0, SideTaken) and leaves the winner's name alone (the cloud server refuses
//    the losing write outright);
//  - a move finds a duel already made for the entry and answers with that one instead of
//    writing a second; a duel's difficulty follows from its id, so two moves of the same entry
//    still agree on it;
//  - side A removes a duel a few seconds after it saw both sides finished (or its own side
//    finished against the simulated opponent), once side B has had time to read the result.
class MultiplayQueue {
public:
    using StateCallback = std::function<void(int state, const std::string& data)>;
    using DuelCallback = std::function<void(int state, const std::string& data, const std::string& duelJson)>;
    using ScoreCallback = std::function<void(int state, const std::string& data, int score)>;

    static constexpr const char* MULTIPLAY_SEARCHING_PATH = "Multiplay/Searching";
    static constexpr const char* MULTIPLAY_PLAYING_PATH = "Multiplay/Playing";
    static constexpr const char* MULTIPLAY_RANKING_PATH = "Multiplay/Ranking/";
    static constexpr const char* BotPrefix = "FAKE-BOT-";

    static constexpr const char* QueueLoadFailed = "Data loaded failed";
    static constexpr const char* CreateAndWait = "Create Queue & Waiting";
    static constexpr const char* LoadTimeout = "Load data timeout";
    static constexpr const char* SaveTimeout = "Save data timeout";
    static constexpr const char* Missing = "Data do not exist";
    static constexpr const char* Empty = "Load data Empty";
    static constexpr const char* NotInDuel = "Load data Failed";
    static constexpr const char* SideWriteFailed = "Save do not exist";
    static constexpr const char* SideWriteTimeout = "Save data Empty";
    static constexpr const char* NoUser = "No signed-in user";
    static constexpr const char* BadDuelId = "Not a duel id";
    static constexpr const char* SideTaken = "Side B is already taken";

    // An open search older than this many seconds is left alone by the queue check.
    static inline float searchLimitSeconds = 60.0f;
    // Seconds side A waits after it saw the duel over before removing it.
    static inline float duelRemovalDelay = 5.0f;

    // The simulated opponent's twelve names.
    static const std::array<const char*, 12>& BotNames();
    static bool IsBot(const std::string& userId);
    // The difficulty of the duel with this id, 1 to 9.
    static int DifficultyOf(const std::string& duelId);
    // Clock ticks written as a search's and a duel's start (UTC, so devices compare).
    static int64_t NowTicks();

    static void CheckMultiplaySearchingQueue(SaveManager* s, StateCallback cb);
    static void CreateMultiplaySearchingQueue(SaveManager* s, StateCallback cb);
    static void JoinMultiplaySearchingQueue(SaveManager* s, const std::string& duelId, StateCallback cb);
    static void CheckMultiplayWaitingSearchingOpponent(SaveManager* s, const std::string& duelId, StateCallback cb);
    static void MakeMultiplayFakeOpponent(SaveManager* s, const std::string& duelId, StateCallback cb);
    static void MoveMultiplaySearchingQueue(SaveManager* s, const std::string& duelId, DuelCallback cb);
    static void CheckMultiplayWaitingMoveSearchingQueue(SaveManager* s, const std::string& duelId, DuelCallback cb);
    static void ModifiedMutiplayPlayScore(SaveManager* s, bool isJoinA, const std::string& duelId, int score,
                                          ScoreCallback cb);
    static void ModifiedMutiplayPlayFinished(SaveManager* s, bool isJoinA, const std::string& duelId, StateCallback cb);
    static void CheckMutiplayPlayFinished(SaveManager* s, bool isJoinA, const std::string& duelId, StateCallback cb);
};
