#include "persistence/DailyChallengeJSONData.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void DailyChallengeJSONData::Challenge::FromJson(const Json& j) {
    Read(j, "Progress", Progress);
    Read(j, "HasRedeemed", HasRedeemed);
}
void DailyChallengeJSONData::Challenge::ToJson(Json& j) const {
    Write(j, "Progress", Progress);
    Write(j, "HasRedeemed", HasRedeemed);
}

void DailyChallengeJSONData::FromJson(const Json& j) {
    Read(j, "ChallengeWinMatch", ChallengeWinMatch);
    Read(j, "ChallengePerfectPromo", ChallengePerfectPromo);
    Read(j, "ChallengeMakePurchase", ChallengeMakePurchase);
    Read(j, "ChallengeNewBooking", ChallengeNewBooking);
    Read(j, "ChallengeWatchVideo", ChallengeWatchVideo);
    Read(j, "ChallengeSpeakToPromoter", ChallengeSpeakToPromoter);
    Read(j, "ChallengeRespondIncident", ChallengeRespondIncident);
}
void DailyChallengeJSONData::ToJson(Json& j) const {
    Write(j, "ChallengeWinMatch", ChallengeWinMatch);
    Write(j, "ChallengePerfectPromo", ChallengePerfectPromo);
    Write(j, "ChallengeMakePurchase", ChallengeMakePurchase);
    Write(j, "ChallengeNewBooking", ChallengeNewBooking);
    Write(j, "ChallengeWatchVideo", ChallengeWatchVideo);
    Write(j, "ChallengeSpeakToPromoter", ChallengeSpeakToPromoter);
    Write(j, "ChallengeRespondIncident", ChallengeRespondIncident);
}
