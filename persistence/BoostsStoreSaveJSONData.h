#pragma once
#include <vector>

#include "data/Enums.h"
#include "engine/Json.h"

// The saved boosts shop (document "BoostsStoreData"): the offers of the last restock. The offer
// types live with the record, so the saving needs nothing of the shop's own code.
class BoostsStoreSaveJSONData {
public:
    struct ItemInfo {
        int itemQuantity = 0;
        bool itemBought = false;
        bool operator==(const ItemInfo&) const = default;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    struct PositionShop {
        Enums::InventoryPosition position = Enums::InventoryPosition::OPENER;
        ItemInfo manager;
        ItemInfo referee;
        ItemInfo contract;
        bool operator==(const PositionShop&) const = default;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };

    std::vector<PositionShop> shopInfo;
    ItemInfo milesInfo;
    ItemInfo aeroplaneInfo;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
