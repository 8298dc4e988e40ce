#pragma once
// What the segment tests book: the first promotion of the catalogue, under contract, and an
// opponent off its roster.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "show/MatchManager.h"
#include "show/MatchMoveManager.h"
#include "shell/state/MatchInfo.h"

namespace segment_fixtures {

// The first promotion of the catalogue as the loading screen builds it, with a contract and
// dates left.
inline std::shared_ptr<PromotionData> BookedPromotion() {
    if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
    auto& all = PromotionDataManager::instance->AllPromotionData();
    EXPECT_FALSE(all.empty());
    auto promotion = all.front();
    promotion->hasContract = true;
    promotion->_contractDates = 5;
    promotion->_contractDatesLeft = 3;
    return promotion;
}

// An opponent off the promotion's roster, or one of our own when the roster is not built.
inline std::shared_ptr<PromotionData::PromotionWrestlerData> Opponent(const PromotionData& p) {
    auto roster = p.PromotionRosterWithoutChampions();
    if (!roster.empty()) return roster.front();
    auto w = std::make_shared<PromotionData::PromotionWrestlerData>();
    w->wrestlerData = std::make_shared<WrestlerData>();
    w->wrestlerData->wrestlerName = "Brutus Kell";
    return w;
}

// The match booked as a title match the player wins cleanly: the champion across the ring and
// the title shot's ticket in hand.
inline void BookATitleWin(MatchInfo& info) {
    info.promotion = BookedPromotion();
    info.opponent = Opponent(*info.promotion);
    info.opponent->isChampion = true;
    info.isGoingToWin = true;
    info.withTicket = true;
}

// Whether a tap now lands well on the match's move game: the power bar within the tolerance of
// its middle, the aerial's tap prompt up, the hold under way.
inline bool ATapWouldLand(const MatchManager& match, float powerTolerance) {
    const auto kind = match.moves->CurrentMove();
    return kind == Enums::MoveType::POWER    ? std::fabs(match.moves->Power().SliderValue() - 0.5f) < powerTolerance
           : kind == Enums::MoveType::AERIAL ? match.moves->Aerial().TapPromptShown()
                                             : match.moves->Submission().InGame();
}

}  // namespace segment_fixtures
