/*
 * Runs the panels after a segment's game as one chain in which leaving a panel starts the next
 * stage. The path goes from the rating through an optional won belt, the feedback, the stats and
 * the rewards to the exit, which leads home or to the world screen; a retry turns off at the
 * rating and restarts the game. The callbacks in config supply what differs between segments, and
 * _rating carries the score along. Build must come first, then Begin for each segment and
 * ShowRating after its game.
 */
#include "show/SegmentResultFlow.h"

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Random.h"
#include "screens/PanelStack.h"
#include "shell/audio/GameSounds.h"
#include "shell/audio/SFXPlayerManager.h"
#include "screens/Parts.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/PromoterFeedbackView.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"

namespace {
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
}  // namespace

void SegmentResultFlow::Build(engine::GameObject* root, screens::PanelStack* stack, const Sections& s) {
    panels = stack;
    // Takes the address of the panel pointer because the panel does not exist until its builder
    // returns; the pointer is read when the button is pressed. The callbacks hold addresses inside
    // this object, so it must not move after Build.
    auto close = [this](engine::GameObject* const* panel) {
        return [this, panel] {
            if (panels) panels->Close(*panel);
        };
    };
    rating = segment::BuildRatingPanel(root, s.ratingCaptions, close(&rating.panel), [this] { RetryButton(); },
                                       [this] { RefereeButton(); });
    // Without belts to win, this panel and the first-title pages stay null, and later stages check
    // for that before opening them.
    if (s.wonTitle) wonTitle = segment::BuildWonTitlePanel(root, close(&wonTitle.panel));
    feedback = segment::BuildFeedbackPanel(root, s.rating, close(&feedback.panel));
    stats = segment::BuildStatsPanel(root, s.stats, s.promotersKey, close(&stats.panel));
    rewards.Build(root, stack, s.levels, s.unlockedKey);
    rewards.options.back = RewardChain::Back::GoesOn;
    rewards.options.finished = [this] { Exit(); };
    if (s.wonTitle) firstTitle = segment::BuildMessagePages(root, [this] { FirstTitleNext(); });
    promoterFeedback = PromoterFeedbackView::Build(root, [this] {
        if (panels) panels->Close(promoterFeedback->panel);
    });
    // the dialog's answer decides the way on; closing it by the back key goes home
    auto answer = std::make_shared<bool>(false);
    // The buttons write the shared answer before they close the dialog, because the close handler
    // in GoOn reads it to pick the destination.
    noBookings = screens::ConfirmDialog(root, "NoBookings",
                                        {.title = {"MATCH_STATE", "getmorebooking_title"},
                                         .body = {"MATCH_STATE", "getmorebooking_description"},
                                         .yes = {"MATCH_STATE", "yes_btn"},
                                         .no = {"MATCH_STATE", "no_btn"},
                                         .onYes = [this, answer] { *answer = true; if (panels) panels->Close(noBookings); },
                                         .onNo = [this, answer] { *answer = false; if (panels) panels->Close(noBookings); },
                                         .yesTone = screens::Tone::Primary})
                     .panel;
    _noBookingsAnswer = answer;
}

SegmentResultFlow::Config SegmentResultFlow::ForPromoOrAngle(const PromoInfo* info, Enums::PromotionType kind,
                                                             const char* folder, std::function<MatchType()> feudKind) {
    Config c;
    // The lambdas keep the info pointer and read it when called, so the record must outlive the
    // configuration, and later edits to it show through.
    c.facts = [info, kind](float r) {
        SegmentExit::Facts f;
        f.kind = kind;
        f.promotion = info->promotion;
        f.opponent = info->opponent;
        f.rating = r;
        return f;
    };
    c.beforeStats = [facts = c.facts](float r) { SegmentExit::RecordResult(facts(r)); };
    c.grant = [info](float r) {
        const PlayerData* player = Player();
        return SegmentRules::PromoGrant(r, info->reward, player ? player->FansApproval() : 0);
    };
    c.afterGrant = [info, feudKind](float r) {
        PlayerData* player = Player();
        if (player && info->promotion && info->opponent && info->opponent->wrestlerData)
            player->TryToChangeFeudHeatLevel(*info->promotion, *info->opponent->wrestlerData, r, feudKind());
    };
    c.feedback = [info, folder](float r) { return SegmentFeedback::ForPromo(folder, r, *info, Player(), engine::Random::Shared()); };
    c.refereePosition = [info] {
        const auto& p = info->promotion;
        return std::make_pair(p ? p->contractPosition : Enums::Position::OPENER, p && p->playerIsChampion);
    };
    return c;
}

bool SegmentResultFlow::TakePromoInfo(PromoInfo& into) {
    if (!ScreenBlackboards::instance) return false;
    // Copied before the ticket is taken, so the caller's record keeps the flag that the
    // blackboard's gives up.
    into = ScreenBlackboards::instance->promoInfo;
    return ScreenBlackboards::instance->promoInfo.TakeTicket();
}

void SegmentResultFlow::CloseAll() {
    // Closing a panel can run its leave callback, which would open the next stage; while this flag
    // is up the stages return at once. It may fall only after the stack has closed everything.
    _closingAll = true;
    rewards.Cancel();
    if (panels) panels->CloseAll();
    _closingAll = false;
}

void SegmentResultFlow::RefreshHeadlines() {
    if (playerHeadline) playerHeadline->UpdateContent();
    if (dateHeadline) dateHeadline->UpdateContent();
}

bool SegmentResultFlow::ChampionLook(const PromotionData* promotion, const PromotionData::PromotionWrestlerData* opponent) {
    return (opponent && (opponent->isChampion || opponent->isMidTitleChampion)) ||
           (promotion && (promotion->playerIsChampion || promotion->playerIsMidTitleChampion));
}

void SegmentResultFlow::Begin() {
    _grant.BeginSegment();
    _referee.ResetCost();
    _retrying = false;
    _done = false;
}

PlayerData::Inventory* SegmentResultFlow::RefereeInventory() {
    PlayerData* player = Player();
    if (!player || !config.refereePosition) return nullptr;
    const auto [position, champion] = config.refereePosition();
    return RefereeRetry::InventoryFor(*player, position, champion);
}

void SegmentResultFlow::ShowRating(float p_rating) {
    _rating = p_rating;
    rating.Open(panels, p_rating, [this] { AfterRating(); });
    const PlayerData::Inventory* inventory = RefereeInventory();
    rating.ShowReferee(inventory ? inventory->Referee() : 0, _referee.CanPay(inventory));
}

void SegmentResultFlow::RefereeButton() {
    if (!_referee.Pay(RefereeInventory())) return;
    // Must be set before the close, which leads to AfterRating, where it chooses the restart over
    // the way forward. A payment that fails returns earlier and leaves the panel open.
    _retrying = true;
    if (panels) panels->Close(rating.panel);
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
    if (_closingAll) return;
    if (_retrying) {
        _retrying = false;
        if (config.restart) config.restart();
        return;
    }
    // belts change hands first; the fans and the promoter speak of what happened
    if (!_grant.Granted() && config.beforeStats) config.beforeStats(_rating);
    if (config.wonTitle && wonTitle.panel) {
        // The optional itself says whether a belt was won: false inside it is a mid title and
        // still opens the panel, and only an empty one skips to the feedback.
        if (const auto world = config.wonTitle(); world && config.facts) {
            if (const auto promotion = config.facts(_rating).promotion) {
                wonTitle.Open(panels, *promotion, *world, [this] { ShowFeedback(); });
                return;
            }
        }
    }
    ShowFeedback();
}

void SegmentResultFlow::ShowFeedback() {
    if (_closingAll) return;
    if (config.feedback && feedback.panel) {
        const SegmentFeedback::Quotes q = config.feedback(_rating);
        feedback.Open(panels, {q.fan1Name, q.fan2Name, q.opponentName, q.promoterName}, {q.fan1, q.fan2, q.opponent, q.promoter},
                      [this] { ShowStats(); });
        return;
    }
    ShowStats();
}

void SegmentResultFlow::ShowStats() {
    if (_closingAll) return;
    PlayerData* player = Player();
    // The stats change only on the first pass, and afterGrant runs only when GrantOnce accepted
    // the grant, so feud heat moves with it.
    if (!_grant.Granted()) {
        const SegmentRules::Grant g = config.grant ? config.grant(_rating) : SegmentRules::Grant{};
        if (_grant.GrantOnce(player, g) && config.afterGrant) config.afterGrant(_rating);
    }
    if (playerHeadline) playerHeadline->UpdateContent();  // over, and maybe the level, moved
    // Shows the grant that was applied, not a fresh calculation, because a promo grant depends on
    // the fans' approval, which may just have moved. If +2 takes the fans to 100, calculating
    // again at rating 4 would give 0.
    const SegmentRules::Grant& shown = _grant.Last();
    const std::array<int, 4> totals = {player ? player->PromotersApproval() : 0, player ? player->WrestlersApproval() : 0,
                                       player ? player->FansApproval() : 0, player ? player->Over() : 0};
    const std::array<int, 4> changes = {shown.promoters.delta, shown.wrestlers.delta, shown.fans.delta, shown.overGain};
    stats.Open(panels, totals, changes, [this] { AfterStats(); });
}

void SegmentResultFlow::AfterStats() {
    if (_closingAll) return;
    if (config.afterStats) config.afterStats(_rating);
    // A false from Start means the chain will not run, so the exit is called here; otherwise the
    // chain reaches it through its finished callback.
    if (!rewards.Start()) Exit();
}

void SegmentResultFlow::Exit() {
    if (_closingAll) return;
    // Leave settles the segment on the player record, including the fee, so it must run once
    // however many times the exit is reached.
    if (_done) return;
    _done = true;
    PlayerData* player = Player();
    SegmentExit::Facts facts;
    if (config.facts) facts = config.facts(_rating);
    if (player && config.facts) _route = SegmentExit::Leave(facts, *player);
    if (playerHeadline) playerHeadline->UpdateContent();  // the fee is paid
    if (_route == SegmentExit::Route::PromoterFeedback && promoterFeedback) {
        // the contract's last date: the promoter has a last word, then the flow goes on
        promoterFeedback->Open(panels, facts.promotion, [this] { GoOn(); });
        return;
    }
    if (_route == SegmentExit::Route::FirstWorldTitle && firstTitle.panel) {
        // the pages of a first world title, then home; the tutorial notes the step
        firstTitle.Open(panels, [this] {
            if (_closingAll) return;
            if (ScreenBlackboards::instance)
                ScreenBlackboards::instance->tutorialInfo.tutorialStep = Enums::TutorialSteps::FINISHED_PROMOTION;
            if (config.goHome) config.goHome();
        });
        return;
    }
    GoOn();
}

void SegmentResultFlow::FirstTitleNext() {
    // While pages remain the press only turns the page; after the last, closing the panel runs the
    // callback given in Exit.
    if (firstTitle.Next()) return;
    if (panels) panels->Close(firstTitle.panel);
}

void SegmentResultFlow::GoOn() {
    if (_closingAll) return;
    // Stays true without a promotion manager, so a missing list does not count as empty bookings.
    // Contracts of 0, 3 and 0 days add up to 3 and the flow goes home, unless the route is World;
    // with all at 0 the player is asked first.
    bool anyDates = true;
    if (PromotionDataManager::instance) {
        int dates = 0;
        for (const auto& p : PromotionDataManager::instance->AllPromotionData())
            if (p) dates += p->contractDays();
        anyDates = dates > 0;
    }
    if ((_route == SegmentExit::Route::World || !anyDates) && noBookings && panels) {
        *_noBookingsAnswer = false;
        panels->Open(noBookings, [this] {
            if (*_noBookingsAnswer && config.goWorld) config.goWorld();
            else if (config.goHome) config.goHome();
        });
        return;
    }
    if ((_route == SegmentExit::Route::World || !anyDates) && config.goWorld) config.goWorld();
    else if (config.goHome) config.goHome();
}
