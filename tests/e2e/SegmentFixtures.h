#pragma once
// What the segment tests book: the first promotion of the catalogue, under contract, and an
// opponent off its roster.
#include <gtest/gtest.h>

#include <memory>

#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"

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

}  // namespace segment_fixtures
