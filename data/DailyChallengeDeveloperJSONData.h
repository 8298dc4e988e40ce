#pragma once
#include <string>

#include "data/DailyChallengeKinds.h"
#include "data/JsonFields.h"

// What completing a daily challenge pays.
struct DailyChallengeReward {
    int money = 0;
    int miles = 0;
    int contract = 0;
    int manager = 0;
    int referee = 0;
    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};

// One challenge kind of the "Daily Challenges" designer document: its goal, text and reward.
struct DailyChallengeDesign {
    int QuantityGoal = 0;
    std::string Description;
    DailyChallengeReward Reward;
    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};

// The "Daily Challenges" designer document: one entry per challenge kind.
struct DailyChallengeDeveloperJSONData : DailyChallengeKinds<DailyChallengeDesign, MissingChallengeKeys::Logged> {
    using Reward = DailyChallengeReward;
    using Challenge = DailyChallengeDesign;
};
