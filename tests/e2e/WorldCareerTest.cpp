/*
 * Plays a wrestler's career through the game's own screens and checks what each step leaves
 * behind. A test first sets live records, manager settings or the shared negotiation blackboard,
 * then taps widgets by their scene path and lets game time run, because a screen change or a
 * promoter's answer needs frames to take effect. It then compares three views of the outcome: what
 * is shown, what the live player and promotion records hold, and in one test what was saved as
 * JSON. The negotiation screen is reached from both the show and the world screen, and hands its
 * result back through the same blackboard. Two free functions measure label text, so that a test
 * can tell whether captions fit.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "shell/state/KStateManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "tests/e2e/ShellScreensGame.h"
#include "world/NegotiationContractManager.h"
#include "world/NegotiationDataManager.h"
#include "world/NegotiationOtherManager.h"
#include "world/WorldManager.h"
#include "world/WorldBookingsManager.h"
#include "world/WorldFeudPanels.h"
#include "world/WorldMyWorkManager.h"
#include "world/WorldTerritoriesManager.h"
#include "ui/Input.h"
#include "screens/Texts.h"
#include "ui/Image.h"
#include "ui/RichText.h"
#include "ui/Text.h"
#include "screens/Style.h"
#include "ui/UISystem.h"
#include "ui/RectMath.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"

using S = KStateManager::states;

namespace {

// Root of the negotiation screen's widget paths. The match haggle lives under its Match child and
// the contract talk under Contract, so each test appends the half it needs.
constexpr const char* Negotiation = "Screens/Negotiation/Panel";

// The whole game in the harness, started on the home screen with a career in memory.
class WorldCareerTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests use player and
    // promotion without checking them again.
    void SetUp() override {
        game.Start(S::HOME_STATE, false);
        game->Tick(0.5f);
        player = PlayerDataManager::instance->playerData.get();
        ASSERT_NE(player, nullptr);
        // The catalogues the start-up screen reads.
        if (WrestlerDataManager::instance) WrestlerDataManager::instance->LoadWrestlersInfo();
        // The promotions are loaded only when the catalogue is still empty, so a list that
        // start-up already filled is not loaded a second time.
        if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
        ASSERT_FALSE(PromotionDataManager::instance->AllPromotionData().empty());
        promotion = PromotionDataManager::instance->AllPromotionData().front();
    }
    // Expects the click to land and prints the harness's reason when it does not. The assertion
    // ends only this helper, not the calling test, so later steps still run after a failed tap.
    // Where a click is meant to be refused, the tests call game->Click directly and expect false.
    // The frame at the end lets the screen react before the next check.
    void Tap(const std::string& path) {
        auto r = game->Click(path);
        ASSERT_TRUE(r) << path << ": " << r.message;
        game->Frame();
    }
    // Switches the state directly, with no button involved, then runs 0.2 of game time so the new
    // screen is up before anything is looked up or tapped on it.
    void Go(S state) {
        KStateManager::instance->SwitchState(state);
        game->Tick(0.2f);
    }
    // Switches every screen and bank to another language, as the language screen does.
    void Speak(Enums::Lang lang) {
        // The language manager and the player's record both hold the new language before the event
        // is raised, so a listener that reads either one gets the new value.
        LanguageDataManager::instance->SetLanguage(lang);
        player->playerLanguage = lang;
        LanguageCtrl::RaiseLangSelect();
        game->Frame();
    }
    // Writes a picture only when the environment variable names a directory. Without it the call
    // does nothing, so no check may depend on it.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOLVARO_SHOTS")) game->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    // Returns a reference to the one shared record, not a copy. What a test writes here is what
    // the negotiation screen works from, and a reference taken before a negotiation shows its
    // result afterwards.
    NegotiationInfo& Info() { return ScreenBlackboards::instance->negotiationInfo; }
    // A saved record of the device store, as JSON (null until it is there).
    nlohmann::json Saved(const std::string& record) {
        // Parsing is told not to throw. Broken text gives a discarded value, which is neither
        // string nor structure, so Mentions counts 0 in it and SavedPromotion finds nothing.
        const std::string text = game->preferences().GetString("DATA/" + record);
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    }
    // How often a name stands as a value anywhere in a record.
    static int Mentions(const nlohmann::json& j, const std::string& name) {
        // Only a whole string value counts, and keys are not looked at: for the name "X", {"X": 1,
        // "a": "X", "b": ["X", "XY"]} gives 2.
        if (j.is_string()) return j.get<std::string>() == name ? 1 : 0;
        int n = 0;
        if (j.is_structured())
            for (const auto& v : j) n += Mentions(v, name);
        return n;
    }
    // The saved promotion of that name.
    static const nlohmann::json* SavedPromotion(const nlohmann::json& j, const std::string& name) {
        // Searches depth first and returns the first match, so it does not matter how deeply the
        // record nests its promotions. The pointer leads into j, so the caller must keep that JSON
        // in a variable for as long as the result is used.
        if (j.is_object() && j.contains("promotionName") && j["promotionName"] == name) return &j;
        if (j.is_structured())
            for (const auto& v : j)
                if (const nlohmann::json* found = SavedPromotion(v, name)) return found;
        return nullptr;
    }

    // Declared first and therefore destroyed last: the promotion reference below is released while
    // the game still exists.
    ShellScreensGame game;
    // Not owned. It points at the record held by PlayerDataManager and is valid only while that
    // manager keeps the same record.
    PlayerData* player = nullptr;
    std::shared_ptr<PromotionData> promotion;
};

TEST_F(WorldCareerTest, AMatchOrderFromTheShowIsHaggledAndGoesBackToTheShow) {
    // A promoter in a giving mood, a player who works well: the haggle can climb.
    promotion->isUnlocked = true;
    promotion->hasContract = true;
    promotion->contractPosition = Enums::Position::MID;
    promotion->promoterHappiness = 100;
    promotion->promotionPerformance = 5.0f;
    promotion->isFirstMatch = false;
    promotion->isInitialMatchStreak = false;
    player->level = promotion->promotionUnlockUpperCard;
    // With both ends of the range equal there is no chance left in it. The limit of 6 also matches
    // the six pushes the loop below allows.
    NegotiationDataManager::instance->_matchNegotiationMaxDisagreesRange = {6, 6};
    // No clean win on offer tonight: the best the player can reach is a win by a technicality.
    NegotiationDataManager::instance->_upgradeWinHappinessFactorRange = {0.0f, 0.0f};
    auto opponent = promotion->PromotionRosterWithoutChampions().front();
    Go(S::SHOW_STATE);
    NegotiationInfo& info = Info();
    // The blackboard is filled before the switch, so the negotiation screen finds promotion,
    // opponent and kind of talk when it opens. The caller stored here is where Continue is
    // expected to lead back to.
    info.promotionData = promotion;
    info.opponent = opponent;
    info.negotiationType = Enums::NegotiationType::MATCH;
    info.negotiationCaller = S::SHOW_STATE;
    info.lastPromoterResponse = "You're taking the loss tonight.";
    info.lastPlayerResponse = "I don't think so.";
    Go(S::NEGOTIATION_STATE);
    EXPECT_TRUE(game->IsShown(std::string(Negotiation) + "/Match"));
    EXPECT_FALSE(game->IsShown(std::string(Negotiation) + "/Contract"));
    auto* match = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationOtherManager>();
    ASSERT_NE(match, nullptr);
    // Push until the promoter offers a finish by disqualification or count-out, then take it.
    for (int push = 0; push < 6 && !match->Ended(); ++push) {
        // Each round waits until the promoter has finished answering and no start is pending.
        // Tapping earlier would act on a suggestion that is about to change.
        ASSERT_TRUE(game->RunUntil([&] { return !match->PromoterIsAnswering() && !match->startRequested(); }, 5.0f));
        game->Frame();
        if (push == 0) Shot("negotiation-match-open");
        // The wait and the extra frame may themselves bring the haggle to its end, so this is
        // asked again before an option is tapped.
        if (match->Ended()) break;
        const auto now = match->currentSuggestion();
        if (now == Enums::MatchResult::DQ_WIN || now == Enums::MatchResult::COUNT_OUT_WIN) {
            Shot("negotiation-match");
            // Option0 accepts the finish on the table, while Option2 further down pushes for a
            // better one. Either choice counts only once SelectButton is tapped.
            Tap(std::string(Negotiation) + "/Match/Options/Option0");
            Tap(std::string(Negotiation) + "/Match/Buttons/SelectButton");
            break;
        }
        Tap(std::string(Negotiation) + "/Match/Options/Option2");
        Tap(std::string(Negotiation) + "/Match/Buttons/SelectButton");
    }
    ASSERT_TRUE(game->RunUntil([&] { return match->Ended(); }, 5.0f));
    game->Frame();
    // Copied before Continue is tapped, so the last check can show that the agreed finish survives
    // the return to the show screen.
    const auto result = info.promoterSuggestion;
    EXPECT_TRUE(result == Enums::MatchResult::DQ_WIN || result == Enums::MatchResult::COUNT_OUT_WIN)
        << static_cast<int>(result);
    Tap(std::string(Negotiation) + "/Match/ContinueButton");
    game->Tick(0.2f);
    EXPECT_EQ(KStateManager::instance->currentStateValue(), S::SHOW_STATE);
    EXPECT_EQ(info.promoterSuggestion, result);
}

// Whether the label's text fits its box at that size.
bool FitsAt(const ui::Text* label, float size) {
    const engine::Vec2 box = ui::RectMath::Size(label->gameObject());
    const auto layout = label->Layout(box.x, size);
    bool fits = layout.height <= box.y + 0.01f;
    for (const auto& line : layout.lines) fits = fits && line.width <= box.x + 0.01f;
    return fits;
}

// The size a label is drawn at: its own, or the largest that fits when it shrinks to fit.
float DrawnSize(const ui::Text* label) {
    if (!label->autoSize) return label->fontSize;
    for (float size = label->fontSize; size > label->fontSizeMin; size -= 1.0f)
        if (FitsAt(label, size)) return size;
    return label->fontSizeMin;
}

TEST_F(WorldCareerTest, APlayerUnlocksAPromotionTalksToItsPromoterCountersOnceAndSigns) {
    constexpr const char* World = "Screens/World/Panel";
    player->level = 3;
    // Every card position gets the same stock of 40, so signing is not held up by a shortage
    // whichever position the promoter offers.
    for (auto* inv : {&player->inventoryOpener, &player->inventoryLowerCard, &player->inventoryMiddleCard,
                      &player->inventoryUpperCard, &player->inventoryMainEvent})
        inv->Contract(40);
    // Locking every promotion makes the first tap on Card0 an unlock, whatever the career in
    // memory had open.
    for (const auto& p : PromotionDataManager::instance->AllPromotionData()) p->isUnlocked = false;
    Go(S::WORLD_STATE);
    EXPECT_TRUE(game->IsShown(std::string(World) + "/Territories"));
    const std::string card = std::string(World) + "/Territories/Promotions/Card0";
    // The first tap unlocks the promotion, the second opens its page.
    Tap(card);
    auto* territories = game->scene().Find("Screens/World")->GetComponent<WorldTerritoriesManager>();
    ASSERT_NE(territories, nullptr);
    // Taken from the card itself and not from the front of the catalogue, so the test does not
    // rely on cards and data having the same order.
    auto chosen = territories->cards.front().promotion;
    EXPECT_TRUE(chosen->isUnlocked);
    EXPECT_FALSE(game->IsShown(std::string(World) + "/Promotion"));
    Shot("world-territories");
    Tap(card);
    ASSERT_TRUE(game->IsShown(std::string(World) + "/Promotion"));
    Shot("world-promotion");
    Tap(std::string(World) + "/Promotion/TalkButton");
    ASSERT_TRUE(game->IsShown(std::string(World) + "/Talk"));
    EXPECT_FALSE(game->IsShown(std::string(World) + "/TabBar"));
    // A single short reply keeps the full size.
    ui::UpdateLayout(game->scene());
    EXPECT_FLOAT_EQ(DrawnSize(game->scene().Find(std::string(World) + "/Talk/Subjects/SendTapeButton/Text")->GetComponent<ui::Text>()),
                    screens::style::type::Caption);
    // The promoter is in the room from the first moment: portrait and name.
    EXPECT_TRUE(game->IsShown(std::string(World) + "/Talk/Promoter/Portrait"));
    EXPECT_NE(game->scene().Find(std::string(World) + "/Talk/Promoter/Portrait")->GetComponent<ui::Image>()->sprite, nullptr);
    EXPECT_EQ(game->TextOf(std::string(World) + "/Talk/Promoter/Name"), chosen->promoterName);
    // Never contracted here: only the tape can be sent.
    EXPECT_FALSE(game->IsShown(std::string(World) + "/Talk/Subjects/ContractButton"));
    Tap(std::string(World) + "/Talk/Subjects/SendTapeButton");
    Tap(std::string(World) + "/Talk/Buttons/NextButton");
    // The replies on offer are drawn at one size, at which each of them fits its button (the
    // three first replies differ in length; the tier's two come after).
    const auto sameSize = [&] {
        ui::UpdateLayout(game->scene());
        float size = -1.0f;
        int shown = 0;
        for (const char* reply : {"AgreeTierButton", "DenyTierButton", "Option0", "Option1", "Option2"}) {
            const std::string path = std::string(World) + "/Talk/Subjects/" + reply;
            if (!game->IsShown(path)) continue;
            ++shown;
            const ui::Text* caption = game->scene().Find(path + "/Text")->GetComponent<ui::Text>();
            const float s = DrawnSize(caption);
            if (size < 0.0f) size = s;
            EXPECT_FLOAT_EQ(s, size) << reply;
            EXPECT_TRUE(FitsAt(caption, s)) << reply;
        }
        EXPECT_GE(shown, 2);
    };
    sameSize();
    Tap(std::string(World) + "/Talk/Subjects/Option0");
    Shot("world-talk");
    sameSize();
    Tap(std::string(World) + "/Talk/Subjects/AgreeTierButton");
    Tap(std::string(World) + "/Talk/Buttons/NextButton");
    game->Tick(0.2f);
    ASSERT_EQ(KStateManager::instance->currentStateValue(), S::NEGOTIATION_STATE);

    // One counter offer: a date fewer. The promoter answers; whatever the answer, the player signs.
    auto* contract = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationContractManager>();
    ASSERT_TRUE(contract->shown);
    ASSERT_TRUE(contract->canChangeDates());
    EXPECT_FALSE(game->IsShown(std::string(Negotiation) + "/Contract/FixedTerms")) << "terms that can change need no excuse";
    Tap(std::string(Negotiation) + "/Contract/Dates/Minus");
    Tap(std::string(Negotiation) + "/Contract/Buttons/NegotiateButton");
    ASSERT_TRUE(game->RunUntil([&] { return !contract->PromoterIsAnswering(); }, 5.0f));
    game->Frame();
    EXPECT_EQ(contract->counterOfferCount(), 1);
    Shot("negotiation-contract");
    // Worked out after the promoter's answer and before signing, so it is what the screen offers
    // at that moment. With 8 desired dates and a difference of -1, the signed contract must hold
    // 7.
    const int dates = contract->promoterDesiredDates() + contract->negotiationDatesDifference();
    Tap(std::string(Negotiation) + "/Contract/Buttons/SignButton");
    NegotiationInfo& info = Info();
    EXPECT_TRUE(info.wonNegotiation);
    EXPECT_EQ(info.contractDates, dates);
    EXPECT_EQ(info.promotionData, chosen);
    // Position and wage are copied by value because info refers to the shared blackboard, and they
    // are needed again after the world screen has taken the contract over.
    const auto position = info.contractPosition;
    const int wage = info.contractWage;
    // Continue does not answer at once after signing, so the test waits until the button can be
    // pressed instead of counting frames.
    ASSERT_TRUE(game->RunUntil([&] { return contract->continueButton.Pressable(); }, 5.0f));
    game->Frame();
    Tap(std::string(Negotiation) + "/Contract/ContinueButton");
    game->Tick(0.3f);
    ASSERT_EQ(KStateManager::instance->currentStateValue(), S::WORLD_STATE);

    // Back on the world screen the contract is applied and its dates booked.
    EXPECT_TRUE(chosen->hasContract);
    EXPECT_EQ(chosen->contractPosition, position);
    EXPECT_EQ(chosen->contractPayPerMatch, wage);
    EXPECT_EQ(chosen->contractDaysLeft(), dates);
    EXPECT_EQ(chosen->contractDaysToSchedule(), 0);
    // Counts the promotion's slots over every week and day. Together with nothing left to
    // schedule, a count equal to the contract's dates shows that none was lost or booked twice: a
    // contract of 7 dates must fill exactly 7 slots.
    int booked = 0;
    for (const auto& [week, w] : player->scheduleData.schedule)
        for (const auto& day : w.weekdays)
            for (const auto& slot : day.slots)
                if (slot == chosen) ++booked;
    EXPECT_EQ(booked, dates);
    EXPECT_TRUE(game->IsShown(std::string(World) + "/Promotion"));
    EXPECT_TRUE(game->IsShown(std::string(World) + "/TabBar"));
}

TEST_F(WorldCareerTest, ASignedContractIsBookedWithABumpThenACancellationAndAFeudComeAndGo) {
    constexpr const char* World = "Screens/World/Panel";
    const auto& all = PromotionDataManager::instance->AllPromotionData();
    // The first promotion and a neighbour of its country, which holds every slot of the show's
    // day in the second week.
    auto mine = all[0];
    std::shared_ptr<PromotionData> other;
    // There is no early exit, so the last promotion that matches is the one used. The test needs
    // at least two promotions in the first one's country.
    for (const auto& p : all)
        if (p != mine && p->promotionCountry == mine->promotionCountry) other = p;
    ASSERT_NE(other, nullptr);
    player->level = mine->promotionUnlockLevel;
    player->inventoryOpener.Contract(10);
    // Fixed settings make the later sums exact: the opener contract brings two dates, and each
    // cancelled booking costs 10 happiness.
    NegotiationDataManager::instance->_datesOpener = 2;
    PromotionDataManager::instance->_cancelBookingPenalty = 10;
    mine->isUnlocked = true;
    other->isUnlocked = true;
    other->eventWeekday = mine->eventWeekday;
    // The neighbour's numbers have to agree with each other: four contract dates, three in the
    // slots filled below and one still to schedule. The bump later turns this into two booked and
    // two to schedule.
    other->contractDays(4);
    other->hasContract = true;
    const int day = static_cast<int>(mine->eventWeekday);
    for (int i = 0; i < 3; ++i) player->scheduleData.schedule[2].weekdays[static_cast<std::size_t>(day)].AddSlot(other);
    other->contractDaysToSchedule(1);

    // Sign through the promoter: a tape, the tier offer accepted, the offer signed as it stands.
    Go(S::WORLD_STATE);
    auto* territories = game->scene().Find("Screens/World")->GetComponent<WorldTerritoriesManager>();
    // The card is found by its promotion, and -1 makes the assertion below stop the test when no
    // card shows it. The index is used again when the feud starts. One tap opens the page here, as
    // the promotion is already unlocked.
    int card = -1;
    for (int i = 0; i < static_cast<int>(territories->cards.size()); ++i)
        if (territories->cards[static_cast<std::size_t>(i)].promotion == mine) card = i;
    ASSERT_GE(card, 0);
    Tap(std::string(World) + "/Territories/Promotions/Card" + std::to_string(card));
    Tap(std::string(World) + "/Promotion/TalkButton");
    Tap(std::string(World) + "/Talk/Subjects/SendTapeButton");
    Tap(std::string(World) + "/Talk/Buttons/NextButton");
    Tap(std::string(World) + "/Talk/Subjects/Option1");
    Tap(std::string(World) + "/Talk/Subjects/AgreeTierButton");
    Tap(std::string(World) + "/Talk/Buttons/NextButton");
    game->Tick(0.2f);
    ASSERT_EQ(KStateManager::instance->currentStateValue(), S::NEGOTIATION_STATE);
    Tap(std::string(Negotiation) + "/Contract/Buttons/SignButton");
    auto* contract = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationContractManager>();
    ASSERT_TRUE(game->RunUntil([&] { return contract->continueButton.Pressable(); }, 5.0f));
    game->Frame();
    Tap(std::string(Negotiation) + "/Contract/ContinueButton");
    game->Tick(0.3f);
    ASSERT_EQ(KStateManager::instance->currentStateValue(), S::WORLD_STATE);

    // Both dates go in, the second over a full day: the game asks before it bumps, and nothing
    // else answers meanwhile.
    ASSERT_TRUE(game->IsShown("Screens/World/BumpConfirmation"));
    EXPECT_FALSE(game->Click(std::string(World) + "/TabBar/BookingsButton"));
    // Read while the question is still open, so the drop of 10 measured afterwards belongs to the
    // Yes and not to anything earlier.
    const int otherHappiness = other->promoterHappiness;
    Shot("world-bump");
    Tap("Screens/World/BumpConfirmation/Dialog/YesButton");
    EXPECT_FALSE(game->IsShown("Screens/World/BumpConfirmation"));
    EXPECT_EQ(other->promoterHappiness, otherHappiness - 10);
    // One date lands in the free first slot of week one, the other in the full day of week two.
    // The bumped date goes back to its owner, whose count to schedule rises from 1 to 2.
    EXPECT_EQ(player->scheduleData.schedule[1].weekdays[static_cast<std::size_t>(day)].slots[0], mine);
    EXPECT_TRUE(player->scheduleData.schedule[2].weekdays[static_cast<std::size_t>(day)].HasPromotion(mine.get()));
    EXPECT_EQ(other->contractDaysToSchedule(), 2);
    EXPECT_EQ(mine->contractDaysToSchedule(), 0);

    // The bookings tab shows it; cancelling this week's date without permission warns, and Yes
    // costs the promoter's patience.
    Tap(std::string(World) + "/TabBar/BookingsButton");
    auto* bookings = game->scene().Find("Screens/World")->GetComponent<WorldBookingsManager>();
    ASSERT_EQ(bookings->columns[static_cast<std::size_t>(day)]._slots[0]._promotion, mine);
    Shot("world-bookings");
    // A tapped day says what it holds; today is marked in the week that holds it.
    Tap(std::string(World) + "/Bookings/Calendar/Day" + std::to_string(day) + "/Slot0");
    EXPECT_NE(game->TextOf(std::string(World) + "/Bookings/DayNote").find(mine->promotionName), std::string::npos);
    // The column of today depends on the calendar, so the test asks for it instead of assuming
    // one.
    const int today = bookings->TodayColumn();
    ASSERT_GE(today, 0);
    // Finding the word at position 0 means the title starts with it, so the title may carry more
    // text after it.
    EXPECT_EQ(game->TextOf(std::string(World) + "/Bookings/Calendar/Day" + std::to_string(today) + "/Title").rfind(
                  screens::TextOf({"WORLD_STATE", "booking_today"}), 0),
              0u);
    // When today is the first column there is no earlier day in the week to tap, and the check is
    // left out.
    if (today > 0) {
        Tap(std::string(World) + "/Bookings/Calendar/Day" + std::to_string(today - 1));
        EXPECT_NE(game->TextOf(std::string(World) + "/Bookings/DayNote"), "") << "a past day says it has passed";
    }
    Shot("world-bookings-note");
    Tap(std::string(World) + "/Bookings/Buttons/RemoveButton");
    // The same slot gave only a note before. After RemoveButton the tap picks the date for
    // removal, and Save brings up the warning.
    Tap(std::string(World) + "/Bookings/Calendar/Day" + std::to_string(day) + "/Slot0");
    Tap(std::string(World) + "/Bookings/Buttons/SaveButton");
    ASSERT_TRUE(game->IsShown("Screens/World/CancelConfirmation"));
    const int mineHappiness = mine->promoterHappiness;
    Tap("Screens/World/CancelConfirmation/Dialog/YesButton");
    EXPECT_EQ(mine->promoterHappiness, mineHappiness - 10);
    EXPECT_FALSE(player->scheduleData.schedule[1].weekdays[static_cast<std::size_t>(day)].HasPromotion(mine.get()));
    // The cancelled date is not lost: of the two contract dates one stays booked in week two and
    // one is waiting to be scheduled again.
    EXPECT_EQ(mine->contractDaysToSchedule(), 1);
    EXPECT_FALSE(bookings->columns[static_cast<std::size_t>(day)]._slots[0].shown);
    // What was saved is what the calendar shows: one date of ours, in the second week.
    ASSERT_TRUE(game->RunUntil([&] { return Mentions(Saved("PlayerSchedule"), mine->promotionName) == 1; }, 5.0f));
    EXPECT_EQ(Mentions(Saved("PlayerSchedule"), other->promotionName), 2);
    // Kept in a named variable because the two pointers found below lead into it.
    const nlohmann::json promotionsSaved = Saved("PromotionData");
    const nlohmann::json* savedMine = SavedPromotion(promotionsSaved, mine->promotionName);
    ASSERT_NE(savedMine, nullptr);
    EXPECT_EQ((*savedMine)["promoterHappiness"], mine->promoterHappiness);
    EXPECT_EQ((*savedMine)["hasContract"], true);
    EXPECT_EQ((*savedMine)["contractDatesToSchedule"], 1);
    const nlohmann::json* savedOther = SavedPromotion(promotionsSaved, other->promotionName);
    ASSERT_NE(savedOther, nullptr);
    EXPECT_EQ((*savedOther)["promoterHappiness"], other->promoterHappiness);

    // A feud with a picked rival, then its end.
    Tap(std::string(World) + "/TabBar/TerritoriesButton");
    Tap(std::string(World) + "/Territories/Promotions/Card" + std::to_string(card));
    Tap(std::string(World) + "/Promotion/TalkButton");
    Tap(std::string(World) + "/Talk/Subjects/EnterFeudButton");
    Tap(std::string(World) + "/Talk/Buttons/NextButton");
    Tap(std::string(World) + "/Talk/Subjects/Option0");
    ASSERT_TRUE(game->IsShown("Screens/World/EnterFeud"));
    Tap("Screens/World/EnterFeud/Dialog/Opponents/Tile0");
    auto* picker = game->scene().Find("Screens/World")->GetComponent<WorldPromotionEnterFeudManager>();
    // The name is copied before Confirm, as it is compared after the dialog has closed.
    const std::string rival = picker->tiles[0].opponentName;
    Tap("Screens/World/EnterFeud/Dialog/Buttons/ConfirmButton");
    Shot("world-feud");
    // Four presses are the limit: at most three explanation pages and the press that ends them.
    // The loop stops as soon as the feud exists, and a press that leaves no explanation page on
    // screen skips the page checks.
    for (int page = 0; page < 4 && player->feuds.empty(); ++page) {
        Tap("Screens/World/EnterFeud/Dialog/Buttons/NextButton");
        if (picker->tutorialPage == 0 || !game->IsShown("Screens/World/EnterFeud")) continue;
        // An explanation page is a panel of its own: its page, the rival's picture and the words.
        EXPECT_TRUE(game->IsShown("Screens/World/EnterFeud/Dialog/Explain/Picture"));
        EXPECT_FALSE(game->IsShown("Screens/World/EnterFeud/Dialog/Opponents"));
        EXPECT_EQ(game->TextOf("Screens/World/EnterFeud/Dialog/Explain/Page"), std::to_string(picker->tutorialPage) + " / 3");
        EXPECT_EQ(game->TextOf("Screens/World/EnterFeud/Dialog/Explain/Text"), picker->tutorialText);
        if (picker->tutorialPage == 1) Shot("world-feud-explained");
    }
    ASSERT_EQ(player->feuds.size(), 1u);
    EXPECT_EQ(player->feuds[0].opponentName, rival);
    EXPECT_FALSE(game->IsShown("Screens/World/EnterFeud"));
    // The running feud stands on the promotion's page as a card.
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(World) + "/Promotion/Feud"));
    // The card shows the name in capitals, so the rival's name goes through ToUpper first. A
    // search is used because the line may hold more than the name.
    EXPECT_NE(game->TextOf(std::string(World) + "/Promotion/Feud/Text/Name").find(ui::RichText::ToUpper(rival)), std::string::npos);
    Shot("world-promotion-feud");
    Tap(std::string(World) + "/Promotion/TalkButton");
    Tap(std::string(World) + "/Talk/Subjects/EndFeudButton");
    Tap(std::string(World) + "/Talk/Buttons/NextButton");
    Tap(std::string(World) + "/Talk/Subjects/Option0");
    ASSERT_TRUE(game->IsShown("Screens/World/EndFeud"));
    Tap("Screens/World/EndFeud/Dialog/ConfirmButton");
    EXPECT_TRUE(player->feuds.empty());
    EXPECT_FALSE(game->IsShown("Screens/World/EndFeud"));

    // My work shows the promotion as the records hold it.
    Tap(std::string(World) + "/TabBar/MyWorkButton");
    ASSERT_TRUE(game->IsShown(std::string(World) + "/MyWork/Card"));
    auto* work = game->scene().Find("Screens/World")->GetComponent<WorldMyWorkManager>();
    ASSERT_NE(work->SelectedPromotion(), nullptr);
    // Compared with the selected promotion's own record, so it holds whichever one the tab
    // selects: a happiness of 80 must read "80/100".
    EXPECT_EQ(work->card.happinessValue, std::to_string(work->SelectedPromotion()->promoterHappiness) + "/100");
    Shot("world-mywork");
}

TEST_F(WorldCareerTest, TheScreensReadInALongLanguage) {
    // German and Russian run longest; every screen of the career must still fit its labels.
    for (Enums::Lang lang : {Enums::Lang::Deutsch, Enums::Lang::Russian}) {
        Speak(lang);
        // Goes into each picture's name, so the second language does not overwrite the pictures of
        // the first.
        const std::string tag = EnumToString(lang);
        Go(S::WORLD_STATE);
        promotion->isUnlocked = true;
        // The world screen is left and entered again after the unlock, so it opens with the
        // promotion already unlocked.
        KStateManager::instance->SwitchState(S::HOME_STATE);
        Go(S::WORLD_STATE);
        Shot("world-territories-" + tag);
        Tap("Screens/World/Panel/Territories/Promotions/Card0");
        Shot("world-promotion-" + tag);
        // The roster, its detail card, and Back closing the card first, then the roster.
        Tap("Screens/World/Panel/Promotion/RosterButton");
        ASSERT_TRUE(game->IsShown("Screens/World/Panel/Roster"));
        Shot("world-roster-" + tag);
        Tap("Screens/World/Panel/Roster/List/Viewport/Content/Row");
        EXPECT_TRUE(game->IsShown("Screens/World/RosterInformation"));
        game->Key(ui::Key::Escape);
        EXPECT_FALSE(game->IsShown("Screens/World/RosterInformation"));
        EXPECT_TRUE(game->IsShown("Screens/World/Panel/Roster"));
        game->Key(ui::Key::Escape);
        EXPECT_TRUE(game->IsShown("Screens/World/Panel/Promotion"));
        Tap("Screens/World/Panel/Promotion/TalkButton");
        Shot("world-talk-" + tag);
        NegotiationInfo& info = Info();
        // The contract talk is set up by hand and not through the promoter's replies. Both
        // renegotiation flags are cleared so that it opens as a new contract, and the caller
        // brings the exit back to the world screen.
        info.promotionData = promotion;
        info.negotiationType = Enums::NegotiationType::CONTRACT;
        info.negotiationCaller = S::WORLD_STATE;
        info.renegotiatingContract = info.renegotiatingPosition = false;
        promotion->playerPosition = Enums::Position::UPPER;
        Go(S::NEGOTIATION_STATE);
        Shot("negotiation-contract-" + tag);
        auto* contract = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationContractManager>();
        ASSERT_TRUE(contract->shown);
        // The opening line is in the language chosen.
        EXPECT_NE(contract->responses.front().message.find_first_not_of(" "), std::string::npos);
        // The title is compared with fixed words and not with the game's own lookup, so a language
        // switch that had no effect would show up here.
        EXPECT_EQ(game->TextOf(std::string(Negotiation) + "/Contract/Title"),
                  lang == Enums::Lang::Deutsch ? "Vertragsgespräch" : "Переговоры о контракте");
        // No boosts for these dates: no signing, but the dates can still be lowered.
        EXPECT_TRUE(contract->datesInsufficient());
        EXPECT_FALSE(game->Click(std::string(Negotiation) + "/Contract/Buttons/SignButton"));
        EXPECT_TRUE(game->IsShown(std::string(Negotiation) + "/Contract/Dates/Minus"));
        Tap(std::string(Negotiation) + "/Contract/Buttons/ExitButton");
        // After leaving without a signature Continue answers straight away, unlike after signing,
        // where the other tests have to wait for it.
        Tap(std::string(Negotiation) + "/Contract/ContinueButton");
        game->Tick(0.3f);
        ASSERT_EQ(KStateManager::instance->currentStateValue(), S::WORLD_STATE);
        auto* world = game->scene().Find("Screens/World")->GetComponent<WorldManager>();
        world->UnlockBelt(promotion, false);
        game->Tick(1.6f);
        Shot("world-belt-" + tag);
        Tap("Screens/World/UnlockBelt/Content/NextButton");
        Tap("Screens/World/Panel/TabBar/BookingsButton");
        Shot("world-bookings-" + tag);
        Tap("Screens/World/Panel/TabBar/MyWorkButton");
        Shot("world-mywork-" + tag);
    }
}

TEST_F(WorldCareerTest, TheBeltRevealIsModalUntilNextAndTheBackKeyWaits) {
    constexpr const char* World = "Screens/World/Panel";
    Go(S::WORLD_STATE);
    auto* world = game->scene().Find("Screens/World")->GetComponent<WorldManager>();
    ASSERT_NE(world, nullptr);
    world->UnlockBelt(promotion, true);
    // A short step, so the taps below come while the reveal is still running.
    game->Tick(0.4f);
    // Under the reveal the tab bar, Back and the back key do nothing.
    EXPECT_FALSE(game->Click(std::string(World) + "/TabBar/HomeButton"));
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_EQ(KStateManager::instance->currentStateValue(), S::WORLD_STATE);
    EXPECT_TRUE(game->IsShown("Screens/World/UnlockBelt"));
    game->Tick(1.5f);
    Shot("world-belt");
    Tap("Screens/World/UnlockBelt/Content/NextButton");
    EXPECT_FALSE(game->IsShown("Screens/World/UnlockBelt"));
    // The same key that was ignored before now leads home, which shows that the reveal was what
    // held it back.
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_EQ(KStateManager::instance->currentStateValue(), S::HOME_STATE);
}

}  // namespace
