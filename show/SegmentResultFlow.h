#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/state/PromoInfo.h"
#include "show/SegmentExit.h"
#include "show/SegmentFeedback.h"
#include "show/SegmentParts.h"
#include "show/SegmentRules.h"
#include "show/RewardChain.h"

class UIHeadlineDate;
class UIHeadlinePlayer;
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
        std::function<void(float)> afterStats;                  // the stats' Next: the match is counted
        std::function<SegmentFeedback::Quotes(float)> feedback; // the quotes of a rating
        // after beforeStats: the belt won in this match, if any (world true, mid false)
        std::function<std::optional<bool>()> wonTitle;
        std::function<void()> goHome, goWorld;
        // the card position and title the referee boosts are taken for
        std::function<std::pair<Enums::Position, bool>()> refereePosition;
    };

    screens::PanelStack* panels = nullptr;
    segment::RatingPanel rating;
    segment::WonTitlePanel wonTitle;
    segment::FeedbackPanel feedback;
    segment::StatsPanel stats;
    // After the stats: the level-up, the promotions it opened and its perks; the back key on
    // one of them goes on as its Next would.
    RewardChain rewards;
    segment::MessagePages firstTitle;
    class PromoterFeedbackView* promoterFeedback = nullptr;
    // No contract has a date left: book new ones on the world screen, or go home.
    engine::GameObject* noBookings = nullptr;
    // The segment screen's top bar, refreshed as the segment changes level, money and miles.
    UIHeadlinePlayer* playerHeadline = nullptr;
    UIHeadlineDate* dateHeadline = nullptr;
    Config config;

    // The texts each kind of segment reads its result panels from.
    struct Sections {
        segment::RatingCaptions ratingCaptions;
        std::string rating;        // feedback and the way on
        std::string levels;        // level-up and unlock
        std::string unlockedKey;   // "hasbeenunlock_title" or "hasbeenunlocked_title"
        std::string stats;         // stats captions
        std::string promotersKey;  // "promoter_title" or "promoters_title"
        bool wonTitle = false;     // only a match wins belts
    };
    // Builds every result panel over the screen root, closing through its panel stack.
    void Build(engine::GameObject* p_root, screens::PanelStack* p_panels, const Sections& p_sections);

    // The configuration of a promo or an angle: everything but the game, the kind and the
    // feud kind comes from the blackboard record they share.
    static Config ForPromoOrAngle(const PromoInfo* p_info, Enums::PromotionType p_kind, const char* p_feedbackFolder,
                                  std::function<MatchType()> p_feudKind);

    // The one place a promo or angle screen takes its entry record from the blackboard: the
    // record is copied and its ticket flag taken (cleared); answers whether a ticket was spent.
    static bool TakePromoInfo(PromoInfo& p_into);

    // Closes every result panel when the screen is left, without going on through the flow.
    void CloseAll();

    // Both halves of the top bar from the player record and the calendar.
    void RefreshHeadlines();
    // The champion look of a match's top bar: the opponent holds a title of the promotion, or
    // the player does.
    static bool ChampionLook(const PromotionData* p_promotion, const PromotionData::PromotionWrestlerData* p_opponent);

    // A new segment: the stats may be granted again.
    void Begin();
    void ShowRating(float p_rating);
    void RetryButton();
    void RefereeButton();
    // Each frame from the segment screen: the panels that move.
    void Tick(float p_deltaTime) { stats.Tick(p_deltaTime); }
    const RefereeRetry& Referee() const { return _referee; }
    // The first-title pages' button: the next page, or home after the last.
    void FirstTitleNext();
    bool Retrying() const { return _retry.Waiting(); }
    float Rating() const { return _rating; }
    SegmentExit::Route LastRoute() const { return _route; }
    const SegmentStatsGrant& Grant() const { return _grant; }

private:
    float _rating = 0.0f;
    bool _retrying = false;
    bool _done = false;
    bool _closingAll = false;
    SegmentStatsGrant _grant;
    AdvertRetry _retry;
    RefereeRetry _referee;
    std::shared_ptr<bool> _noBookingsAnswer = std::make_shared<bool>(false);
    PlayerData::Inventory* RefereeInventory();
    SegmentExit::Route _route = SegmentExit::Route::Home;

    void AfterRating();
    void ShowStats();
    void ShowFeedback();
    void AfterStats();
    void Exit();
    void GoOn();
};
