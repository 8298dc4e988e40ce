#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// The "Leaderboard" designer document: from when the weekly competition counts as published
// (ISO 8601, universal time).
struct LeaderboardDeveloperJSONData {
    std::string PublishDate;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
