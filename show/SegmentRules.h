#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/Enums.h"
#include "data/PromotionData.h"

#include "data/PlayerData.h"

// What a finished segment does to the player's standing, and what a clean finish does to the
// promotion's belts. The numbers are pure functions; Apply changes the live records.
namespace SegmentRules {

// One panel of the stats screen: by how much a total moved.
struct Change {
    int delta = 0;
    // "+", "-" or "" beside the size of the change.
    std::string Sign() const { return delta > 0 ? "+" : delta < 0 ? "-" : ""; }
    std::string Variation() const { return std::to_string(delta < 0 ? -delta : delta); }
};

struct Grant {
    Change promoters, wrestlers, fans;
    int overGain = 0;  // the base gain plus any feud-finish bonus
};

struct MatchFacts {
    float rating = 0.0f;
    int reward = 0;
    bool won = false;
    bool dq = false;
    bool countOut = false;
    bool disagreedWithPromoter = false;
    int feudFinishBonus = 0;
};

// After a match: promoters -2 on a disagreement or below 2.5, +2 from 4; wrestlers the same
// without the disagreement; fans untouched by a disqualification or count-out, +2 for a win
// rated 3 or more, else -2; over floor(r / 5 x reward), divided first, plus the feud bonus.
Grant MatchGrant(const MatchFacts& p_facts);
// After a promo or an angle: approvals untouched; fans -2 below 2, +2 from 4 unless they stand
// at exactly 100; over floor(reward x r / 5), multiplied first.
Grant PromoGrant(float p_rating, int p_reward, int p_fansNow);

// Adds a grant to the live player (over through its levelling property).
void Apply(PlayerData& p_player, const Grant& p_grant);

enum class TitleChange { None, WonWorld, WonMid, Lost };
// Belts change hands only on a clean finish: a win takes the opponent's world title, or else
// their mid title; a loss hands every title the player holds here to the opponent.
TitleChange ApplyTitles(const std::shared_ptr<PromotionData>& p_promotion, PromotionData::PromotionWrestlerData& p_opponent,
                        PlayerData* p_player, bool p_won, bool p_dq, bool p_countOut);

}  // namespace SegmentRules

// The stats step of one segment: it grants once, however often the screen is activated,
// until the next segment begins.
class SegmentStatsGrant {
public:
    void BeginSegment() { _granted = false; }
    // Applies the grant unless this segment already had it; answers whether it applied.
    bool GrantOnce(PlayerData* p_player, const SegmentRules::Grant& p_grant);
    bool Granted() const { return _granted; }
    const SegmentRules::Grant& Last() const { return _last; }

private:
    bool _granted = false;
    SegmentRules::Grant _last;
};

// A retry paid with referee boosts of the inventory of the player's card position (the
// champion's inventory while the player holds the world title there). Successive retries in one
// segment cost 1, 2, 3 ... boosts; each segment starts again at 1.
class RefereeRetry {
public:
    static PlayerData::Inventory* InventoryFor(PlayerData& p_player, Enums::Position p_position, bool p_champion);
    int Cost() const { return _cost; }
    void ResetCost() { _cost = 1; }
    // Whether the inventory covers the next retry.
    bool CanPay(const PlayerData::Inventory* p_inventory) const { return p_inventory && p_inventory->Referee() >= _cost; }
    // Spends the cost (never below 0) and raises it; false when it cannot be paid.
    bool Pay(PlayerData::Inventory* p_inventory);

private:
    int _cost = 1;
};

// A rating this close to five stars is perfect: no retry is offered.
inline bool IsPerfect(float p_rating) { return 5.0f - p_rating < 0.01f; }

// A retry of a segment paid by a rewarded advert: only an advert watched to its end earns it;
// one skipped or failed to show leaves the rating as it is.
class AdvertRetry {
public:
    ~AdvertRetry() { Release(); }
    // Shows an advert; `p_onRetry` runs once, after the advert closed, when it was watched.
    void Ask(std::function<void()> p_onRetry);
    bool Waiting() const { return _waiting; }

private:
    std::function<void()> _onRetry;
    bool _earned = false;
    bool _waiting = false;
    uint64_t _rewardListener = 0, _closedListener = 0;
    void Release();
};
