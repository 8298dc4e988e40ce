/*
 * Raises the contract boosts in one card position's inventory; without a live player or a matching
 * inventory nothing changes.
 */
#include "data/ItemBoostsContractData.h"

#include "data/PlayerData.h"

void ItemBoostsContractData::Bought() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    PlayerData::Inventory* inventory = player->InventoryFor(inventoryPosition);
    if (!inventory) return;  // NONE fills no inventory
    inventory->Contract(Raised(inventory->Contract(), quantity));
}
