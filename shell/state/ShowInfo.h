#pragma once
#include <memory>

#include "data/PromotionData.h"

// The show the player is going to: filled by the home screen's show button, read by the show
// screen.
struct ShowInfo {
    std::shared_ptr<PromotionData> promotion;
};
