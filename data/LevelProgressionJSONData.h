/*
 * Plain holder for the level progression document as it is written, before
 * LevelProgressionDataManager takes it over through GetLoadedData. Member names match the JSON
 * keys, and every number starts at zero.
 */
#pragma once
#include <vector>

#include "data/JsonFields.h"

// The "Level Progression" designer document.
struct LevelProgressionJSONData {
    struct LevelUpPerks {
        int Level = 0;
        // Kept as the raw number from the document, so it can hold a value that matches no card
        // position.
        int Inventory_Position = 0;
        int Perk_money = 0;
        int Perk_miles = 0;
        int Perk_contract = 0;
        int Perk_manager = 0;
        int Perk_referee = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct MinigameBonus {
        float Botch = 0.0f;
        float Horrible = 0.0f;
        float Poor = 0.0f;
        float Good = 0.0f;
        float Great = 0.0f;
        float Perfect = 0.0f;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };

    std::vector<int> OverRequiredToLevelUp;
    std::vector<LevelUpPerks> LevelUpPerksList;
    // Same shape for moves and promos; only the member tells them apart.
    MinigameBonus MinigameMoveStatusBonusValues;
    MinigameBonus MinigamePromoStatusBonusValues;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
