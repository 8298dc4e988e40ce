#pragma once
#include "engine/Json.h"

// The saved daily challenges (document "DailyChallengesData"): progress and redeemed flag of
// each of the seven.
class DailyChallengeJSONData {
public:
    struct Challenge {
        int Progress = 0;
        bool HasRedeemed = false;
        bool operator==(const Challenge&) const = default;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };

    Challenge ChallengeWinMatch;
    Challenge ChallengePerfectPromo;
    Challenge ChallengeMakePurchase;
    Challenge ChallengeNewBooking;
    Challenge ChallengeWatchVideo;
    Challenge ChallengeSpeakToPromoter;
    Challenge ChallengeRespondIncident;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
