#pragma once
#include <vector>

#include "engine/Json.h"
#include "locker/ShopBoostsDataManager.h"

// The saved boosts shop (document "BoostsStoreData"): the offers of the last restock.
class BoostsStoreSaveJSONData {
public:
    std::vector<ShopBoostsDataManager::PositionShop> shopInfo;
    ShopBoostsDataManager::ItemInfo milesInfo;
    ShopBoostsDataManager::ItemInfo aeroplaneInfo;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
