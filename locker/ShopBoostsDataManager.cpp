/*
 * Keeps the boosts shop's live offers and turns them into the items the shop sells. Awake creates
 * the item assets and registers the hooks through which saved offers and designer prices arrive,
 * plus a restock for a new game. Offers come from a saved record or are drawn from a random
 * budget; both paths then call SetItensAsset, which copies quantity, cost, text and position into
 * the shared ItemData objects. Prices need to be in before a draw, since an offer without a unit
 * price gets a quantity of 1. OfferOf leads back from an item to its offer by object identity, so
 * the assets are rewritten in place and not replaced.
 */
#include "locker/ShopBoostsDataManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/ItemBoostsAirmilesData.h"
#include "data/ItemBoostsContractData.h"
#include "data/ItemBoostsManagerData.h"
#include "data/ItemBoostsMilesData.h"
#include "data/ItemBoostsRefereeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "persistence/BoostsStoreSaveJSONData.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordLinks.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/startup/StartupSteps.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

namespace {
// The price lists are indexed by the number of the card position, so this order is a contract: 0
// is the opener, 5 the champion. Swapping two entries would charge one position the other's price.
std::vector<int> InPositionOrder(const BoostsStoreDeveloperJSONData::Prices& p) {
    return {p.opener, p.lowerCard, p.midCard, p.upperCard, p.mainEvent, p.champion};
}
}  // namespace

// Costs already written into the item assets stay as they are until SetItensAsset next runs. It
// multiplies the stored quantity by the current unit price, so 10 units shown at 500 become 600
// once the unit price goes from 50 to 60.
void ShopBoostsDataManager::GetDeveloperData(const BoostsStoreDeveloperJSONData& data) {
    _managerShowStoreMultiplier = data.managerShowStoreMultiplier;
    _refreshCost = data.refreshCost;
    // The two ends are taken as typed; RefreshItem sorts them before drawing.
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
    // The contract position is read only for a player who is not champion, and a value outside 0
    // to MAIN costs 0 instead of reaching the list.
    if (!promotion.playerIsChampion) {
        index = static_cast<int>(promotion.contractPosition);
        if (index < 0 || index > static_cast<int>(Enums::Position::MAIN)) return 0;
    }
    // The list is empty until the designer data is in, and the cost is 0 until then.
    if (index >= static_cast<int>(_managerUnitPricePosition.size())) return 0;
    const float price = _managerShowStoreMultiplier * static_cast<float>(_managerUnitPricePosition[index]);
    // A unit price of 75 with a multiplier of 1.5 gives 112.5, which is charged as 113.
    return static_cast<int>(std::ceil(price));
}

int ShopBoostsDataManager::UnitPrice(Enums::BoostItemType kind, int position) const {
    const std::vector<int>* prices = nullptr;
    switch (kind) {
        case Enums::BoostItemType::CONTRACT: prices = &_contractUnitPricePosition; break;
        case Enums::BoostItemType::MANAGER: prices = &_managerUnitPricePosition; break;
        case Enums::BoostItemType::REFEREE: prices = &_refereeUnitPricePosition; break;
        // Miles and aeroplanes have one price whatever the card position, so the caller's position
        // is replaced by the first index.
        case Enums::BoostItemType::MILES: prices = &_milesUnitPricePosition; position = 0; break;
        case Enums::BoostItemType::AEROPLANE: prices = &_aeroplaneUnitPricePosition; position = 0; break;
        default: return 0;
    }
    // Covers both a position outside the card and a list that has not been filled. Callers read
    // the resulting 0 as "no price".
    if (position < 0 || position >= static_cast<int>(prices->size())) return 0;
    return (*prices)[static_cast<std::size_t>(position)];
}

// With a minimum of 1000, 5000 money and a unit cost of 300, a drawn budget of 3200 gives 10
// units. A player holding 800 gets the minimum as budget, so 3 units.
int ShopBoostsDataManager::GetRefreshQuantity(int p_minimumMoney, int p_itemUnitCost) const {
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    const int money = player ? player->money() : 0;
    // The range is drawn only when the money exceeds the minimum, which keeps its ends in order.
    // Without a player the money counts as 0.
    const int budget = money > p_minimumMoney ? engine::Random::Shared().RangeInclusive(p_minimumMoney, money) : p_minimumMoney;
    // A missing price would otherwise divide by zero.
    if (p_itemUnitCost <= 0) return 1;
    // A budget of 1000 against a unit cost of 2000 divides to 0; the floor of 1 keeps the offer
    // from being empty.
    return std::max(1, budget / p_itemUnitCost);
}

// Two draws decide the quantity: first a minimum between the designer's two ends, then, in
// GetRefreshQuantity, a budget between that minimum and the player's money. Only the passed offer
// changes, so the caller has to run SetItensAsset afterwards for the items to show it.
void ShopBoostsDataManager::RefreshItem(ItemInfo& info, int position, Enums::BoostItemType kind) const {
    info.itemBought = false;
    // A range typed the wrong way round still draws between its two ends.
    const int low = std::min(_refreshMinimumMoney.x, _refreshMinimumMoney.y);
    const int high = std::max(_refreshMinimumMoney.x, _refreshMinimumMoney.y);
    const int minimum = engine::Random::Shared().RangeInclusive(low, high);
    info.itemQuantity = GetRefreshQuantity(minimum, UnitPrice(kind, position));
}

// Only the offers are saved. Costs, texts and pictures are derived again by SetItensAsset, and
// unit prices belong to the designer document.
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
    // The repair has to come first: SetItensAsset finds the price by list index but the item by
    // the offer's position, and the two agree only when the list is in position order.
    RepairShopInfo();
    SetItensAsset();
}

// A record holding positions 0, 2, 2 and 7 keeps 0 and the first 2, drops the second 2 and the 7,
// and gets new offers for 1, 3, 4 and 5. Replacing the list invalidates pointers that OfferOf
// handed out earlier.
bool ShopBoostsDataManager::RepairShopInfo() {
    constexpr int positions = 6;  // opener to champion
    // The size is compared first, so the loop below does not index a short list.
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
        // The range is tested before found is indexed; the last test drops repeats, so the first
        // offer of a position wins.
        if (p < 0 || p >= positions || found[p]) continue;
        repaired[p] = shop;
        found[p] = true;
    }
    for (int p = 0; p < positions; ++p) {
        // A newly made entry needs its position set here, because RefreshItem does not touch it.
        repaired[p].position = static_cast<Enums::InventoryPosition>(p);
        if (found[p]) continue;
        RefreshItem(repaired[p].manager, p, Enums::BoostItemType::MANAGER);
        RefreshItem(repaired[p].referee, p, Enums::BoostItemType::REFEREE);
        RefreshItem(repaired[p].contract, p, Enums::BoostItemType::CONTRACT);
    }
    _shopInfo = std::move(repaired);
    return true;
}

// Unlike RepairShopInfo, this throws away an incomplete list as a whole: every offer is drawn
// again below, so there is nothing in the old ones to keep.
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
    // Miles and aeroplanes stand outside the position list; the 0 passed here is only a
    // placeholder that UnitPrice sets itself for these kinds.
    RefreshItem(_milesInfo, 0, Enums::BoostItemType::MILES);
    RefreshItem(_aeroplaneInfo, 0, Enums::BoostItemType::AEROPLANE);
    // The items must follow the new offers at once, or the rows would go on showing the old
    // quantities and costs.
    SetItensAsset();
    if (SaveManager::instance) SaveManager::instance->SaveBoostStoreData(nullptr);
}

namespace {

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// replaced again without end. The marker must not be empty, since an empty one is found at every
// place.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// "lower card" for LOWER_CARD: the locker's key of a card position.
std::string PositionKey(int position) {
    std::string name = EnumToString(static_cast<Enums::InventoryPosition>(position));
    // The detour through unsigned char is required: tolower is undefined for negative char values.
    for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The name given here is a key and not display text: UIShopItem::SetContent compares it with
// "manager" and "referee" and looks up any other name in the shop texts. The item is returned as
// its base type, and its address later identifies the offer in OfferOf.
template <class T>
std::shared_ptr<ItemData> Asset(const char* name, Enums::InventoryPosition position) {
    auto item = std::make_shared<T>();
    item->itemType = Enums::ItemType::BOOST;
    item->itemName = name;
    item->inventoryPosition = position;
    return item;
}

}  // namespace

void ShopBoostsDataManager::Awake() {
    // When the claim fails nothing below runs, so a second component does not take over the hooks
    // of the first.
    if (!engine::ClaimInstance(instance, this, "Multiple ShopBoostsDataManager!")) return;
    LanguageCtrl::Awake();
    // The three hooks capture this object, so OnDestroy has to clear them before it goes away.
    SaveRecordLinks::boostsStoreSaveData = [this](BoostsStoreSaveJSONData& out) { out = SetSaveData(); };
    SaveRecordLinks::boostsStoreLoadedData = [this](const BoostsStoreSaveJSONData& data) { GetLoadedData(data); };
    SaveRecordLinks::boostsStoreDeveloperData = [this](const BoostsStoreDeveloperJSONData& data) { GetDeveloperData(data); };
    // A new game restocks the shop once the unlocked promotions are known.
    StartupSteps::Add(this, {"boosts shop", StartupMoment::NewGame, 700, [this] { RefreshValues(); }});
    // The scene's assets: one item per kind and card position, the people and their pictures.
    for (int p = 0; p < PositionCount; ++p) {
        // The items are appended in position order, which makes the list index equal to the card
        // position; At and OfferOf count on that.
        const auto position = static_cast<Enums::InventoryPosition>(p);
        _managerItens.push_back(Asset<ItemBoostsManagerData>("manager", position));
        _refereeItens.push_back(Asset<ItemBoostsRefereeData>("referee", position));
        _contractItens.push_back(Asset<ItemBoostsContractData>("contract", position));
    }
    // Their names come from the staff document; a missing one leaves the names empty.
    _managerNameByPosition.assign(PositionCount, std::string());
    _refereeNameByPosition.assign(PositionCount, std::string());
    if (auto staff = engine::Resources::LoadJson(StaffDocument); staff && staff->is_object()) {
        // Entries past the sixth are ignored, and one that is not a string leaves its slot empty
        // without moving the others.
        auto read = [&](const char* key, std::vector<std::string>& names) {
            auto it = staff->find(key);
            if (it == staff->end() || !it->is_array()) return;
            for (std::size_t i = 0; i < it->size() && i < names.size(); ++i)
                if ((*it)[i].is_string()) names[i] = (*it)[i].get<std::string>();
        };
        read("Managers", _managerNameByPosition);
        read("Referees", _refereeNameByPosition);
    }
    // The position NONE marks an item sold once for the whole shop; the rows show no card position
    // for it and the level filter lets it through.
    _milesItem = Asset<ItemBoostsMilesData>("miles", Enums::InventoryPosition::NONE);
    _aeroplaneItem = Asset<ItemBoostsAirmilesData>("aeroplane", Enums::InventoryPosition::NONE);
}

void ShopBoostsDataManager::LoadPictures() {
    if (_picturesLoaded) return;
    // Set before the loading starts, so later calls from a language change or a restock return at
    // once, even if a picture could not be loaded.
    _picturesLoaded = true;
    _managerSpritesBodyByPosition.clear();
    _managerSpritesFaceByPosition.clear();
    _refereeSpritesBodyByPosition.clear();
    _refereeSpritesFaceByPosition.clear();
    _contractSpritesByPosition.clear();
    for (int p = 0; p < PositionCount; ++p) {
        // Names must be filled in by now. A manager called "x" leads to
        // "Wrestlers/Assets/wrestler_x_portrait_body" and the matching face picture.
        const std::string manager = "Wrestlers/Assets/wrestler_" + _managerNameByPosition[static_cast<std::size_t>(p)];
        const std::string referee = "Wrestlers/Assets/wrestler_" + _refereeNameByPosition[static_cast<std::size_t>(p)];
        _managerSpritesBodyByPosition.push_back(engine::Resources::LoadSprite(manager + "_portrait_body"));
        _managerSpritesFaceByPosition.push_back(engine::Resources::LoadSprite(manager + "_portrait_face"));
        _refereeSpritesBodyByPosition.push_back(engine::Resources::LoadSprite(referee + "_portrait_body"));
        _refereeSpritesFaceByPosition.push_back(engine::Resources::LoadSprite(referee + "_portrait_face"));
        // The same icon is stored once per position so that SetItensAsset can treat contracts like
        // managers and referees.
        _contractSpritesByPosition.push_back(engine::Resources::LoadSprite("UI/icon_contract"));
    }
    // These two pictures go straight into the items, because the part of SetItensAsset that writes
    // miles and aeroplanes sets no picture.
    if (_milesItem) _milesItem->itemSprite = engine::Resources::LoadSprite("UI/icon_miles");
    if (_aeroplaneItem) _aeroplaneItem->itemSprite = engine::Resources::LoadSprite("UI/icon_miles");
}

// Compares addresses and not names or contents, so a copy of an item has no offer here. The result
// points into the live data and must not be kept across a restock or a load.
ShopBoostsDataManager::ItemInfo* ShopBoostsDataManager::OfferOf(const ItemData& item) {
    // These two are tested before the position is used as an index, because their position is
    // NONE.
    if (&item == _milesItem.get()) return &_milesInfo;
    if (&item == _aeroplaneItem.get()) return &_aeroplaneInfo;
    const int p = static_cast<int>(item.inventoryPosition);
    if (p < 0 || p >= static_cast<int>(_shopInfo.size())) return nullptr;
    PositionShop& shop = _shopInfo[static_cast<std::size_t>(p)];
    if (At(_managerItens, p).get() == &item) return &shop.manager;
    if (At(_refereeItens, p).get() == &item) return &shop.referee;
    if (At(_contractItens, p).get() == &item) return &shop.contract;
    return nullptr;
}

void ShopBoostsDataManager::SetItensAsset() {
    LoadPictures();
    LanguageDataManager* texts = LanguageDataManager::instance;
    // Without a language manager the key itself is shown.
    auto shopText = [texts](const std::string& key) { return texts ? texts->LangShopText(key) : key; };
    const std::string managerText = shopText(_managerDescription);
    const std::string refereeText = shopText(_refereeDescription);
    const std::string contractText = shopText(_contractDescription);
    // The position is named in the player's language, as the locker names it.
    auto positionName = [texts](int p) { return texts ? texts->LangLockerText(PositionKey(p)) : PositionKey(p); };
    for (std::size_t i = 0; i < _shopInfo.size(); ++i) {
        const PositionShop& shop = _shopInfo[i];
        const int p = static_cast<int>(shop.position);
        auto write = [&](const std::shared_ptr<ItemData>& item, const ItemInfo& info, const std::vector<int>& prices,
                         std::shared_ptr<engine::Sprite> sprite, const std::string& description) {
            if (!item) return;
            item->quantity = info.itemQuantity;
            // The cost is for the whole offer and not for one unit: 12 units at 250 cost 3000. A
            // missing price makes it 0.
            item->cost = static_cast<float>(info.itemQuantity) * static_cast<float>(At(prices, static_cast<int>(i)));
            item->inventoryPosition = shop.position;
            item->itemSprite = std::move(sprite);
            item->itemDescription = description;
        };
        write(At(_managerItens, p), shop.manager, _managerUnitPricePosition, At(_managerSpritesBodyByPosition, p),
              Replaced(managerText, "[POSITION]", positionName(p)));
        write(At(_refereeItens, p), shop.referee, _refereeUnitPricePosition, At(_refereeSpritesBodyByPosition, p),
              Replaced(refereeText, "[POSITION]", positionName(p)));
        write(At(_contractItens, p), shop.contract, _contractUnitPricePosition, At(_contractSpritesByPosition, p), contractText);
    }
    // Writes an item that has no card position: its price is the first in the list, and its
    // picture stays the one LoadPictures set.
    auto once = [&](const std::shared_ptr<ItemData>& item, const ItemInfo& info, const std::vector<int>& prices,
                    const std::string& key) {
        if (!item) return;
        item->quantity = info.itemQuantity;
        item->cost = static_cast<float>(info.itemQuantity) * static_cast<float>(At(prices, 0));
        item->itemDescription = shopText(key);
        item->inventoryPosition = Enums::InventoryPosition::NONE;
    };
    once(_milesItem, _milesInfo, _milesUnitPricePosition, _milesDescription);
    once(_aeroplaneItem, _aeroplaneInfo, _aeroplaneUnitPricePosition, _aeroplaneDescription);
}
void ShopBoostsDataManager::OnDestroy() {
    StartupSteps::RemoveAll(this);
    // Only the live instance clears the hooks; a duplicate that was refused in Awake must leave
    // them alone. The test has to come before the instance is released below.
    if (instance == this) {
        SaveRecordLinks::boostsStoreSaveData = nullptr;
        SaveRecordLinks::boostsStoreLoadedData = nullptr;
        SaveRecordLinks::boostsStoreDeveloperData = nullptr;
    }
    LanguageCtrl::OnDestroy();
    engine::ReleaseInstance(instance, this);
}
