#pragma once
#include "data/ItemData.h"

// Over, through the over setter and so with any level-ups it brings.
class ItemOverData : public ItemData {
public:
    int over = 0;

    void Bought() override;
};
