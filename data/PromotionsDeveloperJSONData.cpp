#include "data/PromotionsDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::OrderedJson;
using JsonFields::Read;
using JsonFields::Write;
using P = PromotionsDeveloperJSONData;

P::PositionSalaries P::PositionSalaries::FromJson(const Json& j) {
    PositionSalaries r;
    Read(j, "opener", r.opener);
    Read(j, "lowerCard", r.lowerCard);
    Read(j, "midCard", r.midCard);
    Read(j, "upperCard", r.upperCard);
    Read(j, "mainEvent", r.mainEvent);
    Read(j, "champion", r.champion);
    return r;
}
OrderedJson P::PositionSalaries::ToJson() const {
    OrderedJson j;
    j["opener"] = Write(opener);
    j["lowerCard"] = Write(lowerCard);
    j["midCard"] = Write(midCard);
    j["upperCard"] = Write(upperCard);
    j["mainEvent"] = Write(mainEvent);
    j["champion"] = Write(champion);
    return j;
}

P::PositionUnlockLevels P::PositionUnlockLevels::FromJson(const Json& j) {
    PositionUnlockLevels r;
    Read(j, "unlockLowerCard", r.unlockLowerCard);
    Read(j, "unlockMidCard", r.unlockMidCard);
    Read(j, "unlockUpperCard", r.unlockUpperCard);
    Read(j, "unlockMainEvent", r.unlockMainEvent);
    return r;
}
OrderedJson P::PositionUnlockLevels::ToJson() const {
    OrderedJson j;
    j["unlockLowerCard"] = Write(unlockLowerCard);
    j["unlockMidCard"] = Write(unlockMidCard);
    j["unlockUpperCard"] = Write(unlockUpperCard);
    j["unlockMainEvent"] = Write(unlockMainEvent);
    return j;
}

P P::FromJson(const Json& j) {
    P r;
    Read(j, "milesCostPerLevel", r.milesCostPerLevel);
    Read(j, "positionsSalariesPerLevel", r.positionsSalariesPerLevel);
    Read(j, "positionUnlockLevelsPerLevel", r.positionUnlockLevelsPerLevel);
    return r;
}
OrderedJson P::ToJson() const {
    OrderedJson j;
    j["milesCostPerLevel"] = Write(milesCostPerLevel);
    j["positionsSalariesPerLevel"] = positionsSalariesPerLevel.ToJson();
    j["positionUnlockLevelsPerLevel"] = positionUnlockLevelsPerLevel.ToJson();
    return j;
}
