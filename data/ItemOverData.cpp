/*
 * Adds over to the player's current total, summed in 64 bits and clamped before the setter runs.
 */
#include "data/ItemOverData.h"

#include "data/PlayerData.h"
#include "engine/MathUtil.h"

void ItemOverData::Bought() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    player->Over(engine::MathUtil::ClampToInt(static_cast<int64_t>(player->Over()) + over));
}
