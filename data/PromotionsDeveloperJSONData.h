/*
 * Holds the designer's numbers as lists grouped by card position, with one JSON reader and writer
 * pair for the whole and one for each nested group.
 */
#pragma once
#include <vector>

#include "data/JsonFields.h"

// The "Promotions" designer document; every array is indexed by unlock level - 1.
struct PromotionsDeveloperJSONData {
    struct PositionSalaries {
        std::vector<int> opener;
        std::vector<int> lowerCard;
        std::vector<int> midCard;
        std::vector<int> upperCard;
        std::vector<int> mainEvent;
        std::vector<int> champion;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    // Covers four positions; opener and champion have salaries but no unlock list here.
    struct PositionUnlockLevels {
        std::vector<int> unlockLowerCard;
        std::vector<int> unlockMidCard;
        std::vector<int> unlockUpperCard;
        std::vector<int> unlockMainEvent;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };

    std::vector<int> milesCostPerLevel;
    // With level 3 the champion's salary is positionsSalariesPerLevel.champion[2].
    PositionSalaries positionsSalariesPerLevel;
    PositionUnlockLevels positionUnlockLevelsPerLevel;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
