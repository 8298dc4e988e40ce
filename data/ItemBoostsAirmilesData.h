#pragma once
#include "data/ItemData.h"

// The aeroplane boost: a thousand miles per unit of quantity.
class ItemBoostsAirmilesData : public ItemData {
public:
    static constexpr int64_t MilesPerUnit = 1000;

    void Bought() override;
};
