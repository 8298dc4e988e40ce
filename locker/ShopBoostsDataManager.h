#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/HomeShopLinkDeveloperJSONData.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "persistence/BoostsStoreSaveJSONData.h"
#include "shell/language/LanguageCtrl.h"

struct BoostsStoreDeveloperJSONData;
class PromotionData;
class ItemData;
namespace engine {
class Sprite;
}

// The boosts shop's current offers: per card position a manager, referee and contract offer,
// and the miles and aeroplane offers, with the designer's prices and sale levels. This holds
// what the saved shop record and the designer document carry; the shop screens build their
// items from it.
class ShopBoostsDataManager : public LanguageCtrl {
public:
    static constexpr int PositionCount = 6;  // opener to champion

    static inline ShopBoostsDataManager* instance = nullptr;

    // Player level from which a card position's boosts are on sale (the opener's always are).
    int _shopUnlockLowerCard = 0;
    int _shopUnlockMidCard = 0;
    int _shopUnlockUpperCard = 0;
    int _shopUnlockMainEvent = 0;
    int _shopUnlockChampion = 0;
    // Money for restocking by hand.
    int _refreshCost = 0;
    // The budget range (x lowest, y highest) an offer's budget is drawn from.
    struct IntPair {
        int x = 0;
        int y = 0;
        bool operator==(const IntPair&) const = default;
    };
    IntPair _refreshMinimumMoney;
    // Factor on the manager unit price when a manager is bought on the spot before a show.
    float _managerShowStoreMultiplier = 1.0f;
    // Unit prices per card position, opener to champion (six once the designer data is in).
    // Miles and aeroplanes are sold once, at their first price.
    std::vector<int> _managerUnitPricePosition;
    std::vector<int> _refereeUnitPricePosition;
    std::vector<int> _contractUnitPricePosition;
    std::vector<int> _milesUnitPricePosition;
    std::vector<int> _aeroplaneUnitPricePosition;

    // The offers as the saved shop record holds them.
    using ItemInfo = BoostsStoreSaveJSONData::ItemInfo;
    using PositionShop = BoostsStoreSaveJSONData::PositionShop;

    std::vector<PositionShop> _shopInfo;
    ItemInfo _milesInfo;
    ItemInfo _aeroplaneInfo;

    // The shop's item assets, one per card position for managers, referees and contracts, and
    // the miles and aeroplane items; the offers are written into them (SetItensAsset). The
    // manager and referee items are named "manager" and "referee": the rows show the position's
    // manager or referee by name instead.
    std::vector<std::shared_ptr<ItemData>> _managerItens;
    std::vector<std::shared_ptr<ItemData>> _refereeItens;
    std::vector<std::shared_ptr<ItemData>> _contractItens;
    std::shared_ptr<ItemData> _milesItem;
    std::shared_ptr<ItemData> _aeroplaneItem;
    // Shop-section text keys; the manager and referee texts hold "[POSITION]".
    std::string _managerDescription = "manager_description";
    std::string _refereeDescription = "referee_description";
    std::string _contractDescription = "contract_description";
    std::string _milesDescription = "miles_description";
    std::string _aeroplaneDescription = "aeroplane_description";
    // The manager and referee of each card position, by name, with their pictures, and the
    // contract picture of each position.
    static constexpr const char* StaffDocument = "Shop/BoostsStaff";
    std::vector<std::string> _managerNameByPosition;
    std::vector<std::string> _refereeNameByPosition;
    std::vector<std::shared_ptr<engine::Sprite>> _managerSpritesBodyByPosition;
    std::vector<std::shared_ptr<engine::Sprite>> _managerSpritesFaceByPosition;
    std::vector<std::shared_ptr<engine::Sprite>> _refereeSpritesBodyByPosition;
    std::vector<std::shared_ptr<engine::Sprite>> _refereeSpritesFaceByPosition;
    std::vector<std::shared_ptr<engine::Sprite>> _contractSpritesByPosition;

    // The entry of a list at a card position; null (or empty) outside the list, so a position
    // of NONE or a short list never reads past the end.
    template <class T>
    static T At(const std::vector<T>& list, int position) {
        return position >= 0 && position < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(position)] : T{};
    }
    // The offer behind an item asset (its kind and position), or null when it is none of ours.
    ItemInfo* OfferOf(const ItemData& item);

    // Writes the offers (quantity, cost, position, picture, description in the current
    // language) into the item assets.
    void SetItensAsset();
    void LangSelect() override { SetItensAsset(); }

    // Takes the designer's prices, restock cost, budget range, multiplier and sale levels. The
    // offers are not redrawn here; new prices reach them at the next restock.
    void GetDeveloperData(const BoostsStoreDeveloperJSONData& data);
    // The tab and item the home screen's shop link opens the shop on.
    HomeShopLinkDeveloperJSONData _homeShopLink;
    void GetHomeShopLinkDeveloperData(const HomeShopLinkDeveloperJSONData& p_link) { _homeShopLink = p_link; }
    const HomeShopLinkDeveloperJSONData& HomeShopLink() const { return _homeShopLink; }
    // The money for one manager bought on the spot for a show of that promotion: the manager
    // price of the player's card position there (the champion's when the player holds its
    // world title) times the multiplier, rounded up. A position without a price costs 0.
    int GetManagerShowCost(const PromotionData& promotion) const;

    // The unit price of a kind of boost at a card position (miles and aeroplanes: their one
    // price); 0 before the designer data.
    int UnitPrice(Enums::BoostItemType kind, int position) const;
    // How many units one offer holds: a budget drawn between the minimum and the player's money
    // (the minimum when the player has no more), divided by the unit price, and at least 1.
    int GetRefreshQuantity(int p_minimumMoney, int p_itemUnitCost) const;
    // Draws one offer anew: not bought, a minimum budget from the designer's range, its quantity.
    void RefreshItem(ItemInfo& info, int position, Enums::BoostItemType kind) const;

    // A new record carrying the live offers.
    BoostsStoreSaveJSONData SetSaveData() const;
    // Takes the record's offers as the live ones and rewrites the item assets; does not save. A record that is not one offer
    // per card position in order is repaired at once (RepairShopInfo).
    void GetLoadedData(const BoostsStoreSaveJSONData& data);
    // Six offers in position order: the first offer of each position kept, missing ones drawn
    // fresh, stray ones (a position past the champion) dropped. Answers whether it changed anything.
    bool RepairShopInfo();
    // A restock: one offer per card position (opener to champion) kept or made, every offer
    // drawn anew and not bought, the item assets rewritten, then the shop record is saved (its
    // answer is not needed).
    void RefreshValues();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The pictures are loaded at the first writing of the assets.
    void LoadPictures();
    bool _picturesLoaded = false;
};
