#include "locker/ShopBoostsDataManager.h"

#include <algorithm>
#include <cmath>

#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Log.h"
#include "engine/Random.h"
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

int ShopBoostsDataManager::UnitPrice(Enums::BoostItemType kind, int position) const {
    const std::vector<int>* prices = nullptr;
    switch (kind) {
        case Enums::BoostItemType::CONTRACT: prices = &_contractUnitPricePosition; break;
        case Enums::BoostItemType::MANAGER: prices = &_managerUnitPricePosition; break;
        case Enums::BoostItemType::REFEREE: prices = &_refereeUnitPricePosition; break;
        case Enums::BoostItemType::MILES: prices = &_milesUnitPricePosition; position = 0; break;
        case Enums::BoostItemType::AEROPLANE: prices = &_aeroplaneUnitPricePosition; position = 0; break;
        default: return 0;
    }
    if (position < 0 || position >= static_cast<int>(prices->size())) return 0;
    return (*prices)[static_cast<std::size_t>(position)];
}

int ShopBoostsDataManager::GetRefreshQuantity(int p_minimumMoney, int p_itemUnitCost) const {
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    const int money = player ? player->money() : 0;
    const int budget = money > p_minimumMoney ? engine::Random::Shared().RangeInclusive(p_minimumMoney, money) : p_minimumMoney;
    if (p_itemUnitCost <= 0) return 1;
    return std::max(1, budget / p_itemUnitCost);
}

void ShopBoostsDataManager::RefreshItem(ItemInfo& info, int position, Enums::BoostItemType kind) const {
    info.itemBought = false;
    // A range typed the wrong way round still draws between its two ends.
    const int low = std::min(_refreshMinimumMoney.x, _refreshMinimumMoney.y);
    const int high = std::max(_refreshMinimumMoney.x, _refreshMinimumMoney.y);
    const int minimum = engine::Random::Shared().RangeInclusive(low, high);
    info.itemQuantity = GetRefreshQuantity(minimum, UnitPrice(kind, position));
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
    RepairShopInfo();
}

bool ShopBoostsDataManager::RepairShopInfo() {
    constexpr int positions = 6;  // opener to champion
    bool complete = _shopInfo.size() == positions;
    for (int i = 0; complete && i < positions; ++i)
        complete = _shopInfo[i].position == static_cast<Enums::InventoryPosition>(i);
    if (complete) return false;
    // The screens read the offers by position: keep the first saved offer of each position and
    // draw the missing ones now, so nothing reads past the list before the next restock.
    engine::Log::Warning("[Shop] the saved boosts shop does not hold one offer per card position; it is rebuilt");
    std::vector<PositionShop> repaired(positions);
    std::vector<bool> found(positions, false);
    for (const PositionShop& shop : _shopInfo) {
        const int p = static_cast<int>(shop.position);
        if (p < 0 || p >= positions || found[p]) continue;
        repaired[p] = shop;
        found[p] = true;
    }
    for (int p = 0; p < positions; ++p) {
        repaired[p].position = static_cast<Enums::InventoryPosition>(p);
        if (found[p]) continue;
        RefreshItem(repaired[p].manager, p, Enums::BoostItemType::MANAGER);
        RefreshItem(repaired[p].referee, p, Enums::BoostItemType::REFEREE);
        RefreshItem(repaired[p].contract, p, Enums::BoostItemType::CONTRACT);
    }
    _shopInfo = std::move(repaired);
    return true;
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
        const int p = static_cast<int>(shop.position);
        RefreshItem(shop.manager, p, Enums::BoostItemType::MANAGER);
        RefreshItem(shop.referee, p, Enums::BoostItemType::REFEREE);
        RefreshItem(shop.contract, p, Enums::BoostItemType::CONTRACT);
    }
    RefreshItem(_milesInfo, 0, Enums::BoostItemType::MILES);
    RefreshItem(_aeroplaneInfo, 0, Enums::BoostItemType::AEROPLANE);
    if (SaveManager::instance) SaveManager::instance->SaveBoostStoreData(nullptr);
}

void ShopBoostsDataManager::Awake() { engine::ClaimInstance(instance, this, "Multiple ShopBoostsDataManager!"); }
void ShopBoostsDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }
