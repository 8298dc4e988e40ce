#include "show/SegmentResultFlow.h"

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "screens/PanelStack.h"
#include "show/PromoterFeedbackView.h"

namespace {
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
}  // namespace

void SegmentResultFlow::Begin() {
    _grant.BeginSegment();
    _retrying = false;
    _done = false;
}

void SegmentResultFlow::ShowRating(float p_rating) {
    _rating = p_rating;
    rating.Open(panels, p_rating, [this] { AfterRating(); });
}

void SegmentResultFlow::RetryButton() {
    // the rating stays up while the advert plays; only a watched one closes it for another go
    _retry.Ask([this] {
        _retrying = true;
        if (panels) panels->Close(rating.panel);
        else rating.panel->SetActive(false);
    });
}

void SegmentResultFlow::AfterRating() {
    if (_retrying) {
        _retrying = false;
        if (config.restart) config.restart();
        return;
    }
    // belts change hands first; the fans and the promoter speak of what happened
    if (!_grant.Granted() && config.beforeStats) config.beforeStats(_rating);
    if (config.feedback && feedback.panel) {
        const SegmentFeedback::Quotes q = config.feedback(_rating);
        feedback.Open(panels, {q.fan1Name, q.fan2Name, q.opponentName, q.promoterName}, {q.fan1, q.fan2, q.opponent, q.promoter},
                      [this] { ShowStats(); });
        return;
    }
    ShowStats();
}

void SegmentResultFlow::ShowStats() {
    PlayerData* player = Player();
    if (!_grant.Granted()) {
        const SegmentRules::Grant g = config.grant ? config.grant(_rating) : SegmentRules::Grant{};
        if (_grant.GrantOnce(player, g) && config.afterGrant) config.afterGrant(_rating);
    }
    const SegmentRules::Grant& shown = _grant.Last();
    const std::array<int, 4> totals = {player ? player->PromotersApproval() : 0, player ? player->WrestlersApproval() : 0,
                                       player ? player->FansApproval() : 0, player ? player->Over() : 0};
    const std::array<int, 4> changes = {shown.promoters.delta, shown.wrestlers.delta, shown.fans.delta, shown.overGain};
    stats.Open(panels, totals, changes, [this] { AfterStats(); });
}

void SegmentResultFlow::AfterStats() {
    PlayerData* player = Player();
    if (player && player->hasLeveledUp && levelUp.panel) {
        levelUp.Open(panels, player->level - player->levelUpQuantity, player->level, player->OverLevelRatio(),
                     [this] { AfterLevelUp(); });
        return;
    }
    Exit();
}

void SegmentResultFlow::AfterLevelUp() {
    if (PromotionDataManager::instance && unlock.panel && PromotionDataManager::instance->CheckIfUnlockedNewPromotion()) {
        unlock.Open(panels, PromotionDataManager::instance->_newUnlockedPromotions, [this] { Exit(); });
        return;
    }
    Exit();
}

void SegmentResultFlow::UnlockNext() {
    // a page per promotion; after the last the panel closes and the flow goes on
    if (unlock.Next()) return;
    if (panels) panels->Close(unlock.panel);
    else Exit();
}

void SegmentResultFlow::Exit() {
    if (_done) return;
    _done = true;
    PlayerData* player = Player();
    SegmentExit::Facts facts;
    if (config.facts) facts = config.facts(_rating);
    if (player && config.facts) _route = SegmentExit::Leave(facts, *player);
    if (_route == SegmentExit::Route::PromoterFeedback && promoterFeedback) {
        // the contract's last date: the promoter has a last word, then the flow goes on
        promoterFeedback->Open(panels, facts.promotion, [this] { GoOn(); });
        return;
    }
    GoOn();
}

void SegmentResultFlow::GoOn() {
    bool anyDates = true;
    if (PromotionDataManager::instance) {
        int dates = 0;
        for (const auto& p : PromotionDataManager::instance->AllPromotionData())
            if (p) dates += p->contractDays();
        anyDates = dates > 0;
    }
    if (_route == SegmentExit::Route::World || !anyDates) {
        if (config.goWorld) config.goWorld();
    } else if (config.goHome) {
        config.goHome();
    }
}
