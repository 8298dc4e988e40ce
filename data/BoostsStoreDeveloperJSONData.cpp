#include "data/BoostsStoreDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::OrderedJson;
using JsonFields::Read;
using B = BoostsStoreDeveloperJSONData;

B::Prices B::Prices::FromJson(const Json& j) {
    Prices r;
    Read(j, "opener", r.opener);
    Read(j, "lowerCard", r.lowerCard);
    Read(j, "midCard", r.midCard);
    Read(j, "upperCard", r.upperCard);
    Read(j, "mainEvent", r.mainEvent);
    Read(j, "champion", r.champion);
    return r;
}
OrderedJson B::Prices::ToJson() const {
    return {{"opener", opener},       {"lowerCard", lowerCard}, {"midCard", midCard},
            {"upperCard", upperCard}, {"mainEvent", mainEvent}, {"champion", champion}};
}

B::UnitPrices B::UnitPrices::FromJson(const Json& j) {
    UnitPrices r;
    Read(j, "miles", r.miles);
    Read(j, "aeroplane", r.aeroplane);
    Read(j, "contract", r.contract);
    Read(j, "referee", r.referee);
    Read(j, "manager", r.manager);
    return r;
}
OrderedJson B::UnitPrices::ToJson() const {
    OrderedJson j;
    j["miles"] = miles.ToJson();
    j["aeroplane"] = aeroplane.ToJson();
    j["contract"] = contract.ToJson();
    j["referee"] = referee.ToJson();
    j["manager"] = manager.ToJson();
    return j;
}

B::Range B::Range::FromJson(const Json& j) {
    Range r;
    Read(j, "min", r.min);
    Read(j, "max", r.max);
    return r;
}
OrderedJson B::Range::ToJson() const { return {{"min", min}, {"max", max}}; }

B::UnlockLevels B::UnlockLevels::FromJson(const Json& j) {
    UnlockLevels r;
    Read(j, "lowerCard", r.lowerCard);
    Read(j, "midCard", r.midCard);
    Read(j, "upperCard", r.upperCard);
    Read(j, "mainEvent", r.mainEvent);
    Read(j, "champion", r.champion);
    return r;
}
OrderedJson B::UnlockLevels::ToJson() const {
    return {{"lowerCard", lowerCard}, {"midCard", midCard}, {"upperCard", upperCard},
            {"mainEvent", mainEvent}, {"champion", champion}};
}

B B::FromJson(const Json& j) {
    B r;
    Read(j, "itemUnitPrices", r.itemUnitPrices);
    Read(j, "refreshCost", r.refreshCost);
    Read(j, "refreshMinimumMoney", r.refreshMinimumMoney);
    Read(j, "managerShowStoreMultiplier", r.managerShowStoreMultiplier);
    Read(j, "positionShopUnlockLevels", r.positionShopUnlockLevels);
    return r;
}
OrderedJson B::ToJson() const {
    OrderedJson j;
    j["itemUnitPrices"] = itemUnitPrices.ToJson();
    j["refreshCost"] = refreshCost;
    j["refreshMinimumMoney"] = refreshMinimumMoney.ToJson();
    j["managerShowStoreMultiplier"] = managerShowStoreMultiplier;
    j["positionShopUnlockLevels"] = positionShopUnlockLevels.ToJson();
    return j;
}
