#pragma once
#include "data/ItemData.h"

// Whole levels: each unit of quantity takes the player exactly to the next level (with that
// level's perks); newly unlocked promotions are looked for once, at the end.
class ItemLevelupData : public ItemData {
public:
    // Afterwards the player record and the level catalogue report the whole purchase: every
    // level gained (levelUpQuantity, hasLeveledUp, the ratios for the level-up screen) and every
    // perk granted (the perks acquired), not only those of the last level.
    void Bought() override;
};
