/*
 * Converts the saved boosts shop between its records and JSON, each record handling its own
 * fields. A key appears once in a FromJson and once in the matching ToJson; renaming it on one
 * side alone would stop saved values from being found.
 */
#include "persistence/BoostsStoreSaveJSONData.h"

#include "persistence/SaveJson.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void BoostsStoreSaveJSONData::ItemInfo::FromJson(const Json& j) {
    Read(j, "itemQuantity", itemQuantity);
    Read(j, "itemBought", itemBought);
    // A negative stored count is raised to zero: a saved -3 loads as 0, while itemBought stays as
    // read.
    if (itemQuantity < 0) itemQuantity = 0;
}
void BoostsStoreSaveJSONData::ItemInfo::ToJson(Json& j) const {
    Write(j, "itemQuantity", itemQuantity);
    Write(j, "itemBought", itemBought);
}

void BoostsStoreSaveJSONData::PositionShop::FromJson(const Json& j) {
    // Only the six card positions (opener to champion) have a shop.
    SaveJson::ReadEnum(j, "position", position, 6);
    Read(j, "manager", manager);
    Read(j, "referee", referee);
    Read(j, "contract", contract);
}
void BoostsStoreSaveJSONData::PositionShop::ToJson(Json& j) const {
    Write(j, "position", position);
    Write(j, "manager", manager);
    Write(j, "referee", referee);
    Write(j, "contract", contract);
}

void BoostsStoreSaveJSONData::FromJson(const Json& j) {
    Read(j, "shopInfo", shopInfo);
    Read(j, "milesInfo", milesInfo);
    Read(j, "aeroplaneInfo", aeroplaneInfo);
}
void BoostsStoreSaveJSONData::ToJson(Json& j) const {
    Write(j, "shopInfo", shopInfo);
    Write(j, "milesInfo", milesInfo);
    Write(j, "aeroplaneInfo", aeroplaneInfo);
}
