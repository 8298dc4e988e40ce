#pragma once
#include "data/ItemData.h"

// Tickets (each skips one minigame with a perfect rating), with the sound of money.
class ItemTicketData : public ItemData {
public:
    void Bought() override;
};
