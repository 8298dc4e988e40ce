#include "data/IncidentDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::OrderedJson;
using JsonFields::Read;
using I = IncidentDeveloperJSONData;

I::UnlockLevels I::UnlockLevels::FromJson(const Json& j) {
    UnlockLevels r;
    Read(j, "lowerCard", r.lowerCard);
    Read(j, "midCard", r.midCard);
    Read(j, "upperCard", r.upperCard);
    Read(j, "mainEvent", r.mainEvent);
    Read(j, "champion", r.champion);
    return r;
}
OrderedJson I::UnlockLevels::ToJson() const {
    return {{"lowerCard", lowerCard}, {"midCard", midCard}, {"upperCard", upperCard},
            {"mainEvent", mainEvent}, {"champion", champion}};
}

I::Rewards I::Rewards::FromJson(const Json& j) {
    Rewards r;
    Read(j, "miles", r.miles);
    Read(j, "contract", r.contract);
    Read(j, "referee", r.referee);
    Read(j, "manager", r.manager);
    return r;
}
OrderedJson I::Rewards::ToJson() const {
    return {{"miles", miles}, {"contract", contract}, {"referee", referee}, {"manager", manager}};
}

I I::FromJson(const Json& j) {
    I r;
    Read(j, "positionRewardUnlockLevels", r.positionRewardUnlockLevels);
    Read(j, "itemReward", r.itemReward);
    return r;
}
OrderedJson I::ToJson() const {
    OrderedJson j;
    j["positionRewardUnlockLevels"] = positionRewardUnlockLevels.ToJson();
    j["itemReward"] = itemReward.ToJson();
    return j;
}
