#pragma once
#include "data/ItemData.h"

// Referee boosts for the inventory of its card position.
class ItemBoostsRefereeData : public ItemData {
public:
    void Bought() override;
};
