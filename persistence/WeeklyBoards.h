#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/cloud/DataSnapshot.h"

// The save service's part for the two weekly boards: the competition board ("Leaderboard/<week>")
// and the one-on-one board ("Multiplay/Ranking/<week>"), each week a map from user id to the
// player's entry. It keeps the player's own points of the running week locally and in the cloud,
// loads the running week's board into the player record, and reads last week's board for the
// winner, the player's final place, the title of the top places (once per week) and the claim to
// the end-of-week reward. Week names, publication and the open period are the connection
// service's, read at the moment of the call.
//
// Every operation answers its callback exactly once. Before the save service is initialised:
// (false, "Operation Failed") at once. A board read that times out or fails answers failure
// ("Load data timeout" or the cloud's text), with the running board left empty and last week's
// winner and claim cleared; the own points keep their value. An absent or empty week is a board
// with nobody on it, read successfully. Each cloud step waits at most the
// save service's `_timeoutTime` of frame time, and a time-out marks the game offline. The routines
// run on the save service's object.
class WeeklyBoards {
public:
    using Callback = std::function<void(bool success, const std::string& message)>;
    enum class Board { Competition, Multiplay };

    static constexpr const char* LEADERBOARD_PATH = "Leaderboard/";
    static constexpr const char* MULTIPLAY_RANKING_PATH = "Multiplay/Ranking/";
    // Places 1 to this one may claim the end-of-week reward.
    static constexpr int RewardPlaces = 500;

    // --- competition board
    static void LoadLeaderboardData(Callback callback);
    static void SaveLeaderboardData(Callback callback);
    static void LoadRankingLeaderboard(Callback callback);
    static void LoadRankingLastLeaderboard(Callback callback);
    // --- one-on-one board
    static void LoadMultiplayboardData(Callback callback);
    static void SaveMultiplayboardData(Callback callback);
    static void LoadRankingMultiplayboard(Callback callback);
    static void LoadRankingLastMultiplayboard(Callback callback);
    // Saves the player record locally and to the cloud when a new week begins.
    static void UpdateDoingLeaderboardWeek(Callback callback);

    // --- the same on either board
    static void LoadOwnPoints(Board board, Callback callback);
    static void SaveOwnPoints(Board board, Callback callback);
    static void LoadRunningBoard(Board board, Callback callback);
    static void LoadLastBoard(Board board, Callback callback);

    // One usable entry of a week's node.
    struct Row {
        std::string userId;
        std::string name;
        int style = 0;
        float score = 0.0f;
    };
    // The week's usable entries (objects of at least two fields holding "strUserName", "nStyle"
    // and "fScore" of the right kinds), highest points first, equal points in delivery order.
    static std::vector<Row> RowsOf(const engine::DataSnapshot& week);

    // Local keys of a board: own points (enciphered), upload flag, last save time.
    static std::string PointsKey(Board board, const std::string& week);
    static std::string CheckKey(Board board, const std::string& week);
    static std::string DateKey(Board board);
    // The plain preference that records that a week's title was given to that user.
    static std::string TitleKey(Board board, const std::string& week, const std::string& userId);
    // Sends the own points of this week that the cloud has not taken yet (their upload flag still
    // up, from this run or an earlier one); the newest points only.
    static void SendPending();
    // The signed-in user's id when it is a safe path segment; empty otherwise.
    static std::string SignedInUserId();
};
