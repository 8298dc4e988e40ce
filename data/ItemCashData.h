#pragma once
#include "data/ItemData.h"

// Money, with the sound of money.
class ItemCashData : public ItemData {
public:
    void Bought() override;
};
