#pragma once
#include <cstdint>
#include <string>

#include "engine/Json.h"

// The records of the one-on-one queue, as they stand in the cloud and as they are read back.
// Keys are written in declaration order; an unset string is "" (never null).

// An open search at "Multiplay/Searching/<duel id>".
struct MultiplaySearchingJSONData {
    int64_t nStartTime = 0;
    std::string strUser1ID;
    std::string strUser1Name;
    std::string strUser2ID;
    std::string strUser2Name;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};

// A search read back, under its key ("strDuelID" is written first).
struct MultiplaySearchingEntryData : MultiplaySearchingJSONData {
    std::string strDuelID;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};

// A duel at "Multiplay/Playing/<duel id>": side A is the search's creator, side B the joiner or
// the simulated opponent.
struct MultiplayPlayingJSONData {
    int64_t nStartTime = 0;
    int nDifficulty = 0;
    std::string strUser1ID;
    std::string strUser1Name;
    int nUser1Score = 0;
    int nUser1Finished = 0;
    std::string strUser2ID;
    std::string strUser2Name;
    int nUser2Score = 0;
    int nUser2Finished = 0;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};

// A duel read back; its text carries "strDuelID" too (first), which readers of the duel ignore.
struct MultiplayPlayingEntryData : MultiplayPlayingJSONData {
    std::string strDuelID;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
