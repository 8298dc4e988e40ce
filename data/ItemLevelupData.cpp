#include "data/ItemLevelupData.h"

#include <limits>
#include <vector>

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PromotionDataManager.h"

void ItemLevelupData::Bought() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    LevelProgressionDataManager* levels = LevelProgressionDataManager::instance;

    // Each setting of over reports only its own level-up, so the whole purchase is gathered
    // here and written back once.
    int levelsGained = 0;
    float oldRatio = player->oldOverLevelRatio;
    float ratioChange = 0.0f;
    bool gotPerks = false;
    std::vector<LevelProgressionDataManager::LevelUpPerks> perks;
    int steps = 0;
    for (int i = 0; i < quantity; ++i) {
        // The end of the level scale: there is no next level to reach.
        if (player->OverToNextLevel() == std::numeric_limits<int>::max()) break;
        player->Over(player->OverToNextLevel());
        if (steps == 0) oldRatio = player->oldOverLevelRatio;
        ++steps;
        levelsGained += player->levelUpQuantity;
        ratioChange += player->overPercentageChanged;
        if (levels) {
            gotPerks = gotPerks || levels->GotPerks();
            perks.insert(perks.end(), levels->PerksAcquired().begin(), levels->PerksAcquired().end());
        }
    }
    if (steps > 0) {
        player->levelUpQuantity = levelsGained;
        player->hasLeveledUp = levelsGained > 0;
        player->oldOverLevelRatio = oldRatio;
        player->overPercentageChanged = ratioChange;
        if (levels) {
            levels->_gotPerks = gotPerks;
            levels->_perksAcquired = std::move(perks);
        }
    }
    if (PromotionDataManager* promotions = PromotionDataManager::instance) promotions->CheckIfUnlockedNewPromotion();
}
