#pragma once
#include "data/JsonFields.h"

// The "Incident" designer document.
struct IncidentDeveloperJSONData {
    struct UnlockLevels {
        int lowerCard = 0;
        int midCard = 0;
        int upperCard = 0;
        int mainEvent = 0;
        int champion = 0;
        static UnlockLevels FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };
    struct Rewards {
        int miles = 0;
        int contract = 0;
        int referee = 0;
        int manager = 0;
        static Rewards FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };

    UnlockLevels positionRewardUnlockLevels;
    Rewards itemReward;

    static IncidentDeveloperJSONData FromJson(const JsonFields::Json& j);
    JsonFields::OrderedJson ToJson() const;
};
