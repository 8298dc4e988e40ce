#pragma once
#include "data/ItemData.h"

// Contract boosts for the inventory of its card position.
class ItemBoostsContractData : public ItemData {
public:
    void Bought() override;
};
