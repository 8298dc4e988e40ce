#pragma once
#include "data/DailyChallengeKinds.h"
#include "engine/Json.h"

// The saved progress of one daily challenge.
struct DailyChallengeProgress {
    int Progress = 0;
    bool HasRedeemed = false;
    bool operator==(const DailyChallengeProgress&) const = default;
    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};

// The saved daily challenges (document "DailyChallengesData"): progress and redeemed flag of
// each of the seven.
class DailyChallengeJSONData : public DailyChallengeKinds<DailyChallengeProgress> {
public:
    using Challenge = DailyChallengeProgress;
};
