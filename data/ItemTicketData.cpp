/*
 * Adds quantity to the live player's tickets, then signals the money sound; without a player
 * neither happens.
 */
#include "data/ItemTicketData.h"

#include "data/PlayerData.h"
#include "engine/Log.h"

void ItemTicketData::Bought() {
    engine::Log::Info("Ticket Add");
    PlayerData* player = LivePlayer();
    if (!player) return;
    player->tickets(Raised(player->tickets(), quantity));
    MoneySound();
}
