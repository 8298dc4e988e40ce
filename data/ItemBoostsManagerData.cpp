/*
 * Raises the manager boosts in one card position's inventory; without a live player or a matching
 * inventory nothing changes.
 */
#include "data/ItemBoostsManagerData.h"

#include "data/PlayerData.h"

void ItemBoostsManagerData::Bought() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    PlayerData::Inventory* inventory = player->InventoryFor(inventoryPosition);
    if (!inventory) return;  // NONE fills no inventory
    inventory->Manager(Raised(inventory->Manager(), quantity));
}
