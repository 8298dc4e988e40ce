#pragma once
#include <memory>
#include <string>

#include "data/Enums.h"
#include "engine/TimeSpan.h"

class ItemData;
class ShopBoostsDataManager;

// The small rules of the shop screens, apart from their widgets.
namespace shoprules {

// The player level from which a card position's boosts are on sale: none for the opener, the
// catalogue's unlock level for the others. A position past the champion is never on sale.
int RequiredLevel(const ShopBoostsDataManager& shop, int position);
bool PositionVisible(const ShopBoostsDataManager& shop, int position, int playerLevel);

// The time to the next restock: up to a minute in whole seconds rounded up ("45 sec"), longer
// in whole minutes rounded up ("2 min" for 61 seconds). Time already past reads as 0 seconds.
std::string RestockCountdownText(engine::TimeSpan left, const std::string& sec, const std::string& min);

// What Yes buys, fixed when the question is asked: a restock while the dialog is open changes
// the shop's offers, never this.
struct PurchaseOffer {
    std::shared_ptr<ItemData> item;
    float cost = 0.0f;
    int quantity = 0;
    bool haveFunds = false;
    // The offer of a boost item (its kind and card position), not the wardrobe's.
    bool IsValid() const { return item != nullptr; }
};
PurchaseOffer OfferFor(const std::shared_ptr<ItemData>& item, int playerMoney);
// Whether the player can pay the offer now (compared as the dialog compares: as floats).
bool CanPay(const PurchaseOffer& offer, int playerMoney);

}  // namespace shoprules
