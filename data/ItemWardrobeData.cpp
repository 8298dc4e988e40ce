#include "data/ItemWardrobeData.h"

#include <algorithm>

#include "data/PlayerDataManager.h"

namespace {

// Adds the item to the live player's wardrobe; answers whether it was new there.
bool AddToWardrobe(ItemWardrobeData* item) {
    PlayerDataManager* manager = PlayerDataManager::instance;
    if (!manager || !manager->playerData) return false;
    auto& wardrobe = manager->playerData->wardrobe;
    auto it = std::find_if(wardrobe.begin(), wardrobe.end(), [item](const auto& w) { return w.get() == item; });
    if (it != wardrobe.end()) return false;
    auto self = std::static_pointer_cast<ItemWardrobeData>(item->weak_from_this().lock());
    if (!self) return false;  // not held by a shared_ptr: nothing the wardrobe could keep
    wardrobe.push_back(std::move(self));
    return true;
}

}  // namespace

void ItemWardrobeData::Bought() {
    if (AddToWardrobe(this)) {
        PlayerData& player = *PlayerDataManager::instance->playerData;
        player.Over(player.Over() + bonusOver);
    }
    bought = true;
}

void ItemWardrobeData::BoughtWithoutBonus() {
    AddToWardrobe(this);
    bought = true;
}
