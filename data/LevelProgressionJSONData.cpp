#include "data/LevelProgressionJSONData.h"

using JsonFields::Read;
using JsonFields::Write;

LevelProgressionJSONData::LevelUpPerks LevelProgressionJSONData::LevelUpPerks::FromJson(const JsonFields::Json& j) {
    LevelUpPerks r;
    Read(j, "Level", r.Level);
    Read(j, "Inventory_Position", r.Inventory_Position);
    Read(j, "Perk_money", r.Perk_money);
    Read(j, "Perk_miles", r.Perk_miles);
    Read(j, "Perk_contract", r.Perk_contract);
    Read(j, "Perk_manager", r.Perk_manager);
    Read(j, "Perk_referee", r.Perk_referee);
    return r;
}

JsonFields::OrderedJson LevelProgressionJSONData::LevelUpPerks::ToJson() const {
    return {{"Level", Level},           {"Inventory_Position", Inventory_Position},
            {"Perk_money", Perk_money}, {"Perk_miles", Perk_miles},
            {"Perk_contract", Perk_contract}, {"Perk_manager", Perk_manager},
            {"Perk_referee", Perk_referee}};
}

LevelProgressionJSONData::MinigameBonus LevelProgressionJSONData::MinigameBonus::FromJson(const JsonFields::Json& j) {
    MinigameBonus r;
    Read(j, "Botch", r.Botch);
    Read(j, "Horrible", r.Horrible);
    Read(j, "Poor", r.Poor);
    Read(j, "Good", r.Good);
    Read(j, "Great", r.Great);
    Read(j, "Perfect", r.Perfect);
    return r;
}

JsonFields::OrderedJson LevelProgressionJSONData::MinigameBonus::ToJson() const {
    return {{"Botch", Botch}, {"Horrible", Horrible}, {"Poor", Poor},
            {"Good", Good},   {"Great", Great},       {"Perfect", Perfect}};
}

LevelProgressionJSONData LevelProgressionJSONData::FromJson(const JsonFields::Json& j) {
    LevelProgressionJSONData r;
    Read(j, "OverRequiredToLevelUp", r.OverRequiredToLevelUp);
    Read(j, "LevelUpPerksList", r.LevelUpPerksList);
    Read(j, "MinigameMoveStatusBonusValues", r.MinigameMoveStatusBonusValues);
    Read(j, "MinigamePromoStatusBonusValues", r.MinigamePromoStatusBonusValues);
    return r;
}

JsonFields::OrderedJson LevelProgressionJSONData::ToJson() const {
    JsonFields::OrderedJson j;
    j["OverRequiredToLevelUp"] = Write(OverRequiredToLevelUp);
    j["LevelUpPerksList"] = Write(LevelUpPerksList);
    j["MinigameMoveStatusBonusValues"] = MinigameMoveStatusBonusValues.ToJson();
    j["MinigamePromoStatusBonusValues"] = MinigamePromoStatusBonusValues.ToJson();
    return j;
}
