#pragma once
#include <memory>

#include "data/PromotionData.h"

// A booked match and its decided result, handed from the show screen to the match screen and
// its result screens. The record fields are overwritten by the next writer and never cleared;
// only withTicket is a one-shot flag, cleared by the screen that acts on it (TakeTicket).
struct MatchInfo {
    std::shared_ptr<PromotionData> promotion;
    std::shared_ptr<PromotionData::PromotionWrestlerData> opponent;
    float difficulty = 1.0f;
    int reward = 0;
    bool isGoingToWin = false;
    bool isDQMatch = false;
    bool isCountOutMatch = false;
    bool isDoubleDQCountOutMatch = false;
    bool disagreedWithPromoter = false;
    bool withTicket = false;

    // The match screen on enable: true once when a ticket was spent, and the flag is cleared so
    // the next match plays its minigame.
    bool TakeTicket() {
        bool was = withTicket;
        withTicket = false;
        return was;
    }
};
