#include "data/DailyChallengeDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::OrderedJson;
using JsonFields::Read;
using D = DailyChallengeDeveloperJSONData;

D::Reward D::Reward::FromJson(const Json& j) {
    Reward r;
    Read(j, "money", r.money);
    Read(j, "miles", r.miles);
    Read(j, "contract", r.contract);
    Read(j, "manager", r.manager);
    Read(j, "referee", r.referee);
    return r;
}
OrderedJson D::Reward::ToJson() const {
    return {{"money", money}, {"miles", miles}, {"contract", contract}, {"manager", manager}, {"referee", referee}};
}

D::Challenge D::Challenge::FromJson(const Json& j) {
    Challenge r;
    Read(j, "QuantityGoal", r.QuantityGoal);
    Read(j, "Description", r.Description);
    Read(j, "Reward", r.Reward);
    return r;
}
OrderedJson D::Challenge::ToJson() const {
    OrderedJson j;
    j["QuantityGoal"] = QuantityGoal;
    j["Description"] = Description;
    j["Reward"] = Reward.ToJson();
    return j;
}

D D::FromJson(const Json& j) {
    D r;
    Read(j, "ChallengeWinMatch", r.ChallengeWinMatch);
    Read(j, "ChallengePerfectPromo", r.ChallengePerfectPromo);
    Read(j, "ChallengeMakePurchase", r.ChallengeMakePurchase);
    Read(j, "ChallengeNewBooking", r.ChallengeNewBooking);
    Read(j, "ChallengeWatchVideo", r.ChallengeWatchVideo);
    Read(j, "ChallengeSpeakToPromoter", r.ChallengeSpeakToPromoter);
    Read(j, "ChallengeRespondIncident", r.ChallengeRespondIncident);
    return r;
}
OrderedJson D::ToJson() const {
    OrderedJson j;
    j["ChallengeWinMatch"] = ChallengeWinMatch.ToJson();
    j["ChallengePerfectPromo"] = ChallengePerfectPromo.ToJson();
    j["ChallengeMakePurchase"] = ChallengeMakePurchase.ToJson();
    j["ChallengeNewBooking"] = ChallengeNewBooking.ToJson();
    j["ChallengeWatchVideo"] = ChallengeWatchVideo.ToJson();
    j["ChallengeSpeakToPromoter"] = ChallengeSpeakToPromoter.ToJson();
    j["ChallengeRespondIncident"] = ChallengeRespondIncident.ToJson();
    return j;
}
