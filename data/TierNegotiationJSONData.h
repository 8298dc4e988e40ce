#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// The promoter's lines on each card position the player could reach, and the replies to
// agreeing or refusing.
struct TierNegotiationJSONData {
    std::vector<std::string> opener;
    std::vector<std::string> low;
    std::vector<std::string> mid;
    std::vector<std::string> upper;
    std::vector<std::string> main;
    std::vector<std::string> agree;
    std::vector<std::string> deny;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
