/*
 * Converts a challenge's design and its reward to and from JSON, the reward being an object nested
 * in the design.
 */
#include "data/DailyChallengeDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;
using D = DailyChallengeDesign;

void DailyChallengeReward::FromJson(const Json& j) {
    Read(j, "money", money);
    Read(j, "miles", miles);
    Read(j, "contract", contract);
    Read(j, "manager", manager);
    Read(j, "referee", referee);
}
void DailyChallengeReward::ToJson(Json& j) const {
    Write(j, "money", money);
    Write(j, "miles", miles);
    Write(j, "contract", contract);
    Write(j, "manager", manager);
    Write(j, "referee", referee);
}

// Keys at this level begin with a capital while those inside Reward are lower case; both spellings
// belong to the document format and must match ToJson.
void D::FromJson(const Json& j) {
    Read(j, "QuantityGoal", QuantityGoal);
    Read(j, "Description", Description);
    Read(j, "Reward", Reward);
}
void D::ToJson(Json& j) const {
    Write(j, "QuantityGoal", QuantityGoal);
    Write(j, "Description", Description);
    Write(j, "Reward", Reward);
}
