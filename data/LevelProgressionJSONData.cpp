/*
 * Carries the level progression document between JSON and plain structs, one named field at a
 * time. The root reads the level table, the perk list and two bonus tables, and the nested types
 * have their own FromJson and ToJson for their part. Every key is spelled once for reading and
 * once for writing, so a rename has to be made in both or a written document no longer reads back.
 */
#include "data/LevelProgressionJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

// No value is range-checked here. Inventory_Position stays a plain int, while the data manager's
// own perk entry holds an enum.
void LevelProgressionJSONData::LevelUpPerks::FromJson(const Json& j) {
    Read(j, "Level", Level);
    Read(j, "Inventory_Position", Inventory_Position);
    Read(j, "Perk_money", Perk_money);
    Read(j, "Perk_miles", Perk_miles);
    Read(j, "Perk_contract", Perk_contract);
    Read(j, "Perk_manager", Perk_manager);
    Read(j, "Perk_referee", Perk_referee);
}
void LevelProgressionJSONData::LevelUpPerks::ToJson(Json& j) const {
    Write(j, "Level", Level);
    Write(j, "Inventory_Position", Inventory_Position);
    Write(j, "Perk_money", Perk_money);
    Write(j, "Perk_miles", Perk_miles);
    Write(j, "Perk_contract", Perk_contract);
    Write(j, "Perk_manager", Perk_manager);
    Write(j, "Perk_referee", Perk_referee);
}

void LevelProgressionJSONData::MinigameBonus::FromJson(const Json& j) {
    Read(j, "Botch", Botch);
    Read(j, "Horrible", Horrible);
    Read(j, "Poor", Poor);
    Read(j, "Good", Good);
    Read(j, "Great", Great);
    Read(j, "Perfect", Perfect);
}
void LevelProgressionJSONData::MinigameBonus::ToJson(Json& j) const {
    Write(j, "Botch", Botch);
    Write(j, "Horrible", Horrible);
    Write(j, "Poor", Poor);
    Write(j, "Good", Good);
    Write(j, "Great", Great);
    Write(j, "Perfect", Perfect);
}

void LevelProgressionJSONData::FromJson(const Json& j) {
    Read(j, "OverRequiredToLevelUp", OverRequiredToLevelUp);
    Read(j, "LevelUpPerksList", LevelUpPerksList);
    // Both bonus tables have the same type, so swapping their keys would still compile.
    Read(j, "MinigameMoveStatusBonusValues", MinigameMoveStatusBonusValues);
    Read(j, "MinigamePromoStatusBonusValues", MinigamePromoStatusBonusValues);
}
void LevelProgressionJSONData::ToJson(Json& j) const {
    Write(j, "OverRequiredToLevelUp", OverRequiredToLevelUp);
    Write(j, "LevelUpPerksList", LevelUpPerksList);
    Write(j, "MinigameMoveStatusBonusValues", MinigameMoveStatusBonusValues);
    Write(j, "MinigamePromoStatusBonusValues", MinigamePromoStatusBonusValues);
}
