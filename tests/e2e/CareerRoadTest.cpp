// One whole career in the headless game, from the very first start, with nothing of the record
// set by hand: the language and the wrestler are picked, the tutorial is left, a contract is
// signed at the negotiation table and its dates booked, and then show after show is played
// well, day after day. Whenever the dates run out the wrestler buys the contract boosts the
// promoter's offer needs and signs again (elsewhere meanwhile when the money is short), at the
// card position the level has reached; the mid title is fought for from the mid card on, and a
// main-eventer asks the promoter for the mid-title shot and then the world-title shot. The road
// ends with both titles won and both belts seen, and the career is found again after a restart.
// Everything is driven by taps and frames; the seed is fixed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Random.h"
#include "home/HomeMainManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/ShopBoostsManager.h"
#include "shell/state/KStateManager.h"
#include "show/AngleManager.h"
#include "show/MatchManager.h"
#include "show/MatchMoveManager.h"
#include "show/PromoManager.h"
#include "show/ShowManager.h"
#include "tests/e2e/SegmentFixtures.h"
#include "tests/e2e/OfflineGame.h"
#include "world/NegotiationContractManager.h"
#include "world/WorldTerritoriesManager.h"

namespace {

// World and Negotiation end without a slash while Show and Creation end with one, so a path built
// on the first two needs its own leading "/" and one built on the others must not have it.
constexpr const char* World = "Screens/World/Panel";
constexpr const char* Negotiation = "Screens/Negotiation/Panel";
constexpr const char* Show = "Screens/Show/Panel/";
constexpr const char* HomeShowButton = "Screens/Home/Panel/Content/Main/Schedule/ShowButton";
constexpr const char* Creation = "Screens/CharacterCreation/Panel/";

// Looked up through the manager on each call and never kept, so the same helper serves the first
// game and the one started again at the end.
PlayerData& Player() { return *PlayerDataManager::instance->playerData; }

// Plays the career through the screens and counts what happened. Most helpers return void because
// gtest's ASSERT macros need that. A failed ASSERT leaves only the helper it stands in, so the
// test asks HasFatalFailure after each turn. Sign returns a bool and therefore uses EXPECT and
// ADD_FAILURE instead.
class Career {
public:
    explicit Career(OfflineGame& game) : game(game) {}

    // Held by reference, so the game must outlive the Career that drives it.
    OfflineGame& game;
    // What the road saw on the way.
    int shows = 0, days = 0, contracts = 0, beltReveals = 0;
    bool sawMidBelt = false, sawWorldBelt = false;
    // -1 means not won yet. Shows count from 1, so a recorded show can never be mistaken for it.
    int midTitleShow = -1, worldTitleShow = -1;  // the show each belt was first won at
    // Set by the first Sign that reaches a card, even if that negotiation fails, so later attempts
    // return to the same promotion. It is compared by pointer with the cards and the schedule
    // slots.
    std::shared_ptr<PromotionData> promotion;  // where the career is made

    bool Shown(const std::string& path) { return game->IsShown(path); }
    // Pictures are written only when the environment variable names a directory; an ordinary run
    // leaves no files.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOLVARO_SCREENSHOT_DIR")) game->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    std::string State() { return game->CurrentState(); }

    // A tap on something that may still be fading or sliding in.
    void Tap(const std::string& path) {
        // The outcome of the wait is not checked here: if the target never appears, the Click
        // below fails and its message says why.
        if (!Shown(path)) game->RunUntil([&] { return Shown(path); }, 3.0f);
        auto r = game->Click(path);
        ASSERT_TRUE(r) << path << ": " << r.message << " (in " << State() << ")";
        game->Frame();
    }

    // A tap that may find nothing to tap (a locked promotion, a subject not offered).
    bool TryTap(const std::string& path) {
        // A shorter wait than in Tap, since finding nothing is an ordinary answer here and the
        // caller chooses what to do next.
        if (!Shown(path)) game->RunUntil([&] { return Shown(path); }, 1.0f);
        const bool ok = static_cast<bool>(game->Click(path));
        game->Frame();
        return ok;
    }

    // A tap on a button that takes taps only once something has played out (a promoter's line).
    void TapWhenReady(const std::string& path) {
        // The click is itself the condition that is waited for, so it is tried again until one is
        // accepted, and that accepted click is the tap.
        const bool tapped = game->RunUntil([&] { return static_cast<bool>(game->Click(path)); }, 10.0f);
        ASSERT_TRUE(tapped) << path << " never took a tap (in " << State() << ")";
        game->Frame();
    }

    void FirstStart() {
        ASSERT_EQ(game.Settle(), "LANGUAGE_STATE");
        Tap("Screens/Language/Panel/Lang_English");
        Tap("Screens/Language/Panel/Confirm");
        ASSERT_EQ(State(), "CHARACTER_CREATION_STATE");
        game->Frame();
        ASSERT_TRUE(game->Type(std::string(Creation) + "NameField", "Oren Vask"));
        ASSERT_TRUE(game->Type(std::string(Creation) + "FinisherField", "Lowtide"));
        Tap(std::string(Creation) + "Style/Next");
        Tap(std::string(Creation) + "NextButton");
        ASSERT_EQ(State(), "TUTORIAL_STATE");
        game->Frame();
        // the practice is for another day
        Tap("Screens/Tutorial/TutorialExit/ExitButton");
        // Leaving the tutorial takes some time, so the home state is checked only after it has
        // passed.
        game->Tick(0.5f);
        ASSERT_EQ(State(), "HOME_STATE");
    }

    // Switches the state directly instead of looking for a back button, so it works from whichever
    // screen a helper ended on. It does nothing when already home, which lets every helper start
    // with it.
    void ToHome() {
        if (State() == "HOME_STATE") return;
        KStateManager::instance->SwitchState(KStateManager::states::HOME_STATE);
        game->Tick(0.2f);
    }

    void CloseHomeDialogs() {
        // Closing one dialog may bring up another, so both kinds are looked for again until a
        // round finds neither. The limit of eight keeps a dialog that will not close from hanging
        // the test.
        for (int i = 0; i < 8; ++i) {
            bool closed = false;
            for (const char* next : {"Screens/Home/LevelUpHints/Dialog/NextButton", "Screens/Home/Reward/Dialog/NextButton"}) {
                if (Shown(next)) {
                    Tap(next);
                    closed = true;
                }
            }
            if (!closed) return;
        }
    }

    // The contract boosts a promoter's offer asked for and the wrestler lacked.
    int needPosition = -1, needCount = 0;
    // The number of world titles held when the show began. ThroughTheResults compares against it
    // to tell which belt was just won.
    std::size_t worldTitlesBefore = 0;
    // Far enough in the past that the first challenge is not held back: on day 0 the gap is 0 -
    // (-100) = 100, well over the 7 days Turn asks for.
    int lastChallengeDay = -100;
    // A position without an inventory counts as holding no contracts.
    static int ContractsAt(int position) {
        PlayerData::Inventory* inventory = Player().InventoryFor(static_cast<Enums::InventoryPosition>(position));
        return inventory ? inventory->Contract() : 0;
    }

    // The shop's contract offer of that card position, bought again after paid restocks until
    // the wrestler holds as many as wanted or the money runs short.
    void BuyContracts(int position, int wanted) {
        ToHome();
        CloseHomeDialogs();
        Tap("Screens/Home/Panel/TabBar/ShopButton");
        // If the tap did not lead to the shop, nothing is bought and the caller goes on with what
        // the wrestler has.
        if (State() != "SHOP_STATE") return;
        auto* boosts = game->scene().root()->GetComponentInChildren<ShopBoostsManager>(true);
        ASSERT_NE(boosts, nullptr);
        // Contract items follow the card position with an offset of 2, and the list row carries
        // the same number: position 1 is item 3, bought in Row3.
        const int id = 2 + position;
        const std::string row = "Screens/Shop/Panel/Content/Boosts/List/Viewport/Content/Row" + std::to_string(id);
        // Each round is at most one purchase followed by one restock. The count held is read again
        // every time, so a purchase that did not go through is simply tried again.
        for (int round = 0; round < 30 && ContractsAt(position) < wanted; ++round) {
            boosts->ShowLinkedItem(ShopBoostsManager::LinkName(id));
            game->Frame();
            const auto& item = boosts->_rowItems[static_cast<std::size_t>(id)];
            // The price is compared first, so an offer that is too dear is never tapped and the
            // round goes straight on to the restock.
            if (item && item->cost <= Player().money() && game->Click(row + "/Deal/Buy")) {
                game->Frame();
                if (Shown("Screens/Shop/Confirm/Dialog/Question/Answers/Yes")) Tap("Screens/Shop/Confirm/Dialog/Question/Answers/Yes");
                // If a dialog is still up after the Yes, it is answered No, so that it does not
                // stay over the restock button.
                for (const char* no : {"Screens/Shop/Confirm/Dialog/Insufficient/Answers/No", "Screens/Shop/Confirm/Dialog/Question/Answers/No"})
                    if (Shown(no)) Tap(no);
            }
            // Checked before restocking, so no restock is paid for once enough contracts are held.
            // With 399 left the buying ends; with 400 it goes on.
            if (ContractsAt(position) >= wanted || Player().money() < 400) break;
            if (!game->Click("Screens/Shop/Panel/Content/Boosts/Restock/RefreshButton")) break;
            game->Frame();
        }
        ToHome();
    }

    // Card -1 is the career's own promotion (the first one the first time).
    bool Sign(int p_card = -1) {
        ToHome();
        CloseHomeDialogs();
        Tap("Screens/Home/Panel/TabBar/WorldButton");
        game->Tick(0.2f);
        EXPECT_EQ(State(), "WORLD_STATE");
        if (!Shown(std::string(World) + "/Territories")) Tap(std::string(World) + "/TabBar/TerritoriesButton");
        auto* territories = game->scene().Find("Screens/World")->GetComponent<WorldTerritoriesManager>();
        if (!territories || territories->cards.empty()) {
            ADD_FAILURE() << "no promotion on the world screen";
            return false;
        }
        // Without a card number, the known promotion is looked for by pointer, since its place in
        // the list may differ between visits. Card 0 is used while there is none, or if it is not
        // listed.
        int card = p_card < 0 ? 0 : p_card;
        if (p_card < 0 && promotion)
            for (int i = 0; i < static_cast<int>(territories->cards.size()); ++i)
                if (territories->cards[static_cast<std::size_t>(i)].promotion == promotion) card = i;
        // Turn tries cards 0 to 5 without knowing how many there are, so a number past the end is
        // an ordinary refusal: with four cards, 4 and 5 return false here.
        if (card >= static_cast<int>(territories->cards.size())) {
            ToHome();
            return false;
        }
        const std::string cardPath = std::string(World) + "/Territories/Promotions/Card" + std::to_string(card);
        // Kept as the promotion itself and not as a card number, because the result at the end is
        // read from it after the screens have changed.
        const std::shared_ptr<PromotionData> signing = territories->cards[static_cast<std::size_t>(card)].promotion;
        if (!promotion) promotion = signing;
        TryTap(cardPath);
        if (!Shown(std::string(World) + "/Promotion")) TryTap(cardPath);  // the first tap unlocked it
        // The steps run in order and stop at the first one that finds nothing to tap, so a subject
        // that is not offered ends the talk before anything later is touched.
        if (!TryTap(std::string(World) + "/Promotion/TalkButton") || !TryTap(std::string(World) + "/Talk/Subjects/SendTapeButton") ||
            !TryTap(std::string(World) + "/Talk/Buttons/NextButton") || !TryTap(std::string(World) + "/Talk/Subjects/Option0")) {
            (void)game->Click(std::string(World) + "/Talk/Buttons/BackButton");
            ToHome();
            return false;
        }
        // This agreement is asked for only in some talks, and the negotiation opens after it;
        // otherwise Option0 has already led there.
        if (Shown(std::string(World) + "/Talk/Subjects/AgreeTierButton")) {
            Tap(std::string(World) + "/Talk/Subjects/AgreeTierButton");
            Tap(std::string(World) + "/Talk/Buttons/NextButton");
        }
        game->Tick(0.2f);
        if (State() != "NEGOTIATION_STATE") {
            ToHome();
            return false;
        }
        auto* contract = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationContractManager>();
        EXPECT_TRUE(contract && contract->shown);
        // as many dates as the contract boosts cover, countered until the promoter agrees, then signed
        const std::string sign = std::string(Negotiation) + "/Contract/Buttons/SignButton";
        bool signedIt = false;
        // One round waits for the promoter's answer, tries to sign, and otherwise lowers the dates
        // and makes a counter-offer. Eight rounds without agreement count as a failed negotiation.
        for (int attempt = 0; attempt < 8 && !signedIt && State() == "NEGOTIATION_STATE"; ++attempt) {
            game->RunUntil([&] { return !contract->PromoterIsAnswering(); }, 5.0f);
            game->Frame();
            // Whether the button takes the tap is the test of agreement: an accepted click is the
            // signature, a refused one means the terms must change.
            if (game->Click(sign)) {
                signedIt = true;
                break;
            }
            // Takes off one date at a time until the contracts held cover the rest, and gives up
            // early when Minus takes no more taps.
            for (int i = 0; i < 30 && contract->datesInsufficient(); ++i) {
                if (!game->Click(std::string(Negotiation) + "/Contract/Dates/Minus")) break;
                game->Frame();
            }
            // When no counter-offer can be made at this moment, some time is let pass so that the
            // next round finds a changed screen.
            if (!game->Click(std::string(Negotiation) + "/Contract/Buttons/NegotiateButton")) game->Tick(0.3f);
            game->Frame();
        }
        if (!signedIt) {
            // Only a shortage of contracts is noted, since buying cannot help with other refusals.
            // Turn reads it before its next attempt, and a later failed Sign of the same kind
            // overwrites it.
            if (contract->datesInsufficient()) {
                needPosition = contract->promoterDesiredPosition();
                needCount = contract->promoterDesiredDates();
            }
            if (State() == "NEGOTIATION_STATE") (void)game->Click(std::string(Negotiation) + "/Contract/Buttons/ExitButton");
            game->Tick(0.3f);
            ToHome();
            return false;
        }
        game->Frame();
        TapWhenReady(std::string(Negotiation) + "/Contract/ContinueButton");
        game->Tick(0.3f);
        EXPECT_EQ(State(), "WORLD_STATE");
        // Signing can raise several of these questions, one after another; each pass answers one
        // with Yes.
        for (int i = 0; i < 40 && Shown("Screens/World/BumpConfirmation"); ++i) Tap("Screens/World/BumpConfirmation/Dialog/YesButton");
        // a contract at a title's card position reveals the belt to fight for
        if (Shown("Screens/World/UnlockBelt")) {
            ++beltReveals;
            TapWhenReady("Screens/World/UnlockBelt/Content/NextButton");
        }
        ++contracts;
        ToHome();
        // Read from the promotion and not from signedIt, so a tap that was accepted but left no
        // contract is still reported as a failure.
        return signing->hasContract;
    }

    // The title holder among tonight's offers, when the card position may face one.
    int PickOpponent(const ShowNightFlow& flow) {
        const auto& offers = flow.offers();
        const bool main = flow.promotion() && flow.promotion()->contractPosition == Enums::Position::MAIN;
        for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
            const auto& w = offers[static_cast<std::size_t>(i)].wrestler;
            if (w && ((main && w->isChampion) || (!main && w->isMidTitleChampion))) return i;
        }
        return 0;
    }

    void PlayMatch() {
        const std::string m = "Screens/Match";
        auto* match = game->scene().Find(m)->GetComponent<MatchManager>();
        const std::string next = m + "/Panel/Buttons/NextButton";
        const std::string tap = m + "/MoveScreen/GameArea/TapArea";
        const std::string moveNext = m + "/MoveScreen/GameArea/Result/NextButton";
        // Each pass makes one tap or runs one frame, so the match always moves on. The step limit
        // turns a match that never ends into the failed assertion below.
        for (int step = 0; step < 40000 && !Shown(m + "/RatingScreen"); ++step) {
            // The move's result comes before the tap area, so a finished move is acknowledged
            // before another tap is tried.
            if (Shown(moveNext)) {
                Tap(moveNext);
            } else if (Shown(tap)) {
                // The fixture is asked on each frame whether a tap would succeed now; until it
                // says so, only time passes. This is what playing well means in a match.
                const bool ready = segment_fixtures::ATapWouldLand(*match, 0.05f);
                if (ready) Tap(tap);
                else game->Frame();
            } else if (Shown(next)) {
                Tap(next);
            } else {
                game->Frame();
            }
        }
        ASSERT_TRUE(Shown(m + "/RatingScreen"));
    }

    void PlayPromo() {
        auto* promo = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>();
        // The right tiles are read only once the game is taking answers, and the list is fetched
        // once, before the first tap.
        ASSERT_TRUE(game->RunUntil([promo] { return promo->Game().state() == PromoGame::State::ANSWERING; }, 30.0f));
        for (int tile : promo->Game().RightTiles()) Tap("Screens/Promo/Panel/Tiles/Tile" + std::to_string(tile));
        Tap("Screens/Promo/Panel/Tiles/Result/NextButton");
    }

    // Plays both kinds of angle in one loop: in the ring the lit light is tapped, backstage the
    // boxes are tried in turn.
    void PlayAngle() {
        auto* angle = game->scene().Find("Screens/Angle")->GetComponent<AngleManager>();
        const std::string resultNext = "Screens/Angle/Panel/GameArea/Result/NextButton";
        for (int frame = 0; frame < 40000 && !Shown(resultNext); ++frame) {
            // Tap already runs a frame, so the loop continues without running another one.
            if (!angle->Backstage() && angle->InRing().state() == InRingLightGame::State::CLICKING) {
                Tap("Screens/Angle/Panel/GameArea/Lights/Light" + std::to_string(angle->InRing().LitButton()));
                continue;
            }
            if (angle->Backstage() && frame % 20 == 0) {
                // One box every 20 frames, going round all nine: frame 0 gives Box0, frame 20
                // Box1, frame 160 Box8, and frame 180 Box0 again.
                const std::string box = "Screens/Angle/Panel/GameArea/Boxes/Box" + std::to_string(frame / 20 % 9);
                if (Shown(box)) (void)game->Click(box);
            }
            game->Frame();
        }
        // Also serves as the check on the loop: if the result never appeared, this tap fails.
        Tap(resultNext);
    }

    // The result panels, each Next in turn, until the segment has sent the game on.
    void ThroughTheResults(const std::string& screen) {
        // Each pass taps at most one button and then looks at the screen again, because which
        // panel follows depends on what the show brought.
        for (int i = 0; i < 80 && State() != "HOME_STATE" && State() != "WORLD_STATE"; ++i) {
            bool tapped = false;
            // The belt is noted before the Next below is tapped, while the screen that shows it is
            // still up.
            if (Shown(screen + "/WonTitleScreen")) {
                // A world title adds to the championships: one now against none before the show
                // means the world belt. An unchanged number means the mid belt.
                const bool world = Player().championships.size() > worldTitlesBefore;
                (world ? sawWorldBelt : sawMidBelt) = true;
                int& at = world ? worldTitleShow : midTitleShow;
                // Only the first win of each belt is recorded. This also keeps one title screen
                // that is seen in several passes from being photographed twice.
                if (at < 0) {
                    at = shows;
                    Shot(world ? "career-world-belt" : "career-mid-belt");
                }
            }
            for (const char* panel : {"RatingScreen", "WonTitleScreen", "FeedbackScreen", "StatsScreen", "LevelUpScreen",
                                      "UnlockScreen", "PerksScreen", "PromoterFeedbackScreen", "FirstTitlePages"}) {
                const std::string nextButton = screen + "/" + panel + "/Dialog/NextButton";
                if (Shown(nextButton)) {
                    Tap(nextButton);
                    tapped = true;
                    break;
                }
            }
            // The offer to look for bookings is declined, since Turn does the signing itself once
            // no dates are left.
            if (!tapped && Shown(screen + "/NoBookings/Dialog/NoButton")) {
                Tap(screen + "/NoBookings/Dialog/NoButton");
                tapped = true;
            }
            if (!tapped) game->Tick(0.1f);
        }
        game->Tick(0.3f);  // the chained save
    }

    // Miles from the shop when the trip costs more than the wrestler has.
    void BuyMiles() {
        // The dialog about missing miles may already have led to the shop, and then the way
        // through home is skipped.
        if (State() != "SHOP_STATE") {
            ToHome();
            Tap("Screens/Home/Panel/TabBar/ShopButton");
        }
        if (State() != "SHOP_STATE") return;
        auto* boosts = game->scene().root()->GetComponentInChildren<ShopBoostsManager>(true);
        ASSERT_NE(boosts, nullptr);
        // At most three rounds, each with one purchase and one restock, and only while more than
        // 400 is left: at exactly 400 no miles are bought.
        for (int round = 0; round < 3 && Player().money() > 400; ++round) {
            boosts->ShowLinkedItem(ShopBoostsManager::LinkName(0));
            game->Frame();
            if (game->Click("Screens/Shop/Panel/Content/Boosts/List/Viewport/Content/Row0/Deal/Buy")) {
                game->Frame();
                if (Shown("Screens/Shop/Confirm/Dialog/Question/Answers/Yes")) Tap("Screens/Shop/Confirm/Dialog/Question/Answers/Yes");
                for (const char* no : {"Screens/Shop/Confirm/Dialog/Insufficient/Answers/No", "Screens/Shop/Confirm/Dialog/Question/Answers/No"})
                    if (Shown(no)) Tap(no);
            }
            if (!game->Click("Screens/Shop/Panel/Content/Boosts/Restock/RefreshButton")) break;
            game->Frame();
        }
        ToHome();
    }

    // Tonight's show, from the home screen's button to home again.
    void PlayShow() {
        Tap(HomeShowButton);
        // The trip cannot be made yet, so the visit ends before the show is counted. The event is
        // left for a later turn.
        if (Shown("Screens/Home/NotEnoughMiles")) {
            TapWhenReady("Screens/Home/NotEnoughMiles/Dialog/YesButton");  // to the shop
            game->Tick(0.2f);
            BuyMiles();
            return;
        }
        if (State() != "SHOW_STATE") return;
        ++shows;
        // Must be read before the segment is played, or a title won tonight would already be
        // included.
        worldTitlesBefore = Player().championships.size();
        auto* show = game->scene().Find("Screens/Show")->GetComponent<ShowManager>();
        ASSERT_NE(show, nullptr);
        const ShowNightFlow& flow = show->flow;
        // A match is preferred, then a promo, then the in-ring angle. Backstage is what remains
        // when none of these is offered.
        const char* option = flow.IsOffered(MatchType::Match)            ? "MatchOption"
                             : flow.IsOffered(MatchType::Promo)          ? "PromoOption"
                             : flow.IsOffered(MatchType::InRingAngle)    ? "InRingOption"
                                                                         : "BackstageOption";
        Tap(std::string(Show) + "Welcome/Options/" + option);
        Tap(std::string(Show) + "Welcome/NextButton");
        const std::string pick = "Opponents/Opponent" + std::to_string(PickOpponent(flow));
        Tap(std::string(Show) + pick);
        Tap(std::string(Show) + pick + "/Manager/NextButton");
        // The order and the hype are steps that only some nights have, so each is passed through
        // only when it is shown.
        if (Shown(std::string(Show) + "Order")) {
            Tap(std::string(Show) + "Order/NextButton");
            Tap(std::string(Show) + "Order/Reply0");
        }
        ASSERT_TRUE(Shown(std::string(Show) + "Card")) << "in " << State();
        Tap(std::string(Show) + "Card/Buttons/GoButton");
        if (Shown(std::string(Show) + "Hype")) Tap(std::string(Show) + "Hype/NextButton");
        const std::string state = State();
        // Taken before the segment is played and held on to, because the rating is checked against
        // it after the show screen has been left.
        const std::shared_ptr<PromotionData> night = flow.promotion();
        ASSERT_NE(night, nullptr);
        float rating = -1.0f;
        if (state == "MATCH_STATE") {
            PlayMatch();
            // Read while the segment's own screen is still there, before the results send the game
            // on.
            rating = game->scene().Find("Screens/Match")->GetComponent<MatchManager>()->LastRating();
            ThroughTheResults("Screens/Match");
        } else if (state == "PROMO_STATE") {
            PlayPromo();
            rating = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>()->LastRating();
            ThroughTheResults("Screens/Promo");
        } else if (state == "ANGLE_STATE") {
            PlayAngle();
            rating = game->scene().Find("Screens/Angle")->GetComponent<AngleManager>()->LastRating();
            ThroughTheResults("Screens/Angle");
        } else {
            FAIL() << "the show led to " << state;
        }
        // every played segment is the promotion's latest show rating: its performance is the career as played
        const std::vector<float> ratings = night->GetShowRatings();
        ASSERT_FALSE(ratings.empty()) << state << " left no rating on " << night->promotionName;
        // The newest rating is the last in the list, so it must equal what the segment has just
        // given.
        ASSERT_FLOAT_EQ(ratings.back(), rating) << state << " at show " << shows;
    }

    // A main-eventer asks the promoter for a title shot: the mid title first (while that
    // challenge stands the mid-title holder is among the night's opponents), then the world
    // title (which puts the world champion back among them).
    void Challenge(const char* p_button) {
        ToHome();
        CloseHomeDialogs();
        Tap("Screens/Home/Panel/TabBar/WorldButton");
        game->Tick(0.2f);
        if (!Shown(std::string(World) + "/Territories")) TryTap(std::string(World) + "/TabBar/TerritoriesButton");
        auto* territories = game->scene().Find("Screens/World")->GetComponent<WorldTerritoriesManager>();
        // Stays -1 when the promotion is not on the list, and then the chain below stops before
        // its first tap.
        int card = -1;
        for (int i = 0; territories && i < static_cast<int>(territories->cards.size()); ++i)
            if (territories->cards[static_cast<std::size_t>(i)].promotion == promotion) card = i;
        bool asked = card >= 0 && TryTap(std::string(World) + "/Territories/Promotions/Card" + std::to_string(card)) &&
                     TryTap(std::string(World) + "/Promotion/TalkButton") && TryTap(std::string(World) + "/Talk/Subjects/" + p_button) &&
                     TryTap(std::string(World) + "/Talk/Buttons/NextButton") && TryTap(std::string(World) + "/Talk/Subjects/Option0");
        // Only a talk that went through to its last option can bring the challenge dialog, and a
        // belt to reveal may follow it.
        if (asked && Shown("Screens/World/Rechallenge")) {
            TapWhenReady("Screens/World/Rechallenge/Dialog/ContinueButton");
            if (Shown("Screens/World/UnlockBelt")) {
                ++beltReveals;
                TapWhenReady("Screens/World/UnlockBelt/Content/NextButton");
            }
        }
        // A talk that stopped halfway is still open and is closed here before going home.
        if (Shown(std::string(World) + "/Talk/Buttons/BackButton")) (void)game->Click(std::string(World) + "/Talk/Buttons/BackButton");
        ToHome();
    }

    // One turn of the career: tonight's show, or the next day, or a new contract.
    void Turn() {
        ToHome();
        CloseHomeDialogs();
        // If home was not reached, time passes and the whole turn is left to the next call.
        if (State() != "HOME_STATE") {
            game->Tick(0.5f);
            return;
        }
        // With no dates booked the turn is spent on a contract; a challenge or a show is
        // considered only when there are some.
        const bool dates = PromotionDataManager::instance->HasScheduledPromotionDates();
        if (!dates) {
            // the career's promotion first; while it cannot be signed, another one meanwhile
            if (needPosition >= 0) {
                // The need is used up by one shopping trip, whether or not enough was bought. If
                // contracts are still lacking, the next failed Sign notes it again.
                BuyContracts(needPosition, needCount);
                needPosition = -1;
            }
            if (Sign()) return;
            for (int card = 0; card < 6; ++card)
                if (Sign(card)) return;
            // Nobody would sign today, so a day is let pass before the next round of attempts.
            NextDay();
            return;
        }
        const int today = days;
        // Challenges are asked for only under a main contract with a promotion that has a mid
        // title, and at least 7 days apart: after one on day 10, the next can come on day 17. The
        // turn does not end here, so tonight's show can still follow.
        if (promotion && promotion->hasContract && promotion->contractPosition == Enums::Position::MAIN && promotion->HasMidTitle() &&
            today - lastChallengeDay >= 7) {
            const bool midWon = Player().hasMidTitleChampionship();
            if (!midWon && !promotion->challengeMidCardInMain && !promotion->playerIsMidTitleChampion) {
                lastChallengeDay = today;
                Challenge("MidChallengeButton");
            } else if (midWon && promotion->challengeMidCardInMain) {
                lastChallengeDay = today;
                Challenge("WorldsChallengeButton");
            }
        }
        auto* main = game->scene().root()->GetComponentInChildren<HomeMainManager>(true);
        // The home screen's event list decides: with something on it the show button leads to
        // tonight's show, with nothing the same button moves to the next day.
        if (main && !main->_eventList.empty()) PlayShow();
        else NextDay();
    }

    void NextDay() {
        ToHome();
        CloseHomeDialogs();
        Tap(HomeShowButton);
        ++days;
        game->Tick(2.0f);  // the day's transition
        if (Shown("Screens/Home/NotEnoughMiles")) {
            TapWhenReady("Screens/Home/NotEnoughMiles/Dialog/YesButton");
            game->Tick(0.2f);
            BuyMiles();
        }
    }
};

TEST(CareerRoad, FromTheFirstStartToAMidAndThenAWorldTitleWonByPlayingWellAndFoundAgainAfterARestart) {
    // Seeded before the game is built, so that random choices made while starting up are
    // repeatable too.
    engine::Random::Seed(31);
    // Declared outside the block so that the saved preferences outlive the first game.
    engine::MemoryPreferenceStore device;
    std::string promotionName;
    {
        OfflineGame game;
        Career career(game);
        career.FirstStart();
        ASSERT_FALSE(HasFatalFailure());
        // The first promoter may ask for more contracts than a new wrestler holds. Then the
        // missing ones are bought and a second attempt must succeed.
        if (!career.Sign()) {
            career.BuyContracts(career.needPosition, career.needCount);
            ASSERT_TRUE(career.Sign()) << "the first contract is signed";
        }
        ASSERT_TRUE(career.promotion);
        promotionName = career.promotion->promotionName;
        int booked = 0;
        // Goes through every slot of every scheduled week; each slot that holds this promotion
        // adds one.
        for (const auto& [week, w] : Player().scheduleData.schedule)
            for (const auto& day : w.weekdays)
                for (const auto& slot : day.slots) booked += slot == career.promotion;
        EXPECT_GT(booked, 0) << "the contract's dates are booked";

        // Ends as soon as both titles are there. The limit of 3000 turns ends a career that
        // stalls, and the assertions below then report which title is missing.
        for (int turn = 0; turn < 3000 && !(Player().hasChampionship() && Player().hasMidTitleChampionship()); ++turn) {
            career.Turn();
            ASSERT_FALSE(HasFatalFailure()) << "turn " << turn << ", " << career.shows << " shows";
        }
        // Added by gtest to each failure from here to the end of the block, so a failed check also
        // says how far the career got.
        SCOPED_TRACE(std::to_string(career.shows) + " shows, " + std::to_string(career.days) + " days, " +
                     std::to_string(career.contracts) + " contracts, level " + std::to_string(Player().level));
        ASSERT_TRUE(Player().hasMidTitleChampionship()) << "a mid title won by playing";
        ASSERT_TRUE(Player().hasChampionship()) << "a world title won by playing";
        EXPECT_TRUE(career.sawMidBelt);
        EXPECT_TRUE(career.sawWorldBelt);
        EXPECT_LT(career.midTitleShow, career.worldTitleShow) << "the mid title first";
        // the promotion saw the career as it was played
        EXPECT_GT(career.promotion->promotionPerformance, 3.0f);
        EXPECT_GT(career.promotion->matchWinCount, 0);
        career.ToHome();
        game->Tick(1.0f);
        career.Shot("career-home");
        // Taken inside the block, while the first game still exists; this copy is all that the
        // second game starts from.
        device = game->preferences();
    }
    OfflineGame again(&device);
    // Arriving at home rather than at the language choice shows that the saved career was
    // recognised.
    ASSERT_EQ(again.Settle(), "HOME_STATE") << "the career is found again";
    EXPECT_EQ(Player().playerName, "Oren Vask");
    EXPECT_TRUE(Player().hasChampionship());
    EXPECT_TRUE(Player().hasMidTitleChampionship());
    // Looked up by name, because the promotion object used so far belonged to the first game and
    // only the name was carried over.
    auto saved = PromotionDataManager::instance->GetPromotionWithName(promotionName);
    ASSERT_NE(saved, nullptr);
    // Exactly four ratings are expected after the restart, however many shows the road took.
    EXPECT_EQ(saved->GetShowRatings().size(), 4u);
}

}  // namespace
