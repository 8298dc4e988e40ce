#pragma once
#include <functional>
#include <memory>

#include "data/Enums.h"
#include "data/PromotionData.h"

class PlayerData;

// What leaving a played segment does, the same for a match, a promo and an angle but for a
// few lines of the table below: the show is recorded, the fee paid, a contract date used, the
// promoter pleased, the daily challenge moved on and the records saved one after another.
namespace SegmentExit {

struct Facts {
    Enums::PromotionType kind = Enums::PromotionType::MATCH;
    std::shared_ptr<PromotionData> promotion;
    std::shared_ptr<PromotionData::PromotionWrestlerData> opponent;
    float rating = 0.0f;
    bool won = false;         // a match's decided result; promos and angles win at 5 stars
    bool dqOrCountOut = false;
    bool wonWorldTitle = false;
};

// Where the flow goes afterwards.
enum class Route { PromoterFeedback, FirstWorldTitle, Home, World };

// The title level of a segment: 2 for the mid title at stake, 1 for the world title, else 0.
int TitleLevel(const PromotionData& p_promotion, const PromotionData::PromotionWrestlerData* p_opponent);

// Records the segment's rating and then its show result on the promotion (before the result
// screens), the same for a match, a promo and an angle.
void RecordResult(const Facts& p_facts);

// Runs the exit in order and starts the chained save; `p_saved` (optional) runs when the last
// save of the chain has answered. Flags the save carries are set before the chain starts.
Route Leave(const Facts& p_facts, PlayerData& p_player, std::function<void()> p_saved = {});

}  // namespace SegmentExit
