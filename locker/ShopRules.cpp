/*
 * Works out unlock levels, the restock countdown and affordability from its arguments alone,
 * keeping no state. OfferFor copies an item's price and quantity and asks CanPay, which can be
 * asked again later with newer money.
 */
#include "locker/ShopRules.h"

#include <cmath>

#include "data/ItemData.h"
#include "locker/ShopBoostsDataManager.h"

namespace shoprules {

int RequiredLevel(const ShopBoostsDataManager& shop, int position) {
    switch (position) {
        case 0: return 0;
        case 1: return shop._shopUnlockLowerCard;
        case 2: return shop._shopUnlockMidCard;
        case 3: return shop._shopUnlockUpperCard;
        case 4: return shop._shopUnlockMainEvent;
        case 5: return shop._shopUnlockChampion;
        // Marks a position outside 0 to 5; PositionVisible rejects it before comparing, as level 0
        // would otherwise pass.
        default: return -1;
    }
}

bool PositionVisible(const ShopBoostsDataManager& shop, int position, int playerLevel) {
    const int required = RequiredLevel(shop, position);
    return required >= 0 && playerLevel >= required;
}

std::string RestockCountdownText(engine::TimeSpan left, const std::string& sec, const std::string& min) {
    const int64_t seconds = left.CeilTotalSeconds();
    if (seconds <= 0) return "0 " + sec;
    if (seconds <= 60) return std::to_string(seconds) + " " + sec;
    // Adding 59 rounds up: 61 gives 120 / 60 = 2, 120 gives 179 / 60 = 2, and 121 gives 3.
    return std::to_string((seconds + 59) / 60) + " " + min;
}

PurchaseOffer OfferFor(const std::shared_ptr<ItemData>& item, int playerMoney) {
    PurchaseOffer offer;
    // No item gives an empty offer, whose haveFunds stays false although its cost is 0.
    if (!item) return offer;
    offer.item = item;
    offer.cost = item->cost;
    offer.quantity = item->quantity;
    offer.haveFunds = CanPay(offer, playerMoney);
    return offer;
}

bool CanPay(const PurchaseOffer& offer, int playerMoney) { return offer.cost <= static_cast<float>(playerMoney); }

}  // namespace shoprules
