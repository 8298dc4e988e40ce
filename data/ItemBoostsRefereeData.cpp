/*
 * Raises the referee boosts in one card position's inventory; without a live player or a matching
 * inventory nothing changes.
 */
#include "data/ItemBoostsRefereeData.h"

#include "data/PlayerData.h"

void ItemBoostsRefereeData::Bought() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    PlayerData::Inventory* inventory = player->InventoryFor(inventoryPosition);
    if (!inventory) return;  // NONE fills no inventory
    inventory->Referee(Raised(inventory->Referee(), quantity));
}
