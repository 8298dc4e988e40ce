/*
 * Adds quantity to the live player's miles, held within 0 and the largest int.
 */
#include "data/ItemBoostsMilesData.h"

#include "data/PlayerData.h"

void ItemBoostsMilesData::Bought() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    player->miles(Raised(player->miles(), quantity));
}
