#pragma once
#include "data/ItemData.h"

// Manager boosts for the inventory of its card position.
class ItemBoostsManagerData : public ItemData {
public:
    void Bought() override;
};
