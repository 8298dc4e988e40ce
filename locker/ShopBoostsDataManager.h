#pragma once
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/Json.h"

class BoostsStoreSaveJSONData;

// The boosts shop's current offers: per card position a manager, referee and contract offer,
// and the miles and aeroplane offers. This holds what the saved shop record carries; the shop
// screens build their items from it.
class ShopBoostsDataManager : public engine::Component {
public:
    static inline ShopBoostsDataManager* instance = nullptr;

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

    std::vector<PositionShop> _shopInfo;
    ItemInfo _milesInfo;
    ItemInfo _aeroplaneInfo;

    // A new record carrying the live offers.
    BoostsStoreSaveJSONData SetSaveData() const;
    // Takes the record's offers as the live ones; does not save.
    void GetLoadedData(const BoostsStoreSaveJSONData& data);
    // A fresh shop: one offer per card position (opener to champion), nothing bought, then the
    // shop record is saved (its answer is not needed).
    void RefreshValues();

protected:
    void Awake() override;
    void OnDestroy() override;
};
