/*
 * Adds quantity to the live player's money, then signals the money sound; without a player neither
 * happens.
 */
#include "data/ItemCashData.h"

#include "data/PlayerData.h"
#include "engine/Log.h"

void ItemCashData::Bought() {
    engine::Log::Info("Money Add");
    PlayerData* player = LivePlayer();
    if (!player) return;
    player->money(Raised(player->money(), quantity));
    MoneySound();
}
