/*
 * Gives the item types their shared steps: finding the live player, raising a count and signalling
 * incoming money through a replaceable hook.
 */
#include "data/ItemData.h"

#include <limits>

#include "data/PlayerDataManager.h"

PlayerData* ItemData::LivePlayer() {
    PlayerDataManager* manager = PlayerDataManager::instance;
    return manager ? manager->playerData.get() : nullptr;
}

int ItemData::Raised(int current, int64_t amount) {
    // Summed in 64 bits so the limits see the true total: 2147483647 plus 5 stays 2147483647, and
    // 3 minus 10 gives 0.
    const int64_t sum = static_cast<int64_t>(current) + amount;
    if (sum < 0) return 0;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(sum);
}

void ItemData::MoneySound() {
    if (PlayMoneySFX) PlayMoneySFX();
}

void ItemData::PlayMoneyThroughEffects() { moneyCameIn.Invoke(); }
