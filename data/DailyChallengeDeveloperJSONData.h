#pragma once
#include <string>

#include "data/JsonFields.h"

// The "Daily Challenges" designer document: one entry per challenge kind.
struct DailyChallengeDeveloperJSONData {
    struct Reward {
        int money = 0;
        int miles = 0;
        int contract = 0;
        int manager = 0;
        int referee = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct Challenge {
        int QuantityGoal = 0;
        std::string Description;
        struct Reward Reward;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };

    Challenge ChallengeWinMatch;
    Challenge ChallengePerfectPromo;
    Challenge ChallengeMakePurchase;
    Challenge ChallengeNewBooking;
    Challenge ChallengeWatchVideo;
    Challenge ChallengeSpeakToPromoter;
    Challenge ChallengeRespondIncident;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
