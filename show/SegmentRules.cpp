/*
 * Turns ratings into stat changes, moves belts after a match, and settles whether a retry has been
 * earned by boosts or an advert. The grant functions only calculate; Apply writes the player
 * record and is reached through SegmentStatsGrant, which keeps it from being repeated.
 */
#include "show/SegmentRules.h"

#include "data/PlayerData.h"
#include "engine/MathUtil.h"

namespace SegmentRules {

Grant MatchGrant(const MatchFacts& f) {
    Grant g;
    const float r = f.rating;
    if (f.disagreedWithPromoter || r < 2.5f) g.promoters.delta = -2;
    else if (r >= 4.0f) g.promoters.delta = 2;
    if (r < 2.5f) g.wrestlers.delta = -2;
    else if (r >= 4.0f) g.wrestlers.delta = 2;
    // A disqualification or count-out leaves the fans alone at any rating; otherwise only a win at
    // 3.0 or better pleases them, so a win at 2.9 still costs 2.
    if (f.dq || f.countOut) g.fans.delta = 0;
    else if (f.won && r >= 3.0f) g.fans.delta = 2;
    else g.fans.delta = -2;
    // divided first, then multiplied, in single precision
    const float share = r / 5.0f;
    // A 2.5 rating with reward 15 gives a share of 0.5 and 7.5 points, floored to 7; the feud
    // bonus is added after the floor and counts whole.
    g.overGain = engine::MathUtil::FloorToInt(static_cast<double>(share * static_cast<float>(f.reward))) + f.feudFinishBonus;
    return g;
}

Grant PromoGrant(float r, int reward, int fansNow) {
    Grant g;
    if (r < 2.0f) g.fans.delta = -2;
    else if (r >= 4.0f) g.fans.delta = fansNow == 100 ? 0 : 2;
    // multiplied first, then divided
    const float product = static_cast<float>(reward) * r;
    // Reward 9 at rating 3.5 gives 31.5, then 6.3, floored to 6.
    g.overGain = engine::MathUtil::FloorToInt(static_cast<double>(product / 5.0f));
    return g;
}

void Apply(PlayerData& p, const Grant& g) {
    p.PromotersApproval(p.PromotersApproval() + g.promoters.delta);
    p.WrestlersApproval(p.WrestlersApproval() + g.wrestlers.delta);
    p.FansApproval(p.FansApproval() + g.fans.delta);
    p.Over(p.Over() + g.overGain);
}

TitleChange ApplyTitles(const std::shared_ptr<PromotionData>& promotion, PromotionData::PromotionWrestlerData& opponent,
                        PlayerData* player, bool won, bool dq, bool countOut) {
    if (!promotion || dq || countOut) return TitleChange::None;
    if (won) {
        // The world belt is checked first and returns, so a win over an opponent holding both
        // belts takes only that one.
        if (opponent.isChampion) {
            promotion->playerIsChampion = true;
            opponent.isChampion = false;
            if (player) player->AddChampionship(promotion, 1);
            return TitleChange::WonWorld;
        }
        if (opponent.isMidTitleChampion) {
            promotion->playerIsMidTitleChampion = true;
            opponent.isMidTitleChampion = false;
            if (player) player->AddMidTitleChampionship(promotion, 1);
            return TitleChange::WonMid;
        }
        return TitleChange::None;
    }
    // A loss can hand over both belts, and one or two are reported alike as Lost.
    bool lost = false;
    if (promotion->playerIsChampion) {
        promotion->playerIsChampion = false;
        opponent.isChampion = true;
        lost = true;
    }
    if (promotion->playerIsMidTitleChampion) {
        promotion->playerIsMidTitleChampion = false;
        opponent.isMidTitleChampion = true;
        lost = true;
    }
    return lost ? TitleChange::Lost : TitleChange::None;
}

}  // namespace SegmentRules

PlayerData::Inventory* RefereeRetry::InventoryFor(PlayerData& p, Enums::Position position, bool champion) {
    if (champion) return &p.inventoryChampion;
    switch (position) {
        case Enums::Position::OPENER: return &p.inventoryOpener;
        case Enums::Position::LOWER: return &p.inventoryLowerCard;
        case Enums::Position::MID: return &p.inventoryMiddleCard;
        case Enums::Position::UPPER: return &p.inventoryUpperCard;
        case Enums::Position::MAIN: return &p.inventoryMainEvent;
    }
    return nullptr;
}

bool RefereeRetry::Pay(PlayerData::Inventory* inventory) {
    if (!CanPay(inventory)) return false;
    inventory->Referee(inventory->Referee() - _cost);
    // Raised only after the old cost is taken, so each further retry costs one boost more until
    // the cost is reset.
    ++_cost;
    return true;
}

bool SegmentStatsGrant::GrantOnce(PlayerData* p_player, const SegmentRules::Grant& p_grant) {
    // A missing player does not mark the grant as used, so a later call can still apply it.
    if (_granted || !p_player) return false;
    SegmentRules::Apply(*p_player, p_grant);
    _granted = true;
    _last = p_grant;
    return true;
}

#include "shell/ads/AdsManager.h"

void AdvertRetry::Release() {
    if (AdsManager::instance) {
        if (_rewardListener) AdsManager::instance->finishedTakedReward.RemoveListener(_rewardListener);
        if (_closedListener) AdsManager::instance->finishedWatchingAd.RemoveListener(_closedListener);
    }
    _rewardListener = _closedListener = 0;
    _waiting = false;
}

void AdvertRetry::Ask(std::function<void()> p_onRetry) {
    AdsManager* ads = AdsManager::instance;
    if (!ads || _waiting) return;
    _onRetry = std::move(p_onRetry);
    _earned = false;
    _waiting = true;
    // The reward is only noted here; the retry waits for the advert to close. Both listeners go in
    // before it plays, so an early signal still finds them.
    _rewardListener = ads->finishedTakedReward.AddListener([this] { _earned = true; });
    _closedListener = ads->finishedWatchingAd.AddListener([this] {
        // Local copies stay valid while Release removes the listener this code runs in. The
        // callback comes last, when nothing is waiting, so it may itself start another Ask.
        const bool earned = _earned;
        auto onRetry = _onRetry;
        Release();
        if (earned && onRetry) onRetry();
    });
    ads->PlayRewardedVideoAd();
}
