#pragma once
#include "data/ItemData.h"

// Miles, one per unit of quantity.
class ItemBoostsMilesData : public ItemData {
public:
    void Bought() override;
};
