/*
 * Holds the boost shop's settings as plain values, nested in the same shape as their JSON
 * document. Every number starts at zero, so an object that FromJson has not filled has zero
 * prices, costs and levels.
 */
#pragma once
#include "data/JsonFields.h"

// The "Boosts Store" designer document.
struct BoostsStoreDeveloperJSONData {
    // Unit prices per card position, opener to champion.
    struct Prices {
        int opener = 0;
        int lowerCard = 0;
        int midCard = 0;
        int upperCard = 0;
        int mainEvent = 0;
        int champion = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    // Five items by six positions make thirty separate prices; none is derived from another.
    struct UnitPrices {
        Prices miles;
        Prices aeroplane;
        Prices contract;
        Prices referee;
        Prices manager;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct Range {
        int min = 0;
        int max = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    // Has no opener, which has a price but no unlock level.
    struct UnlockLevels {
        int lowerCard = 0;
        int midCard = 0;
        int upperCard = 0;
        int mainEvent = 0;
        int champion = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };

    UnitPrices itemUnitPrices;
    int refreshCost = 0;
    Range refreshMinimumMoney;
    // Starts at 0, not at a neutral 1, so multiplying by it before a document is read gives 0.
    float managerShowStoreMultiplier = 0.0f;
    UnlockLevels positionShopUnlockLevels;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
