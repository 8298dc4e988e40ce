#pragma once
#include <functional>

#include "show/SegmentExit.h"
#include "show/SegmentFeedback.h"
#include "show/SegmentParts.h"
#include "show/SegmentRules.h"

namespace screens {
class PanelStack;
}

// The result screens after a segment's game, one family for the match, the promo and the
// angle: rating (with a retry paid by an advert) -> feedback -> stats, granted once -> the
// exit, then home or the world screen. Each segment screen configures it with what differs.
class SegmentResultFlow {
public:
    struct Config {
        std::function<void()> restart;                          // a retry plays the game again
        std::function<SegmentRules::Grant(float)> grant;        // the stats of a rating
        std::function<SegmentExit::Facts(float)> facts;         // what the exit records
        std::function<void(float)> beforeStats;                 // the match changes belts here
        std::function<void(float)> afterGrant;                  // feud heat, once with the grant
        std::function<SegmentFeedback::Quotes(float)> feedback; // the quotes of a rating
        std::function<void()> goHome, goWorld;
    };

    screens::PanelStack* panels = nullptr;
    segment::RatingPanel rating;
    segment::FeedbackPanel feedback;
    segment::StatsPanel stats;
    segment::LevelUpPanel levelUp;
    segment::UnlockPanel unlock;
    class PromoterFeedbackView* promoterFeedback = nullptr;
    Config config;

    // A new segment: the stats may be granted again.
    void Begin();
    void ShowRating(float p_rating);
    void RetryButton();
    // The unlock panel's Next: the next new promotion, or on after the last.
    void UnlockNext();
    bool Retrying() const { return _retry.Waiting(); }
    float Rating() const { return _rating; }
    SegmentExit::Route LastRoute() const { return _route; }
    const SegmentStatsGrant& Grant() const { return _grant; }

private:
    float _rating = 0.0f;
    bool _retrying = false;
    bool _done = false;
    SegmentStatsGrant _grant;
    AdvertRetry _retry;
    SegmentExit::Route _route = SegmentExit::Route::Home;

    void AfterRating();
    void ShowStats();
    void AfterStats();
    void AfterLevelUp();
    void Exit();
    void GoOn();
};
