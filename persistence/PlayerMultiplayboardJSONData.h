#pragma once
#include <string>

#include "engine/Json.h"

// The player's own entry of a week on the one-on-one board, stored at "Multiplay/Ranking/" + week + "/" + user id.
struct PlayerMultiplayboardJSONData {
    std::string strUserName;
    int nStyle = 0;
    float fScore = 0.0f;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
