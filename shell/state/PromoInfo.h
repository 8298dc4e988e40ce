#pragma once
#include <memory>

#include "data/PromotionData.h"

// A booked promo or angle, handed from the show screen to the promo and angle screens.
struct PromoInfo {
    std::shared_ptr<PromotionData> promotion;
    std::shared_ptr<PromotionData::PromotionWrestlerData> opponent;
    float difficulty = 1.0f;
    int reward = 0;
    bool withTicket = false;

    // The promo or angle screen on enable: true once when a ticket was spent; clears the flag.
    bool TakeTicket() {
        bool was = withTicket;
        withTicket = false;
        return was;
    }
};
