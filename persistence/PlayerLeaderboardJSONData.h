#pragma once
#include <string>

#include "engine/Json.h"

// The player's own entry of a week on the competition board, stored at "Leaderboard/" + week + "/" + user id.
struct PlayerLeaderboardJSONData {
    std::string strUserName;
    int nStyle = 0;
    float fScore = 0.0f;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
