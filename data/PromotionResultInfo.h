#pragma once
#include <string>

// One show result at a promotion. mode: 1 match, 2 promo, 3 angle, 0 no kind.
// championlevel: 2 mid title involved, 1 world title, 0 none.
struct PromotionResultInfo {
    float score = 0.0f;
    std::string opponent;
    int totalDays = 0;
    int mode = 0;
    bool won = false;
    int championlevel = 0;
};
