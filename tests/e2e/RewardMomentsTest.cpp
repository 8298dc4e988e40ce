#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "engine/Resources.h"
#include "screens/Effects.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "show/AngleManager.h"
#include "show/MatchManager.h"
#include "show/PromoManager.h"
#include "show/PromoterFeedbackView.h"
#include "show/SegmentParts.h"
#include "tests/e2e/SegmentFixtures.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/CanvasGroup.h"
#include "ui/LayoutElement.h"
#include "ui/RectMath.h"
#include "ui/Text.h"
#include "ui/UISystem.h"

using S = KStateManager::states;
using segment::LevelUpAnimation;

namespace {

constexpr const char* Promo = "Screens/Promo";
constexpr const char* Match = "Screens/Match";

// The moments a segment rewards the player with, played in the whole game frame by frame: the
// level-up circle, the unlocked promotions, the belt won, the promoter's last word, the top bar.
class RewardMomentsTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(S::SETTINGS_STATE, false); }

    static std::shared_ptr<PromotionData> BookedPromotion() { return segment_fixtures::BookedPromotion(); }
    static std::shared_ptr<PromotionData::PromotionWrestlerData> Opponent(const PromotionData& p) {
        return segment_fixtures::Opponent(p);
    }
    PlayerData& Player() { return *PlayerDataManager::instance->playerData; }
    SegmentResultFlow& PromoResults() { return game->scene().Find(Promo)->GetComponent<PromoManager>()->results; }

    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOLVARO_SCREENSHOT_DIR")) game->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    // A result panel's Next, once a player can see it (they come in over a few seconds).
    void Tap(const std::string& path) {
        if (!game->IsShown(path)) game->RunUntil([&] { return game->IsShown(path); }, 12.0f);
        auto r = game->Click(path);
        ASSERT_TRUE(r) << path << ": " << r.message;
        game->Frame();
    }
    float Alpha(const std::string& path) { return ui::CanvasGroup::EffectiveAlpha(game->scene().Find(path)); }

    // A promo bought with a ticket, up to its stats panel.
    void PromoToStats() {
        PromoInfo& info = ScreenBlackboards::instance->promoInfo;
        info.promotion = BookedPromotion();
        info.withTicket = true;
        KStateManager::instance->SwitchState(S::PROMO_STATE);
        game->Frame();
        Tap(std::string(Promo) + "/RatingScreen/Dialog/NextButton");
        Tap(std::string(Promo) + "/FeedbackScreen/Dialog/NextButton");
        ASSERT_TRUE(game->IsShown(std::string(Promo) + "/StatsScreen"));
    }
    // The player has just climbed `levels` levels to level 40, from 80 % of the old one to 30 %
    // of the new one; the level catalogue lists a perk for them.
    void LevelledUp(int levels) {
        PlayerData& p = Player();
        p.hasLeveledUp = true;
        p.level = 40;
        p.levelUpQuantity = levels;
        p.oldOverLevelRatio = 0.8f;
        p._overBasePreviousLevel = 1000;
        p._overToNextLevel = 2000;
        p._over = 1300;
        LevelProgressionDataManager::LevelUpPerks perk;
        perk.money = 120;
        LevelProgressionDataManager::instance->_perksAcquired = {perk};
        LevelProgressionDataManager::instance->_gotPerks = true;
    }

    ShellScreensGame game;
};

// Two levels: the circle fills from 80 % to 100 %, strikes, shows level 39, starts again at 0 %,
// fills to 100 %, strikes, shows level 40, starts again and fills to 30 %; one fill takes the
// fill time; Next comes only at the end, and the old level and the arrow close up.
TEST_F(RewardMomentsTest, TheLevelUpCircleFillsOncePerLevelWithOneStrikeEach) {
    PromoToStats();
    LevelledUp(2);
    Tap(std::string(Promo) + "/StatsScreen/Dialog/NextButton");
    const std::string screen = std::string(Promo) + "/LevelUpScreen/Dialog";
    ASSERT_TRUE(game->IsShown(screen));
    LevelUpAnimation* a = PromoResults().rewards.levelUp.animation;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(game->TextOf(screen + "/Levels/OldLevel"), "38");
    EXPECT_EQ(game->TextOf(screen + "/Circle/Percentage"), "80%");
    // the percentage says what it means: the way to the next level
    EXPECT_NE(game->TextOf(screen + "/ProgressCaption").find("39"), std::string::npos);

    struct Wrap {
        int frame, strikes;
        std::string newLevel, caption;
    };
    std::vector<Wrap> wraps;
    std::vector<int> fullAt;
    float last = a->_progressCircle->fillAmount;
    int frame = 0;
    bool nextBeforeEnd = false;
    for (; frame < 60 * 20 && a->Running(); ++frame) {
        game->Frame();
        const float fill = a->_progressCircle->fillAmount;
        if (fill >= 1.0f && last < 1.0f) fullAt.push_back(frame);
        if (fullAt.size() == 1 && frame == fullAt[0] + 15) Shot("promo-levelup-strike");
        if (fill < last - 0.5f) wraps.push_back({frame, a->Strikes(), game->TextOf(screen + "/Levels/NewLevel"),
                                                 game->TextOf(screen + "/ProgressCaption")});
        if (a->Running() && a->_nextButton->interactable && fill < 0.3f - 1e-4f) nextBeforeEnd = true;
        last = fill;
    }
    ASSERT_FALSE(a->Running()) << "the animation ends";
    ASSERT_EQ(fullAt.size(), 2u) << "the circle fills to 100 % once per level";
    ASSERT_EQ(wraps.size(), 2u) << "and starts again at 0 % after each";
    EXPECT_EQ(wraps[0].strikes, 1);
    EXPECT_EQ(wraps[1].strikes, 2);
    EXPECT_EQ(wraps[0].newLevel, "39");
    EXPECT_EQ(wraps[1].newLevel, "40");
    EXPECT_NE(wraps[0].caption.find("40"), std::string::npos) << wraps[0].caption;
    EXPECT_NE(wraps[1].caption.find("41"), std::string::npos) << wraps[1].caption;
    // the first fill, from 80 %, lasts the fill time (at 60 frames a second)
    EXPECT_NEAR(fullAt[0], a->_timeAnimFill * 60.0f, 2.0f);
    // the next fill starts after the strike's pattern has come and gone
    EXPECT_NEAR(fullAt[1] - fullAt[0], (a->_timeAnimPattern + a->_timeAnimFill) * 60.0f, 4.0f);
    EXPECT_FLOAT_EQ(a->_progressCircle->fillAmount, Player().OverLevelRatio());
    EXPECT_EQ(game->TextOf(screen + "/Circle/Percentage"), "30%");
    EXPECT_EQ(a->Strikes(), 2);
    EXPECT_FALSE(nextBeforeEnd) << "Next waits for the last fill";

    // Next fades in; the old level and the arrow fade and close up, the new level stays alone
    game->Tick(1.0f);
    EXPECT_TRUE(game->IsShown(screen + "/NextButton"));
    EXPECT_FALSE(game->IsShown(screen + "/Levels/OldLevel"));
    EXPECT_FALSE(game->IsShown(screen + "/Levels/Arrow"));
    EXPECT_TRUE(game->IsShown(screen + "/Levels/NewLevel"));
    EXPECT_FLOAT_EQ(a->_arrowElement->preferredWidth, 0.0f);
    EXPECT_FLOAT_EQ(a->_oldLevelElement->preferredWidth, 0.0f);
    Shot("promo-levelup-end");

    // shown again, the title row has its widths back
    PromoResults().rewards.levelUp.Open(nullptr, Player(), {});
    EXPECT_FLOAT_EQ(a->_arrowElement->preferredWidth, LevelUpAnimation::ArrowWidth);
    EXPECT_FLOAT_EQ(a->_oldLevelElement->preferredWidth, LevelUpAnimation::LevelWidth);
    EXPECT_FLOAT_EQ(Alpha(screen + "/Levels/OldLevel"), 1.0f);
}

TEST(LevelUpPercentage, IsFlooredToAWholeNumber) {
    const std::pair<float, int> cases[] = {{0.999f, 99}, {0.3f, 30}, {0.29f, 29}, {0.57f, 57}, {0.0f, 0}, {1.0f, 100}, {0.165f, 16}};
    for (const auto& [fill, shown] : cases) EXPECT_EQ(LevelUpAnimation::Percentage(fill), shown) << fill;
}

// After a segment the back key on a reward panel goes on as its Next would: the level-up,
// the promotions it opened (all their pages at once) and the perks each give way to the next,
// and the last one to the segment's way out. (The shop's chain ends at once: ShopPlayTest.)
TEST_F(RewardMomentsTest, TheBackKeyOnASegmentsRewardPanelsGoesOnToTheNext) {
    PromoToStats();
    LevelledUp(2);
    Tap(std::string(Promo) + "/StatsScreen/Dialog/NextButton");
    const std::string levelUp = std::string(Promo) + "/LevelUpScreen", unlock = std::string(Promo) + "/UnlockScreen",
                      perks = std::string(Promo) + "/PerksScreen";
    for (const auto& [panel, after] : {std::pair{levelUp, unlock}, std::pair{unlock, perks}}) {
        ASSERT_TRUE(game->IsShown(panel)) << panel;
        game->Key(ui::Key::Escape);
        game->Frame();
        EXPECT_FALSE(game->IsShown(panel)) << panel;
        EXPECT_TRUE(game->IsShown(after)) << "after " << panel;
    }
    ASSERT_GE(PromoResults().rewards.unlock.promotions.size(), 2u) << "more than one page, all put away";
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_FALSE(game->IsShown(perks));
    EXPECT_FALSE(PromoResults().rewards.Running());
    // the segment's way out: home, or a question or a last word on the way
    const bool left = KStateManager::instance->currentStateValue() != S::PROMO_STATE;
    EXPECT_TRUE(left || game->IsShown(std::string(Promo) + "/NoBookings") ||
                game->IsShown(std::string(Promo) + "/PromoterFeedbackScreen"));
}

// Per page of the unlocked promotions: ribbon, then subtitle, then the promotion with one
// strike, then Next; a Next while it still fades in turns the page and starts its reveal over.
TEST_F(RewardMomentsTest, EachUnlockedPromotionIsRevealedStageByStageWithOneStrike) {
    PromoToStats();
    LevelledUp(2);
    Tap(std::string(Promo) + "/StatsScreen/Dialog/NextButton");
    Tap(std::string(Promo) + "/LevelUpScreen/Dialog/NextButton");
    const std::string page = std::string(Promo) + "/UnlockScreen/Dialog";
    ASSERT_TRUE(game->IsShown(std::string(Promo) + "/UnlockScreen"));
    const segment::UnlockPanel& unlock = PromoResults().rewards.unlock;
    ASSERT_GE(unlock.promotions.size(), 2u);

    // the frame each part is first seen and first whole
    auto trace = [&] {
        std::map<std::string, std::pair<int, int>> seen;
        int strikeFrame = -1, usableFrame = -1;
        for (int frame = 0; frame < 120 && unlock.reveal->Running(); ++frame) {
            game->Frame();
            for (const char* part : {"Ribbon", "Unlocked", "Promotion", "NextButton"}) {
                const float alpha = Alpha(page + "/" + part);
                auto [it, fresh] = seen.try_emplace(part, -1, -1);
                if (alpha > 0.0f && it->second.first < 0) it->second.first = frame;
                if (alpha >= 1.0f && it->second.second < 0) it->second.second = frame;
            }
            if (strikeFrame < 0 && unlock.reveal->Strikes() > 0) strikeFrame = frame;
            if (usableFrame < 0 && unlock.next->interactable) usableFrame = frame;
        }
        EXPECT_FALSE(unlock.reveal->Running());
        EXPECT_EQ(unlock.reveal->Strikes(), 1) << "one strike a page";
        // 0.3 s ribbon, 0.2 s subtitle, 0.4 s promotion (strike past 0.3 s), 0.3 s Next
        EXPECT_NEAR(seen["Ribbon"].second, 18, 2);
        EXPECT_GT(seen["Unlocked"].first, seen["Ribbon"].second);
        EXPECT_NEAR(seen["Unlocked"].second - seen["Ribbon"].second, 12, 2);
        EXPECT_GT(seen["Promotion"].first, seen["Unlocked"].second);
        EXPECT_NEAR(strikeFrame - seen["Promotion"].first, 18, 2);
        EXPECT_GT(usableFrame, strikeFrame);
        EXPECT_GE(seen["NextButton"].first, usableFrame) << "Next is usable before it shows, never after";
    };
    trace();
    const std::string first = game->TextOf(page + "/Promotion/Name");
    Shot("promo-unlock");

    // the second page's reveal starts over, and so does the third's when Next comes while the
    // second one's Next still fades in
    ASSERT_GE(unlock.promotions.size(), 3u);
    Tap(page + "/NextButton");
    EXPECT_NE(game->TextOf(page + "/Promotion/Name"), first);
    EXPECT_LT(Alpha(page + "/Ribbon"), 0.1f);
    game->Tick(1.05f);  // Next is fading in
    ASSERT_TRUE(unlock.next->interactable);
    ASSERT_TRUE(unlock.reveal->Running());
    ASSERT_GT(Alpha(page + "/NextButton"), 0.0f);
    ASSERT_LT(Alpha(page + "/NextButton"), 1.0f);
    ASSERT_TRUE(game->Click(page + "/NextButton"));
    EXPECT_EQ(unlock.index, 2u);
    EXPECT_FLOAT_EQ(Alpha(page + "/Ribbon"), 0.0f);
    EXPECT_FALSE(unlock.next->interactable);
    EXPECT_EQ(unlock.reveal->Strikes(), 0);
    trace();
}

// A clean win over the champion: the belt's reveal. Ribbon, subtitle, the title popping to
// 110 % and back while the belt fades in, one strike, then Next.
TEST_F(RewardMomentsTest, TheWonBeltIsRevealedWithItsPopAndOneStrike) {
    segment_fixtures::BookATitleWin(ScreenBlackboards::instance->matchInfo);
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    Tap(std::string(Match) + "/RatingScreen/Dialog/NextButton");
    const std::string card = std::string(Match) + "/WonTitleScreen/Dialog";
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/WonTitleScreen"));
    const segment::WonTitlePanel& won = game->scene().Find(Match)->GetComponent<MatchManager>()->results.wonTitle;
    EXPECT_EQ(game->TextOf(card + "/Title/TitleName"), LanguageDataManager::instance->LangMatchText("world_title"));
    EXPECT_FALSE(won.next->interactable);

    float biggest = 1.0f;
    int biggestAt = -1, titleFrom = -1, strikeAt = -1, beltWhole = -1, ribbonWhole = -1;
    for (int frame = 0; frame < 120 && won.reveal->Running(); ++frame) {
        game->Frame();
        const engine::GameObject* title = game->scene().Find(card + "/Title");
        if (ribbonWhole < 0 && Alpha(card + "/Ribbon") >= 1.0f) ribbonWhole = frame;
        if (titleFrom < 0 && Alpha(card + "/Title") > 0.0f) titleFrom = frame;
        if (title->rect.localScale.x > biggest) biggest = title->rect.localScale.x, biggestAt = frame;
        if (beltWhole < 0 && Alpha(card + "/Belt") >= 1.0f) beltWhole = frame;
        if (strikeAt < 0 && won.reveal->Strikes() > 0) strikeAt = frame;
        if (frame == 20) EXPECT_FLOAT_EQ(Alpha(card + "/Title"), 0.0f) << "the title waits for the subtitle";
    }
    EXPECT_EQ(won.reveal->Strikes(), 1);
    EXPECT_NEAR(ribbonWhole, 18, 2);
    EXPECT_NEAR(biggest, 1.1f, 0.01f);
    EXPECT_NEAR(biggestAt - titleFrom, 11, 2) << "the pop peaks 0.2 s into the title";
    EXPECT_NEAR(beltWhole - titleFrom, 17, 2);
    EXPECT_NEAR(strikeAt - titleFrom, 18, 2);
    EXPECT_FLOAT_EQ(game->scene().Find(card + "/Title")->rect.localScale.x, 1.0f) << "and settles back";
    EXPECT_TRUE(won.next->interactable);
    EXPECT_TRUE(game->IsShown(card + "/NextButton"));
    Shot("match-won-title");
}

// The contract's last date: the promoter's card is masked for the frame it opens in, then
// shown with its headline; a promotion without a logo leaves the logo's place empty.
TEST_F(RewardMomentsTest, ThePromotersLastWordComesInAfterOneMaskedFrame) {
    PromoInfo& info = ScreenBlackboards::instance->promoInfo;
    info.promotion = BookedPromotion();
    info.promotion->_contractDatesLeft = 1;
    info.promotion->promotionName = "Nowhere Hall Wrestling";  // no logo drawn for this name
    info.withTicket = true;
    KStateManager::instance->SwitchState(S::PROMO_STATE);
    game->Frame();
    Tap(std::string(Promo) + "/RatingScreen/Dialog/NextButton");
    Tap(std::string(Promo) + "/FeedbackScreen/Dialog/NextButton");
    const std::string stats = std::string(Promo) + "/StatsScreen/Dialog/NextButton";
    game->RunUntil([&] { return game->IsShown(stats); }, 12.0f);
    const std::string card = std::string(Promo) + "/PromoterFeedbackScreen/Dialog";
    // the tap lands in the second frame of a click: the panel opens there and stays masked
    ASSERT_TRUE(game->Click(stats));
    EXPECT_TRUE(game->scene().Find(card)->activeInHierarchy());
    EXPECT_FLOAT_EQ(Alpha(card), 0.0f);
    game->Frame();
    EXPECT_FLOAT_EQ(Alpha(card), 1.0f);
    EXPECT_EQ(game->TextOf(card + "/Title"),
              LanguageDataManager::instance->LangPromoText("your") + " " + info.promotion->promotionInitials + " " +
                  LanguageDataManager::instance->LangPromoText("contract_expired"));
    const auto* logo = game->scene().Find(card + "/Logo")->GetComponent<ui::Image>();
    EXPECT_EQ(logo->sprite, nullptr);
    EXPECT_FLOAT_EQ(logo->color.a, 0.0f) << "no white block where the logo would be";
}

// The segment's top bar shows the player's level, money and miles; a match for a title (or of
// a champion) wears the champion look, any other the normal one; the fee paid shows in it.
TEST_F(RewardMomentsTest, TheSegmentTopBarShowsThePlayerAndTheChampionLookOfATitleMatch) {
    PlayerData& p = Player();
    p.money(1234);
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    info.promotion = BookedPromotion();
    info.promotion->playerIsChampion = false;
    info.promotion->playerIsMidTitleChampion = false;
    info.opponent = Opponent(*info.promotion);
    info.isGoingToWin = false;
    const std::string bar = std::string(Match) + "/Panel/TopBar";
    auto* headline = game->scene().Find(bar)->GetComponent<UIHeadlinePlayer>();
    const auto championFill = headline->_fillCircleChampionColor;

    struct Case {
        const char* what;
        bool opponentWorld, opponentMid, playerMid, champion;
    };
    const Case cases[] = {{"no title", false, false, false, false},
                          {"against the world champion", true, false, false, true},
                          {"against the mid-title holder", false, true, false, true},
                          {"the player holds the mid title", false, false, true, true}};
    for (const Case& c : cases) {
        info.opponent->isChampion = c.opponentWorld;
        info.opponent->isMidTitleChampion = c.opponentMid;
        info.promotion->playerIsMidTitleChampion = c.playerMid;
        KStateManager::instance->SwitchState(S::MATCH_STATE);
        game->Frame();
        ASSERT_TRUE(game->IsShown(bar)) << c.what;
        EXPECT_EQ(game->TextOf(bar + "/Level"), std::to_string(p.level)) << c.what;
        EXPECT_EQ(game->TextOf(bar + "/Money"), "1234") << c.what;
        EXPECT_EQ(headline->_backdropImage->sprite == headline->_backdropChampionSprite, c.champion) << c.what;
        EXPECT_EQ(headline->_progressFillCircle->color == championFill, c.champion) << c.what;
        if (c.champion && c.opponentWorld) Shot("match-topbar-champion");
        KStateManager::instance->SwitchState(S::SETTINGS_STATE);
        game->Frame();
    }
    info.opponent->isChampion = info.opponent->isMidTitleChampion = false;
    info.promotion->playerIsMidTitleChampion = false;

    // a promo's bar too, and the fee shows in it once the segment is closed
    PromoToStats();
    ScreenBlackboards::instance->promoInfo.promotion->contractPayPerMatch = 300;
    EXPECT_EQ(game->TextOf(std::string(Promo) + "/Panel/TopBar/Money"), "1234");
    EXPECT_TRUE(game->IsShown(std::string(Promo) + "/Panel/TopBar"));
    Tap(std::string(Promo) + "/StatsScreen/Dialog/NextButton");
    EXPECT_EQ(game->TextOf(std::string(Promo) + "/Panel/TopBar/Money"), std::to_string(p.money()));
    EXPECT_GT(p.money(), 1234);
}

// From the rating to the perks, each result panel has its Next in the same place on the screen.
TEST_F(RewardMomentsTest, NextStaysAtOneHeightFromOneResultPanelToTheNext) {
    PromoToStats();
    LevelledUp(1);
    std::map<std::string, ui::Rect> at;
    auto note = [&](const std::string& panel) {
        const std::string next = std::string(Promo) + "/" + panel + "/Dialog/NextButton";
        ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(next); }, 12.0f)) << panel;
        game->Tick(0.5f);  // the card and its button have come to rest
        ui::UpdateLayout(game->scene());
        at[panel] = ui::RectMath::WorldRect(game->scene().Find(next));
    };
    note("StatsScreen");
    Tap(std::string(Promo) + "/StatsScreen/Dialog/NextButton");
    for (const char* panel : {"LevelUpScreen", "UnlockScreen", "PerksScreen"}) {
        note(panel);
        const std::string next = std::string(Promo) + "/" + panel + "/Dialog/NextButton";
        while (game->IsShown(std::string(Promo) + "/" + panel)) Tap(next);
    }
    // the rating and the feedback, on a second promo
    KStateManager::instance->SwitchState(S::SETTINGS_STATE);
    game->Frame();
    ScreenBlackboards::instance->promoInfo.withTicket = true;
    KStateManager::instance->SwitchState(S::PROMO_STATE);
    game->Frame();
    note("RatingScreen");
    Tap(std::string(Promo) + "/RatingScreen/Dialog/NextButton");
    note("FeedbackScreen");
    const ui::Rect stats = at["StatsScreen"];
    for (const auto& [panel, rect] : at) {
        EXPECT_NEAR(rect.y, stats.y, 1.0f) << panel;
        EXPECT_NEAR(rect.height, stats.height, 1.0f) << panel;
    }
    EXPECT_EQ(at.size(), 6u);
}

// Each moment in English, German and Russian: every text fits its box (the screenshots go to
// TOLVARO_SCREENSHOT_DIR when it is set).
TEST_F(RewardMomentsTest, TheMomentsFitInEnglishGermanAndRussian) {
    auto overflows = [&](const std::string& path) {
        std::vector<std::string> out;
        ui::UpdateLayout(game->scene());
        for (ui::Text* text : game->scene().Find(path)->GetComponentsInChildren<ui::Text>(false)) {
            // the old level and the arrow have closed up: nothing of them shows
            if (text->text.empty() || ui::CanvasGroup::EffectiveAlpha(text->gameObject()) <= 0.0f) continue;
            const engine::Vec2 box = ui::RectMath::Size(text->gameObject());
            const ui::Text::LocalLayout lay = text->Layout(box.x, text->autoSize ? text->fontSizeMin : 0.0f);
            bool fits = lay.height <= box.y + 1.0f;
            for (const auto& line : lay.lines) fits = fits && line.width <= box.x + 1.0f;
            if (!fits) out.push_back("\"" + text->text + "\" in " + text->gameObject()->name());
        }
        return out;
    };
    for (Enums::Lang lang : {Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian}) {
        const std::string name(EnumName(lang));
        LanguageDataManager::instance->SetLanguage(lang);
        Player().playerLanguage = lang;
        LanguageCtrl::RaiseLangSelect();
        KStateManager::instance->SwitchState(S::SETTINGS_STATE);
        game->Frame();
        // the promotions level 40 opens are new again for this language
        for (const auto& promotion : PromotionDataManager::instance->AllPromotionData())
            if (promotion->promotionUnlockLevel > 1) promotion->isUnlocked = false;
        PromoInfo& info = ScreenBlackboards::instance->promoInfo;
        info.promotion = BookedPromotion();
        info.opponent = Opponent(*info.promotion);
        // the promo and the angle as they are played, under their top bar
        for (auto [state, screen] : {std::pair{S::PROMO_STATE, "promo"}, std::pair{S::ANGLE_STATE, "angle"}}) {
            Player().curMatchType = MatchType::InRingAngle;
            KStateManager::instance->SwitchState(state);
            game->Tick(1.0f);
            const std::string root = state == S::PROMO_STATE ? Promo : "Screens/Angle";
            EXPECT_TRUE(game->IsShown(root + "/Panel/TopBar")) << name << " " << screen;
            for (const std::string& o : overflows(root + "/Panel")) ADD_FAILURE() << name << " " << screen << ": " << o;
            Shot(std::string("moment-") + screen + "-" + name);
            KStateManager::instance->SwitchState(S::SETTINGS_STATE);
            game->Frame();
        }
        info.promotion->_contractDatesLeft = 1;  // the promoter's last word closes the walk
        info.withTicket = true;
        KStateManager::instance->SwitchState(S::PROMO_STATE);
        game->Frame();
        bool levelled = false;
        for (const char* panel : {"RatingScreen", "FeedbackScreen", "StatsScreen", "LevelUpScreen", "UnlockScreen",
                                  "PerksScreen", "PromoterFeedbackScreen"}) {
            if (!levelled && std::string(panel) == "StatsScreen") {
                ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(std::string(Promo) + "/StatsScreen"); }, 12.0f));
                LevelledUp(1);
                levelled = true;
            }
            const std::string path = std::string(Promo) + "/" + panel;
            const std::string next = path + "/Dialog/NextButton";
            ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(next); }, 12.0f)) << name << " " << panel;
            game->Tick(0.8f);
            for (const std::string& o : overflows(path)) ADD_FAILURE() << name << " " << panel << ": " << o;
            Shot(std::string("moment-") + panel + "-" + name);
            while (game->IsShown(path)) Tap(next);
        }
    }
}

}  // namespace
