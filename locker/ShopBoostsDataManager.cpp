#include "locker/ShopBoostsDataManager.h"

#include <cmath>

#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/PromotionData.h"
#include "engine/Singleton.h"
#include "persistence/BoostsStoreSaveJSONData.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveManager.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void ShopBoostsDataManager::ItemInfo::FromJson(const Json& j) {
    Read(j, "itemQuantity", itemQuantity);
    Read(j, "itemBought", itemBought);
    if (itemQuantity < 0) itemQuantity = 0;
}
void ShopBoostsDataManager::ItemInfo::ToJson(Json& j) const {
    Write(j, "itemQuantity", itemQuantity);
    Write(j, "itemBought", itemBought);
}

void ShopBoostsDataManager::PositionShop::FromJson(const Json& j) {
    // Only the six card positions (opener to champion) have a shop.
    SaveJson::ReadEnum(j, "position", position, 6);
    Read(j, "manager", manager);
    Read(j, "referee", referee);
    Read(j, "contract", contract);
}
void ShopBoostsDataManager::PositionShop::ToJson(Json& j) const {
    Write(j, "position", position);
    Write(j, "manager", manager);
    Write(j, "referee", referee);
    Write(j, "contract", contract);
}

namespace {
std::vector<int> InPositionOrder(const BoostsStoreDeveloperJSONData::Prices& p) {
    return {p.opener, p.lowerCard, p.midCard, p.upperCard, p.mainEvent, p.champion};
}
}  // namespace

void ShopBoostsDataManager::GetDeveloperData(const BoostsStoreDeveloperJSONData& data) {
    _managerShowStoreMultiplier = data.managerShowStoreMultiplier;
    _refreshCost = data.refreshCost;
    _refreshMinimumMoney = {data.refreshMinimumMoney.min, data.refreshMinimumMoney.max};
    _shopUnlockLowerCard = data.positionShopUnlockLevels.lowerCard;
    _shopUnlockMidCard = data.positionShopUnlockLevels.midCard;
    _shopUnlockUpperCard = data.positionShopUnlockLevels.upperCard;
    _shopUnlockMainEvent = data.positionShopUnlockLevels.mainEvent;
    _shopUnlockChampion = data.positionShopUnlockLevels.champion;
    _managerUnitPricePosition = InPositionOrder(data.itemUnitPrices.manager);
    _contractUnitPricePosition = InPositionOrder(data.itemUnitPrices.contract);
    _refereeUnitPricePosition = InPositionOrder(data.itemUnitPrices.referee);
    _milesUnitPricePosition = InPositionOrder(data.itemUnitPrices.miles);
    _aeroplaneUnitPricePosition = InPositionOrder(data.itemUnitPrices.aeroplane);
}

int ShopBoostsDataManager::GetManagerShowCost(const PromotionData& promotion) const {
    constexpr int championIndex = 5;
    int index = championIndex;
    if (!promotion.playerIsChampion) {
        index = static_cast<int>(promotion.contractPosition);
        if (index < 0 || index > static_cast<int>(Enums::Position::MAIN)) return 0;
    }
    if (index >= static_cast<int>(_managerUnitPricePosition.size())) return 0;
    const float price = _managerShowStoreMultiplier * static_cast<float>(_managerUnitPricePosition[index]);
    return static_cast<int>(std::ceil(price));
}

BoostsStoreSaveJSONData ShopBoostsDataManager::SetSaveData() const {
    BoostsStoreSaveJSONData data;
    data.shopInfo = _shopInfo;
    data.milesInfo = _milesInfo;
    data.aeroplaneInfo = _aeroplaneInfo;
    return data;
}

void ShopBoostsDataManager::GetLoadedData(const BoostsStoreSaveJSONData& data) {
    _shopInfo = data.shopInfo;
    _milesInfo = data.milesInfo;
    _aeroplaneInfo = data.aeroplaneInfo;
}

void ShopBoostsDataManager::RefreshValues() {
    constexpr int positions = 6;  // opener to champion
    bool complete = _shopInfo.size() == positions;
    for (int i = 0; complete && i < positions; ++i)
        complete = _shopInfo[i].position == static_cast<Enums::InventoryPosition>(i);
    if (!complete) {
        _shopInfo.clear();
        for (int i = 0; i < positions; ++i) {
            PositionShop shop;
            shop.position = static_cast<Enums::InventoryPosition>(i);
            _shopInfo.push_back(shop);
        }
    }
    for (PositionShop& shop : _shopInfo) {
        shop.manager.itemBought = false;
        shop.referee.itemBought = false;
        shop.contract.itemBought = false;
    }
    _milesInfo.itemBought = false;
    _aeroplaneInfo.itemBought = false;
    if (SaveManager::instance) SaveManager::instance->SaveBoostStoreData(nullptr);
}

void ShopBoostsDataManager::Awake() { engine::ClaimInstance(instance, this, "Multiple ShopBoostsDataManager!"); }
void ShopBoostsDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }
