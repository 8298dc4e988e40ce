#include "data/DailyChallengeDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;
using D = DailyChallengeDeveloperJSONData;

void D::Reward::FromJson(const Json& j) {
    Read(j, "money", money);
    Read(j, "miles", miles);
    Read(j, "contract", contract);
    Read(j, "manager", manager);
    Read(j, "referee", referee);
}
void D::Reward::ToJson(Json& j) const {
    Write(j, "money", money);
    Write(j, "miles", miles);
    Write(j, "contract", contract);
    Write(j, "manager", manager);
    Write(j, "referee", referee);
}

void D::Challenge::FromJson(const Json& j) {
    Read(j, "QuantityGoal", QuantityGoal);
    Read(j, "Description", Description);
    Read(j, "Reward", Reward);
}
void D::Challenge::ToJson(Json& j) const {
    Write(j, "QuantityGoal", QuantityGoal);
    Write(j, "Description", Description);
    Write(j, "Reward", Reward);
}

void D::FromJson(const Json& j) {
    Read(j, "ChallengeWinMatch", ChallengeWinMatch);
    Read(j, "ChallengePerfectPromo", ChallengePerfectPromo);
    Read(j, "ChallengeMakePurchase", ChallengeMakePurchase);
    Read(j, "ChallengeNewBooking", ChallengeNewBooking);
    Read(j, "ChallengeWatchVideo", ChallengeWatchVideo);
    Read(j, "ChallengeSpeakToPromoter", ChallengeSpeakToPromoter);
    Read(j, "ChallengeRespondIncident", ChallengeRespondIncident);
}
void D::ToJson(Json& j) const {
    Write(j, "ChallengeWinMatch", ChallengeWinMatch);
    Write(j, "ChallengePerfectPromo", ChallengePerfectPromo);
    Write(j, "ChallengeMakePurchase", ChallengeMakePurchase);
    Write(j, "ChallengeNewBooking", ChallengeNewBooking);
    Write(j, "ChallengeWatchVideo", ChallengeWatchVideo);
    Write(j, "ChallengeSpeakToPromoter", ChallengeSpeakToPromoter);
    Write(j, "ChallengeRespondIncident", ChallengeRespondIncident);
}
