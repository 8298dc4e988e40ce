/*
 * Adds 1000 miles per unit to the live player, so quantity 3 gives 3000.
 */
#include "data/ItemBoostsAirmilesData.h"

#include "data/PlayerData.h"

void ItemBoostsAirmilesData::Bought() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    player->miles(Raised(player->miles(), static_cast<int64_t>(quantity) * MilesPerUnit));
}
