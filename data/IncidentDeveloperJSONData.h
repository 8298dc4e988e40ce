/*
 * Holds the player level that unlocks each card position and the amount of each reward as plain
 * ints. All start at 0, so a key the document lacks leaves 0 in a fresh record.
 */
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
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct Rewards {
        int miles = 0;
        int contract = 0;
        int referee = 0;
        int manager = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };

    UnlockLevels positionRewardUnlockLevels;
    Rewards itemReward;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
