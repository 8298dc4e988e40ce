/*
 * Moves the boost shop's settings between JSON and nested structs. The outer FromJson and ToJson
 * name the top-level keys and hand whole structs to Read and Write, so each inner struct carries
 * its own pair of methods. Both methods of a pair must spell a field's key alike, or a value
 * written out would not be found when read back.
 */
#include "data/BoostsStoreDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;
using B = BoostsStoreDeveloperJSONData;

void B::Prices::FromJson(const Json& j) {
    Read(j, "opener", opener);
    Read(j, "lowerCard", lowerCard);
    Read(j, "midCard", midCard);
    Read(j, "upperCard", upperCard);
    Read(j, "mainEvent", mainEvent);
    Read(j, "champion", champion);
}
void B::Prices::ToJson(Json& j) const {
    Write(j, "opener", opener);
    Write(j, "lowerCard", lowerCard);
    Write(j, "midCard", midCard);
    Write(j, "upperCard", upperCard);
    Write(j, "mainEvent", mainEvent);
    Write(j, "champion", champion);
}

// Each key holds a whole Prices object, so a price is reached by item first and position second,
// as in miles, then midCard.
void B::UnitPrices::FromJson(const Json& j) {
    Read(j, "miles", miles);
    Read(j, "aeroplane", aeroplane);
    Read(j, "contract", contract);
    Read(j, "referee", referee);
    Read(j, "manager", manager);
}
void B::UnitPrices::ToJson(Json& j) const {
    Write(j, "miles", miles);
    Write(j, "aeroplane", aeroplane);
    Write(j, "contract", contract);
    Write(j, "referee", referee);
    Write(j, "manager", manager);
}

void B::Range::FromJson(const Json& j) {
    Read(j, "min", min);
    Read(j, "max", max);
}
void B::Range::ToJson(Json& j) const {
    Write(j, "min", min);
    Write(j, "max", max);
}

// The keys repeat those of Prices but hold levels, not money; only the enclosing key,
// positionShopUnlockLevels or itemUnitPrices, tells the two apart.
void B::UnlockLevels::FromJson(const Json& j) {
    Read(j, "lowerCard", lowerCard);
    Read(j, "midCard", midCard);
    Read(j, "upperCard", upperCard);
    Read(j, "mainEvent", mainEvent);
    Read(j, "champion", champion);
}
void B::UnlockLevels::ToJson(Json& j) const {
    Write(j, "lowerCard", lowerCard);
    Write(j, "midCard", midCard);
    Write(j, "upperCard", upperCard);
    Write(j, "mainEvent", mainEvent);
    Write(j, "champion", champion);
}

void B::FromJson(const Json& j) {
    Read(j, "itemUnitPrices", itemUnitPrices);
    Read(j, "refreshCost", refreshCost);
    Read(j, "refreshMinimumMoney", refreshMinimumMoney);
    Read(j, "managerShowStoreMultiplier", managerShowStoreMultiplier);
    Read(j, "positionShopUnlockLevels", positionShopUnlockLevels);
}
void B::ToJson(Json& j) const {
    Write(j, "itemUnitPrices", itemUnitPrices);
    Write(j, "refreshCost", refreshCost);
    Write(j, "refreshMinimumMoney", refreshMinimumMoney);
    Write(j, "managerShowStoreMultiplier", managerShowStoreMultiplier);
    Write(j, "positionShopUnlockLevels", positionShopUnlockLevels);
}
