// The tutorial played by a brand-new wrestler in the headless game: the practice show, the
// reveal, the rewards, the contract, gear and incident steps on their own screens, the exit
// button and a restart.
//
// TOLVARO_SHOTS=dir writes screenshots of the guided screens; TOLVARO_SHOT_LANG=de or ru plays
// the road in a long language.
#include <gtest/gtest.h>

#include "tests/e2e/OfflineGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/HarnessGame.h"
#include "data/LevelProgressionDataManager.h"
#include "data/MinigamesDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "data/DateManager.h"
#include "engine/Resources.h"
#include "show/MinigameMath.h"
#include "home/DailyChallengesDataManager.h"
#include "home/HomeHub.h"
#include "home/HomeIncidentManager.h"
#include "home/UIDailyChallengeNotification.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "persistence/AESEncryption.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "platform/headless/GameHarness.h"
#include "platform/sdl/SdlPlatform.h"
#include "ui/TextMetrics.h"
#include "shell/state/KStateManager.h"
#include "show/MatchMoveManager.h"
#include "show/MoveGameView.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/TutorialMenuManager.h"
#include "tutorial/TutorialMenuPromoterInfoManager.h"
#include "tutorial/TutorialRewards.h"
#include "ui/RectMath.h"
#include "ui/UISystem.h"
#include "world/NegotiationContractManager.h"
#include "world/WorldPromotionTalkToPromoterManager.h"
#include "world/WorldTerritoriesManager.h"
#include "tests/e2e/DrawnTextChecks.h"

namespace {

using Step = Enums::TutorialSteps;
// Both prefixes end in a slash, so a bare part name can be appended. The exit button lies beside
// the tutorial's Panel, not below it, which is why its path is written out in full wherever it is
// clicked.
constexpr const char* Creation = "Screens/CharacterCreation/Panel/";
constexpr const char* Tutorial = "Screens/Tutorial/Panel/";


// Read through the manager again at each call, so after a restart it gives the new game's player.
// Tests that compare across two games therefore keep plain numbers such as moneyAfter, not a
// reference. The manager and its playerData must exist by then.
PlayerData& Player() { return *PlayerDataManager::instance->playerData; }
TutorialInfo& Info() { return *GameTutorialManager::instance->tutorialInfo; }
// The practice match lends one manager of exactly this kind, so this count shows whether the loan
// was given and taken back: with one owned it reads 2 during the loan and 1 once it is returned.
int MainEventManagers() { return Player().InventoryFor(Enums::InventoryPosition::MAIN_EVENT)->Manager(); }
std::string At(const std::string& part) { return Tutorial + part; }
// Looked up afresh in the current scene at each call. The lambdas handed to RunUntil and TapWhen
// can therefore capture nothing, and none of them keeps a menu from an earlier scene.
TutorialMenuManager* Menu() { return engine::Scene::current()->root()->GetComponentInChildren<TutorialMenuManager>(true); }

// The language the road is played in: English unless TOLVARO_SHOT_LANG asks for a long one.
// The language the road is played in: a test's own, else TOLVARO_SHOT_LANG's.
std::string roadLanguage;
// The returned word serves as the suffix of the language button, as the enum name parsed in Shot
// and as part of the file name, so its spelling must match all three. An unset variable, or a
// value other than "de" and "ru", gives English.
std::string ShotLanguage() {
    if (!roadLanguage.empty()) return roadLanguage;
    const char* lang = std::getenv("TOLVARO_SHOT_LANG");
    const std::string l = lang ? lang : "";
    return l == "de" ? "Deutsch" : l == "ru" ? "Russian" : "English";
}

// While a text reading is on, every guided screen the road stops at is read for raw keys,
// missing glyphs, broken words and lines out of their boxes.
struct RoadReading {
    drawn_text::Checker checker;
    std::vector<std::string> faults;
    // Holds the bare fault text, before the screen's name is added. A fault that shows on ten
    // screens is thus reported once, with the first screen it was met on, and this carries over
    // from one language to the next.
    std::set<std::string> seen;
};
// Null outside the reading test, where it points at a local of that test. Shot checks it, so the
// same walks serve the tests that only play and the one that also reads the texts.
RoadReading* reading = nullptr;

// Does two independent things: it reads the screen's text while a reading is on, and it writes a
// picture when TOLVARO_SHOTS is set. With neither it does nothing, so the walks can call it freely
// without changing how they play.
void Shot(OfflineGame& game, const std::string& name) {
    if (reading) {
        // The draw list is built from the rects of the scene, so the layout is brought up to date
        // first; otherwise a text changed since the last layout would be measured against its old
        // box.
        ui::UpdateLayout(game->scene());
        const auto lang = EnumParse<Enums::Lang>(ShotLanguage()).value_or(Enums::Lang::English);
        for (const std::string& f : reading->checker.Faults(ui::BuildDrawList(game->scene()), lang))
            if (reading->seen.insert(f).second) reading->faults.push_back(f + "  [tutorial " + name + "]");
    }
    if (const char* dir = std::getenv("TOLVARO_SHOTS"))
        game->Screenshot(std::string(dir) + "/tutorial-" + name + "-" + ShotLanguage() + ".png");
}

// The scene path of an object, as the harness reads paths.
std::string PathOf(const engine::GameObject* object) {
    // The walk stops at the object that has no parent and leaves its name out, because paths start
    // below the root: a button B in a panel A under the root gives "A/B". The root itself, or
    // null, gives an empty string.
    std::string path;
    for (const engine::GameObject* o = object; o && o->parent(); o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

// The first object of that name anywhere below the given one.
engine::GameObject* FindNamed(engine::GameObject* from, std::string_view name) {
    // Searches depth first: a child is compared before its own descendants, and its whole subtree
    // before the next sibling. A null start yields an empty list and so null, which lets
    // TapTierOverlay pass an absent overlay straight in and report it as a failed tap.
    for (engine::GameObject* child : from ? from->children() : std::vector<engine::GameObject*>{}) {
        if (child->name() == name) return child;
        if (engine::GameObject* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

// The tier overlay is found by its name only: its layout over the talk screen may change.
engine::GameObject* TierOverlay() { return FindNamed(engine::Scene::current()->root(), "TutorialTierOverlay"); }

// Taps the button of that name somewhere below the tier overlay, as a player would.
platform::HarnessResult TapTierOverlay(OfflineGame& game, std::string_view button) {
    // Clicks go by path, and a path is only a chain of names, so two siblings of one name could
    // send the tap to the wrong object. Resolving the path again and comparing it with the target
    // turns that into a readable failure instead of a tap elsewhere.
    engine::GameObject* target = FindNamed(TierOverlay(), button);
    if (!target) return platform::HarnessResult::Fail("no " + std::string(button) + " below the tier overlay");
    const std::string path = PathOf(target);
    if (game->scene().Find(path) != target) return platform::HarnessResult::Fail(path + " names another object first");
    return game->Click(path);
}

// Whether the object lies clear of the tutorial's exit button, which is drawn over every screen.
bool ClearOfTheExit(OfflineGame& game, const std::string& path) {
    engine::GameObject* exit = game->scene().Find("Screens/Tutorial/TutorialExit/ExitButton");
    engine::GameObject* object = game->scene().Find(path);
    // An object that is absent or hidden is a failure here, not a pass: a renamed path would
    // otherwise count as lying clear of the button and the check would quietly stop testing
    // anything.
    if (!exit || !object || !game->IsShown(path)) {
        ADD_FAILURE() << "not on the screen: " << path;
        return false;
    }
    ui::UpdateLayout(game->scene());
    const ui::Rect a = ui::RectMath::WorldRect(exit), b = ui::RectMath::WorldRect(object);
    // Two boxes are apart as soon as one ends before the other begins on either axis. Touching
    // edges count as clear: an exit ending at x = 100 and an object starting at x = 100 satisfy
    // 100 <= 100.
    return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
}

// Whether the inner object lies wholly within the outer one on the screen.
bool Within(OfflineGame& game, const std::string& inner, const std::string& outer) {
    engine::GameObject* in = game->scene().Find(inner);
    engine::GameObject* out = game->scene().Find(outer);
    // An absent object gives plain false without a failure of its own, so the caller's EXPECT_TRUE
    // does the reporting. Equal edges count as within.
    if (!in || !out) return false;
    ui::UpdateLayout(game->scene());
    const ui::Rect a = ui::RectMath::WorldRect(in), b = ui::RectMath::WorldRect(out);
    return a.xMin() >= b.xMin() && a.xMax() <= b.xMax() && a.yMin() >= b.yMin() && a.yMax() <= b.yMax();
}

// From the first start to the tutorial's welcome.
void CreateWrestler(OfflineGame& game, const std::string& name = "Vela Storm") {
    // Expects a device without a career, since the first settled state must be the language
    // choice. The ASSERT macros need a void function and leave only that function, so after a
    // failure in this helper the calling test still goes on to its next line.
    ASSERT_EQ(game.Settle(), "LANGUAGE_STATE");
    ASSERT_TRUE(game->Click("Screens/Language/Panel/Lang_" + ShotLanguage()));
    ASSERT_TRUE(game->Click("Screens/Language/Panel/Confirm"));
    ASSERT_EQ(game->CurrentState(), "CHARACTER_CREATION_STATE");
    game->Frame();
    ASSERT_TRUE(game->Type(std::string(Creation) + "NameField", name));
    ASSERT_TRUE(game->Type(std::string(Creation) + "FinisherField", "Nightfall"));
    ASSERT_TRUE(game->Click(std::string(Creation) + "Style/Next"));
    auto next = game->Click(std::string(Creation) + "NextButton");
    ASSERT_TRUE(next) << next.message;
    ASSERT_EQ(game->CurrentState(), "TUTORIAL_STATE");
    game->Frame();
}

// Presses the conversation's Next until the given step screen opens.
void ReadUntil(OfflineGame& game, const std::string& stepScreen) {
    // Presses nothing if the screen is already open. It starts from whichever line the
    // conversation stands at, so it also works halfway through one, and the limit of 12 turns a
    // conversation that never leads to the screen into a failed assertion rather than an endless
    // loop.
    for (int i = 0; i < 12 && !game->IsShown(At(stepScreen)); ++i) { auto r = game->Click(At("Message/Next")); ASSERT_TRUE(r) << r.message; }
    ASSERT_TRUE(game->IsShown(At(stepScreen)));
}

// Runs frames until the moment is right, then taps through the manager (a click spans frames).
void TapWhen(OfflineGame& game, const std::function<bool()>& right, void (TutorialMenuManager::*tap)(), const char* screen) {
    // 4000 steps of 1/120 second are about 33 seconds of game time, room for many sweeps. The
    // short step keeps the moving value from jumping over the narrow range that right() looks for.
    // The tap lands on the value just read; if it is graded below perfect, Next stays hidden and
    // the loop waits for another chance.
    for (int i = 0; i < 4000 && !game->IsShown(At(std::string(screen) + "/Next")); ++i) {
        game->Tick(1.0f / 120.0f);
        if (right()) (Menu()->*tap)();
    }
    ASSERT_TRUE(game->IsShown(At(std::string(screen) + "/Next"))) << screen << " never graded perfect";
    ASSERT_TRUE(game->Click(At(std::string(screen) + "/Next")));
}

// Memorise, wait out the shuffles, then find the five right lines; a wrong pick first shows
// that the game goes on.
void PlayPromo(OfflineGame& game) {
    // The practice passes through three phases that are checked in order: memorising until the
    // player presses Start, shuffling that runs by itself, and answering that lasts until the
    // right lines are found. The promo screen must be open and untouched when this is called.
    EXPECT_FALSE(game->IsShown(At("Promo/Next")));
    // Ten seconds without a press. A memorising phase that ran on a clock would have moved on by
    // then, and the two checks below would see it.
    game->Tick(10.0f);
    EXPECT_FALSE(Menu()->PromoStarted());
    EXPECT_EQ(Menu()->PracticePromo().state(), PromoGame::State::MEMORIZING) << "the memorising waits for the player's Next";
    Shot(game, "promo-start");
    ASSERT_TRUE(game->Click(At("Promo/Start")));
    EXPECT_FALSE(game->IsShown(At("Promo/Start")));
    ASSERT_TRUE(game->RunUntil([] { return Menu()->PracticePromo().state() == PromoGame::State::ANSWERING; }, 20.0f));
    const PromoGame& promo = Menu()->PracticePromo();
    // The trainer's guide leaves only the five right lines bright.
    for (std::size_t i = 0; i < promo.Tiles().size(); ++i) {
        // A tile without a CanvasGroup is drawn at full strength, so it counts as bright. The
        // equality tests both directions at once: a right line that is dimmed fails, and so does a
        // wrong line left bright.
        auto* group = game->scene().Find(At("Promo/Tiles/Tile" + std::to_string(i)))->GetComponent<ui::CanvasGroup>();
        EXPECT_EQ(!group || group->alpha > 0.99f, promo.IsRight(promo.Tiles()[i].id)) << "tile " << i;
    }
    // The answer clock runs at the practice's ease and the wrestler's charisma; it never runs out.
    if (const MinigamesDataManager* t = MinigamesDataManager::instance) {
        // Works out the expected answer time on its own from the designer's numbers. The
        // difficulty is 2.0 less the manager's reduction, because by now the opponent guides have
        // lent the manager; it is the same value the guide test expects from Menu()->Difficulty().
        const float answer = MinigameMath::PromoAnswerTime(2.0f - t->ManagerDifficultyReduction(), Player().RawCharisma(),
                                                           t->PromoEasyDifficulty(), t->PromoMediumDifficulty(),
                                                           t->PromoEasyBaseTime(), t->PromoMediumBaseTime(), t->PromoHardBaseTime());
        EXPECT_FLOAT_EQ(promo.TimeToAnswer(), answer);
        EXPECT_TRUE(game->IsShown(At("Promo/Timer")));
        const float before = promo.TimerBar();
        // Half the answer time places the bar strictly between where it was and full, so both a
        // bar that stands still and one that fills too early are caught.
        game->Tick(answer / 2.0f);
        EXPECT_GT(promo.TimerBar(), before) << "the bar moves while the lines are picked";
        EXPECT_LT(promo.TimerBar(), 1.0f);
    }
    Shot(game, "promo-answering");
    // The tile buttons follow the lines as they are mixed: button i carries line i.
    auto cellOf = [&](bool right) {
        // Only a line still Neutral is offered. A picked line changes its look, so calling this
        // again and again hands out a different right line each time, which the last loop of this
        // function depends on.
        const auto& tiles = promo.Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (promo.IsRight(tiles[i].id) == right && tiles[i].look == PromoGame::Look::Neutral) return static_cast<int>(i);
        return -1;
    };
    ASSERT_TRUE(game->Click(At("Promo/Tiles/Tile" + std::to_string(cellOf(false)))));
    // Waits the whole answer time and five seconds more, so the clock has run out whatever the
    // wrestler's charisma made it. The practice must still be answering, with the bar held at 1.
    game->Tick(5.0f + promo.TimeToAnswer());
    EXPECT_EQ(promo.state(), PromoGame::State::ANSWERING) << "a wrong line and a long wait never end the practice";
    EXPECT_FLOAT_EQ(promo.TimerBar(), 1.0f) << "the bar stays full once the time has passed";
    // The wrong pick above must not have used anything up: exactly RightCount right picks still
    // finish the practice and bring up Next.
    for (int i = 0; i < PromoGame::RightCount; ++i) ASSERT_TRUE(game->Click(At("Promo/Tiles/Tile" + std::to_string(cellOf(true)))));
    EXPECT_TRUE(game->IsShown(At("Promo/Next")));
}

// The trainer's guides over the opponent choice, as a player taps through them.
void WalkOpponentGuides(OfflineGame& game) {
    // Expects the choice to be open at its first guide. Guides 1 and 3 are passed by their Next,
    // guide 2 by picking a card, guide 4 by lending the manager and guide 5 by Proceed, which
    // opens the power move; any other order is refused, as the guide test further down shows.
    ASSERT_EQ(Menu()->OpponentGuide(), 1);
    Shot(game, "opponent-guide-1");
    ASSERT_TRUE(game->Click(At("SelectOpponent/Guide/Next")));
    Shot(game, "opponent-guide-2");
    ASSERT_TRUE(game->Click(At("SelectOpponent/Opponent1")));
    Shot(game, "opponent-guide-3");
    ASSERT_TRUE(game->Click(At("SelectOpponent/Guide/Next")));
    Shot(game, "opponent-guide-4");
    ASSERT_TRUE(game->Click(At("SelectOpponent/Manager")));
    Shot(game, "opponent-guide-5");
    ASSERT_TRUE(game->Click(At("SelectOpponent/Proceed")));
    Shot(game, "power-move");
}

// Plays from the welcome to the reveal: conversation, opponent, power, submission, aerial,
// conversation, promo, conversation, and stops when the Unlock screen opens. It needs a wrestler
// fresh from CreateWrestler, or one still inside the first conversation, and RevealAndCollect
// takes over where it ends.
void PlayPracticeShow(OfflineGame& game) {
    ReadUntil(game, "SelectOpponent");
    EXPECT_EQ(Info().tutorialStep, Step::SELECT_OPPONENT);
    WalkOpponentGuides(game);
    EXPECT_EQ(Info().tutorialStep, Step::MOVES);
    // The perfect band is 0.47 to 0.53. Aiming at 0.48 to 0.52 leaves a hundredth at either side,
    // so a value read close to an edge cannot turn into a lesser grade.
    TapWhen(game, [] { float v = Menu()->PowerGame().SliderValue(); return v > 0.48f && v < 0.52f; },
            &TutorialMenuManager::PowerTap, "PowerMove");
    // The result of a single tap is not looked at, since Next may come up in between. What counts
    // is that Next is there afterwards, which the following click asserts.
    for (int i = 0; i < 200 && !game->IsShown(At("SubmissionMove/Next")); ++i) game->Click(At("SubmissionMove/Tap"));
    ASSERT_TRUE(game->Click(At("SubmissionMove/Next")));
    // The target ring lies between the sizes 193 and 226, and the range here stays two units
    // inside it at either end.
    TapWhen(game, [] { float w = Menu()->AerialGame().RingSize(); return w >= 195.0f && w < 224.0f; },
            &TutorialMenuManager::AerialTap, "AerialMove");
    EXPECT_EQ(Info().tutorialStep, Step::PROMO);
    ReadUntil(game, "Promo");
    PlayPromo(game);
    ASSERT_TRUE(game->Click(At("Promo/Next")));
    EXPECT_EQ(Info().tutorialStep, Step::FINISHED_MINIGAMES);
    ReadUntil(game, "Unlock");
}

void RevealAndCollect(OfflineGame& game) {
    // The number of pages comes from the game's data, so the loop follows the screen and 20 is
    // only a stop for a reveal that never ends.
    for (int page = 0; page < 20 && game->IsShown(At("Unlock")); ++page) {
        // Both numbers are read before any time passes on this page. The strike that belongs to
        // the page falls during the two ticks below, so the count must have grown by exactly one
        // when they are over.
        const int strikes = Menu()->LightningStrikes(), index = Menu()->UnlockIndex();
        // Ribbon and subtitle are up, the promotion is still fading in: Next waits.
        game->Tick(0.6f);
        EXPECT_EQ(Menu()->UnlockStage(), 2);
        (void)game->Click(At("Unlock/NextGroup/Next"));
        // The early click may be refused or accepted without effect; its result is thrown away
        // because only the page index matters. After another 0.6 second the same button has to
        // work.
        EXPECT_EQ(Menu()->UnlockIndex(), index) << "Next does nothing before the promotion is up";
        game->Tick(0.6f);
        EXPECT_EQ(Menu()->LightningStrikes(), strikes + 1) << "lightning strikes once a page";
        Shot(game, "unlock-" + std::to_string(page));
        ASSERT_TRUE(game->Click(At("Unlock/NextGroup/Next")));
    }
    // Each press shows the next reward item, and the last one leaves the screen. For the first
    // reward that means home, with the contract step waiting.
    for (int i = 0; i < 6 && game->IsShown(At("Reward")); ++i) {
        Shot(game, "first-reward-" + std::to_string(i));
        ASSERT_TRUE(game->Click(At("Reward/Next")));
    }
}

// Puts the tutorial at a step and opens its screen, as a return from another screen would.
void Return(OfflineGame& game, Step step) {
    // The step is written before the switch, so the tutorial screen is entered with it already in
    // place. This skips the play in between: rewards, loans and flags of the steps passed over are
    // not produced, and a test that needs them has to set them itself.
    Info().tutorialStep = step;
    KStateManager::instance->SwitchState(KStateManager::states::TUTORIAL_STATE);
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "TUTORIAL_STATE");
}

// The gear step as its screens' guides lead it: home's shop button, the wardrobe tab, a
// purchase, wearing it in the locker and the locker's way back to the tutorial.
void PlayTheGearStep(OfflineGame& game) {
    // Expects home with the step at GEAR, and leaves the player in the tutorial at FINISHED_GEAR.
    // The step moves twice on the way: to APPLY_GEAR when the purchase is confirmed and to
    // FINISHED_GEAR when the piece is put on.
    const std::string shop = "Screens/Shop/Panel", wardrobe = shop + "/Content/Wardrobe", question = "Screens/Shop/Confirm/Dialog/Question",
                      locker = "Screens/Locker/Wardrobe";
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    ASSERT_EQ(Info().tutorialStep, Step::GEAR);
    auto r = game->Click("Screens/Home/Panel/TabBar/ShopButton");
    ASSERT_TRUE(r) << r.message;
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "SHOP_STATE");
    // The shop darkens around its guide: the wardrobe tab is the one way on.
    EXPECT_TRUE(game->IsShown(shop + "/TutorialGuide"));
    EXPECT_TRUE(game->IsShown("Screens/Shop/TutorialDim"));
    // A click goes to whatever lies on top at that place, so a covered button answers with a
    // failed result. That is how the tests here prove that a backdrop blocks, rather than by
    // looking at the backdrop alone.
    EXPECT_FALSE(game->Click(shop + "/Tabs/Extras")) << "the other tabs lie under the backdrop";
    EXPECT_FALSE(game->Click(shop + "/TabBar/goToLocker"));
    EXPECT_TRUE(ClearOfTheExit(game, shop + "/Title"));
    EXPECT_TRUE(ClearOfTheExit(game, shop + "/Tabs"));
    Shot(game, "shop-guide");
    r = game->Click(shop + "/Tabs/Wardrobe");
    ASSERT_TRUE(r) << r.message;
    EXPECT_FALSE(game->IsShown("Screens/Shop/TutorialDim"));
    EXPECT_TRUE(game->IsShown(wardrobe + "/BuyGuide"));
    EXPECT_TRUE(ClearOfTheExit(game, wardrobe + "/BuyGuide"));
    Shot(game, "wardrobe-buy-guide");
    // The guide steps aside while the purchase is asked about, and a no brings it back.
    ASSERT_TRUE(game->Click(wardrobe + "/Deal/Buy"));
    // Checked before either answer is given, so it is the question itself that hides the guide and
    // not the purchase.
    EXPECT_FALSE(game->IsShown(wardrobe + "/BuyGuide")) << "the question stands alone";
    // The tutorial's piece is free: the question's price says so rather than "0".
    if (ShotLanguage() == "English")
        EXPECT_NE(game->TextOf(question + "/Text").find("Price: <b>FREE</b>"), std::string::npos) << game->TextOf(question + "/Text");
    Shot(game, "wardrobe-question");
    // Answers no first to show that nothing was bought: the step is still GEAR and the guide is
    // back. The same button must then ask again for the real purchase.
    ASSERT_TRUE(game->Click(question + "/Answers/Cancel"));
    EXPECT_EQ(Info().tutorialStep, Step::GEAR);
    EXPECT_TRUE(game->IsShown(wardrobe + "/BuyGuide"));
    r = game->Click(wardrobe + "/Deal/Buy");
    ASSERT_TRUE(r) << r.message;
    EXPECT_FALSE(game->IsShown(wardrobe + "/BuyGuide"));
    r = game->Click(question + "/Answers/Yes");
    ASSERT_TRUE(r) << r.message << " (the tutorial's money buys the first gear)";
    ASSERT_EQ(Info().tutorialStep, Step::APPLY_GEAR);
    EXPECT_TRUE(game->IsShown(wardrobe + "/WearGuide"));
    EXPECT_FALSE(game->IsShown(wardrobe + "/BuyGuide"));
    // The buy button has become the button for wearing the piece. Its label is read from the
    // screen and looked for in the guide, so the check holds in any language the road is played
    // in.
    const std::string wear = game->TextOf(wardrobe + "/Deal/Buy");
    EXPECT_NE(game->TextOf(wardrobe + "/WearGuide/Text").find(wear), std::string::npos) << "the guide names the button: " << wear;
    Shot(game, "wardrobe-wear-guide");
    // The same path as the purchase, but now at APPLY_GEAR, where it leads to the locker instead
    // of opening the question.
    ASSERT_TRUE(game->Click(wardrobe + "/Deal/Buy"));
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "LOCKER_STATE");
    EXPECT_TRUE(game->IsShown(locker + "/TutorialGuide"));
    EXPECT_FALSE(game->IsShown(locker + "/BackGuide"));
    EXPECT_FALSE(game->IsShown(locker + "/TutorialDim"));
    for (const char* tab : {"Gear", "Face", "Hair"}) EXPECT_TRUE(ClearOfTheExit(game, locker + "/Tabs/" + tab)) << tab;
    EXPECT_TRUE(ClearOfTheExit(game, locker + "/Title"));
    Shot(game, "locker-wear-guide");
    ASSERT_TRUE(game->Click(locker + "/Buttons/Apply"));
    ASSERT_EQ(Info().tutorialStep, Step::FINISHED_GEAR);
    EXPECT_FALSE(game->IsShown(locker + "/TutorialGuide"));
    EXPECT_TRUE(game->IsShown(locker + "/BackGuide")) << "worn: the guide points at the way out";
    EXPECT_FALSE(game->TextOf(locker + "/BackGuide/Text").empty());
    // Worn: the page darkens and only Back stands above it.
    EXPECT_TRUE(game->IsShown(locker + "/TutorialDim"));
    // The three clicks stand for the ways the player could undo or lose the finished step:
    // applying again, changing the tab and turning to another item. Each must be refused while
    // Back is the one way on.
    EXPECT_FALSE(game->Click(locker + "/Buttons/Apply")) << "the worn gear stays on under the backdrop";
    EXPECT_FALSE(game->Click(locker + "/Tabs/Face"));
    EXPECT_FALSE(game->Click(locker + "/Stage/NextSlot/NextItem"));
    Shot(game, "locker-back-guide");
    // Back only leaves the wardrobe for the locker's overview; the state is not the tutorial yet.
    // The overview has its own guide with the button that goes there, clicked at the end of this
    // function.
    r = game->Click(locker + "/Buttons/Back");
    ASSERT_TRUE(r) << r.message;
    EXPECT_FALSE(game->IsShown(locker + "/TutorialDim"));
    EXPECT_TRUE(ClearOfTheExit(game, "Screens/Locker/Panel/Stage"));
    EXPECT_TRUE(ClearOfTheExit(game, "Screens/Locker/Panel/TutorialGuide"));
    EXPECT_TRUE(Within(game, "Screens/Locker/Panel/Content/Overview/Charisma", "Screens/Locker/Panel/Content"))
        << "the overview's last row stays above the tab bar";
    Shot(game, "locker-overview-guide");
    r = game->Click("Screens/Locker/Panel/TutorialGuide/goToTutorial");
    ASSERT_TRUE(r) << r.message;
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "TUTORIAL_STATE");
}

// How many days of the calendar the promotion is booked on.
int BookedDays(const std::shared_ptr<PromotionData>& promotion) {
    // Every matching slot counts as one, and slots are matched by pointer, so the argument must be
    // the very object the calendar holds and not a copy with the same name.
    int booked = 0;
    for (const auto& [week, w] : Player().scheduleData.schedule)
        for (const auto& day : w.weekdays)
            for (const auto& slot : day.slots)
                if (slot == promotion) ++booked;
    return booked;
}

// The contract step as its screens' guides lead it: home's world button, the first promotion
// card, its page, the promoter with a sent tape and the tier overlay, then the negotiation; the
// signed contract brings the player back to the tutorial for its conversation.
void PlayTheContractStep(OfflineGame& game) {
    // Expects home with the step at SIGN_CONTRACT and no booking yet. It ends in the tutorial with
    // the step unchanged, because the conversation that follows moves it on to GEAR; callers
    // therefore press Next until the state changes.
    const std::string world = "Screens/World/Panel", talk = world + "/Talk", contract = "Screens/Negotiation/Panel/Contract";
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    ASSERT_EQ(Info().tutorialStep, Step::SIGN_CONTRACT);
    EXPECT_TRUE(game->IsShown("Screens/Home/TutorialDim"));
    EXPECT_FALSE(game->TextOf("Screens/Home/TutorialDim/Guide").empty());
    EXPECT_FALSE(game->Click("Screens/Home/Panel/TabBar/ShopButton")) << "the backdrop leaves only the world button";
    EXPECT_TRUE(ClearOfTheExit(game, "Screens/Home/Panel/Content/Main/Header/Text"));
    EXPECT_TRUE(game->IsShown("Screens/Home/Panel/Content/Main/Schedule/NoBookings"));
    EXPECT_TRUE(Within(game, "Screens/Home/Panel/Content/Main/Schedule/ShowButton", "Screens/Home/Panel/Content/Main/Schedule"))
        << "with the no-bookings line the day's button still lies in its card";
    Shot(game, "home-world-guide");
    // The player's data lies in the store under an encrypted key, so the key is built the same way
    // here. The two strings are taken before the world is opened and compared after the signature,
    // which shows that the deal did not reach the store.
    const std::string playerKey = AESEncryption::Encrypt(SaveManager::LocalKey("PlayerData"));
    const std::string saved = game->preferences().GetString(playerKey), schedule = game->preferences().GetString("DATA/PlayerSchedule");
    auto r = game->Click("Screens/Home/Panel/TabBar/WorldButton");
    ASSERT_TRUE(r) << r.message;
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "WORLD_STATE");
    EXPECT_FALSE(game->IsShown("Screens/Home/TutorialDim"));

    // The territories: the guide, and the first card above it.
    ASSERT_TRUE(game->IsShown(world + "/Territories"));
    EXPECT_TRUE(game->IsShown(world + "/Territories/Guide"));
    EXPECT_TRUE(game->IsShown(world + "/TutorialDim"));
    EXPECT_FALSE(game->Click(world + "/TabBar/BookingsButton")) << "the backdrop leaves only the first promotion";
    EXPECT_TRUE(ClearOfTheExit(game, world + "/Territories/Regions"));
    Shot(game, "territories-guide");
    auto* territories = game->scene().Find("Screens/World")->GetComponent<WorldTerritoriesManager>();
    ASSERT_NE(territories, nullptr);
    ASSERT_FALSE(territories->cards.empty());
    // The first card in the list is the one the scene calls Card0. The pointer is kept so that the
    // contract and the bookings can be checked on this promotion after the screen has gone.
    const std::shared_ptr<PromotionData> chosen = territories->cards.front().promotion;
    EXPECT_TRUE(chosen->isUnlocked) << "the reveal opened the first promotions";
    r = game->Click(world + "/Territories/Promotions/Card0");
    ASSERT_TRUE(r) << r.message;
    game->Frame();

    // The promotion page, then the promoter.
    ASSERT_TRUE(game->IsShown(world + "/Promotion"));
    EXPECT_TRUE(game->IsShown(world + "/Promotion/Guide"));
    EXPECT_FALSE(game->IsShown(world + "/Territories/Guide"));
    EXPECT_FALSE(game->IsShown(world + "/TutorialDim"));
    EXPECT_TRUE(ClearOfTheExit(game, world + "/Promotion/Head"));
    Shot(game, "promotion-guide");
    r = game->Click(world + "/Promotion/TalkButton");
    ASSERT_TRUE(r) << r.message;
    game->Frame();
    ASSERT_TRUE(game->IsShown(talk));
    EXPECT_FALSE(game->IsShown(talk + "/Buttons/BackButton")) << "no way back from the welcome page in the tutorial";
    // The order matters: the tape is chosen, Next leaves the welcome page, and the first subject
    // then makes the promoter offer a tier, which is what brings up the overlay.
    for (const char* tap : {"/Subjects/SendTapeButton", "/Buttons/NextButton", "/Subjects/Option0"}) {
        r = game->Click(talk + tap);
        ASSERT_TRUE(r) << tap << ": " << r.message;
        game->Frame();
    }

    // The promoter offers a tier: the overlay explains it, the talk's own buttons wait.
    engine::GameObject* overlay = TierOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(game->IsShown(PathOf(overlay))) << "a tier offer in the tutorial brings up the overlay";
    auto* tier = overlay->GetComponentInChildren<TutorialMenuPromoterInfoManager>(true);
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->Page(), 0);
    auto* promoter = game->scene().Find("Screens/World")->GetComponent<WorldPromotionTalkToPromoterManager>();
    ASSERT_NE(promoter, nullptr);
    // The real agree button has to be there beneath the overlay; the taps below would prove
    // nothing if the offer had not been made.
    ASSERT_TRUE(promoter->_agreeTierButton.shown);
    EXPECT_TRUE(ClearOfTheExit(game, talk + "/Promoter"));
    Shot(game, "talk-tier-overlay");
    // Tries the talk's own buttons while the overlay is up. Neither answer may become selected,
    // the overlay must stay on its first page and the world must stay open, so the offer can be
    // answered through the overlay alone.
    for (const char* tap : {"/Subjects/AgreeTierButton", "/Subjects/DenyTierButton", "/Buttons/NextButton"}) {
        (void)game->Click(talk + tap);  // covered by the overlay, or ignored: either way nothing moves
        game->Frame();
        EXPECT_FALSE(promoter->_agreeTierButton.selected) << tap;
        EXPECT_FALSE(promoter->_denyTierButton.selected) << tap;
        EXPECT_EQ(tier->Page(), 0) << tap;
        EXPECT_EQ(game->CurrentState(), "WORLD_STATE") << tap;
    }
    for (int page = 1; page <= 3; ++page) {
        r = TapTierOverlay(game, "NextButton");
        ASSERT_TRUE(r) << "page " << page << ": " << r.message;
        // The third press accepts the offer and closes the overlay, so there is no third page to
        // check or to photograph.
        if (page == 3) break;
        EXPECT_EQ(tier->Page(), page) << "question, refusal, acceptance";
        game->Frame();
        Shot(game, "talk-tier-overlay-" + std::to_string(page));
    }
    game->Tick(0.2f);
    EXPECT_FALSE(tier->IsShowing());
    ASSERT_EQ(game->CurrentState(), "NEGOTIATION_STATE") << "the overlay accepted the tier";

    // The negotiation, with no way out but a signature.
    auto* negotiation = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationContractManager>();
    ASSERT_NE(negotiation, nullptr);
    ASSERT_TRUE(negotiation->shown);
    EXPECT_FALSE(game->IsShown(contract + "/Buttons/ExitButton")) << "the tutorial's negotiation cannot be left";
    EXPECT_TRUE(ClearOfTheExit(game, contract + "/Title"));
    // A first contract at the bottom of the card has nothing to haggle: the screen says why.
    if (!negotiation->canChangePosition() && !negotiation->canChangeWage() && !negotiation->canChangeDates()) {
        EXPECT_TRUE(game->IsShown(contract + "/FixedTerms"));
        EXPECT_TRUE(Within(game, contract + "/Buttons/SignButton", "Screens/Negotiation/Panel")) << "the line leaves Sign on the screen";
    }
    Shot(game, "negotiation");
    r = game->Click(contract + "/Buttons/SignButton");
    ASSERT_TRUE(r) << r.message;
    ASSERT_TRUE(ScreenBlackboards::instance->negotiationInfo.wonNegotiation);
    // Dates and position are copied before Continue leaves the negotiation, so the checks at the
    // end compare the promotion with what was signed and not with whatever the blackboard holds by
    // then.
    const int dates = ScreenBlackboards::instance->negotiationInfo.contractDates;
    const auto position = ScreenBlackboards::instance->negotiationInfo.contractPosition;
    // The button is not ready at the moment of signing. The click waits until it can be pressed,
    // for at most five seconds.
    ASSERT_TRUE(game->RunUntil([&] { return negotiation->continueButton.Pressable(); }, 5.0f));
    game->Frame();
    r = game->Click(contract + "/ContinueButton");
    ASSERT_TRUE(r) << r.message;
    game->Tick(0.3f);

    // Signed and booked, the player is back in the tutorial, still at the contract step.
    ASSERT_EQ(game->CurrentState(), "TUTORIAL_STATE");
    EXPECT_EQ(Info().tutorialStep, Step::SIGN_CONTRACT);
    EXPECT_TRUE(chosen->hasContract);
    EXPECT_EQ(chosen->contractPosition, position);
    EXPECT_GT(dates, 0);
    EXPECT_EQ(chosen->contractDaysLeft(), dates);
    // Holds because the calendar was empty at the start, as the no-bookings line showed, and no
    // day has passed since: a contract over three dates must give three days left and three booked
    // slots.
    EXPECT_EQ(BookedDays(chosen), dates) << "the promotion's dates are in the calendar";
    EXPECT_EQ(game->preferences().GetString(playerKey), saved) << "the tutorial's contract saves nothing";
    EXPECT_EQ(game->preferences().GetString("DATA/PlayerSchedule"), schedule);
    EXPECT_TRUE(game->IsShown(At("Message")));
}

// The incident step: home's guide at the incident button, the incident, its reward screen, and
// back to the tutorial for its last conversation.
void PlayTheIncidentStep(OfflineGame& game) {
    // Expects home at the step INCIDENTS with a first incident that is bound to be answered right.
    // It stops at FINISHED_INCIDENTS with the last conversation still to be read; the neutral road
    // without a reward screen has a test of its own below.
    const std::string main = "Screens/Home/Panel/Content/Main", incident = "Screens/Home/Panel/Content/Incident",
                      reward = "Screens/Home/Panel/Content/IncidentReward";
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    ASSERT_EQ(Info().tutorialStep, Step::INCIDENTS);
    EXPECT_FALSE(game->IsShown("Screens/Home/TutorialDim"));
    ASSERT_TRUE(game->IsShown(main + "/Extras/IncidentButton")) << "a new career has its first incident pending";
    EXPECT_TRUE(game->IsShown(main + "/Extras/IncidentGuide"));
    EXPECT_FALSE(game->TextOf(main + "/Extras/IncidentGuide").empty());
    Shot(game, "home-incident-guide");
    const std::string playerKey = AESEncryption::Encrypt(SaveManager::LocalKey("PlayerData"));
    const std::string saved = game->preferences().GetString(playerKey);
    auto r = game->Click(main + "/Extras/IncidentButton");
    ASSERT_TRUE(r) << r.message;
    ASSERT_TRUE(game->IsShown(incident));
    EXPECT_TRUE(ClearOfTheExit(game, incident + "/Header"));
    Shot(game, "incident");
    // ConfirmButton is pressed twice on purpose: the first press settles the chosen answer and
    // shows its outcome, the second leaves that outcome for the reward screen.
    for (const char* tap : {"/Answer1", "/ConfirmButton", "/ConfirmButton"}) {
        r = game->Click(incident + tap);
        ASSERT_TRUE(r) << tap << ": " << r.message;
    }
    ASSERT_TRUE(game->IsShown(reward)) << "the first incident is always answered right";
    EXPECT_TRUE(ClearOfTheExit(game, reward + "/Title"));
    Shot(game, "incident-reward");
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    // A reward has to be picked before it is confirmed; the first row's button is enough, as the
    // step does not depend on which one is taken.
    r = game->Click(reward + "/Row0/PinkButton");
    ASSERT_TRUE(r) << r.message;
    r = game->Click(reward + "/ConfirmButton");
    ASSERT_TRUE(r) << r.message;
    game->Tick(0.3f);
    ASSERT_EQ(game->CurrentState(), "TUTORIAL_STATE");
    EXPECT_EQ(Info().tutorialStep, Step::FINISHED_INCIDENTS);
    EXPECT_TRUE(Player().hasDoneIncident);
    EXPECT_EQ(game->preferences().GetString(playerKey), saved) << "the tutorial's incident saves nothing";
}

TEST(TutorialPlay, ANewWrestlerPlaysEveryStepHomeWithBothRewardsPaidOnceAndNeverSeesItAgain) {
    // Stands in for the player's device. It lives outside the inner block, receives a copy of the
    // first game's store just before that game is destroyed, and is what the second game starts
    // from.
    engine::MemoryPreferenceStore device;
    const auto initial = LevelProgressionDataManager::instance ? LevelProgressionDataManager::instance->InitialReward()
                                                               : TutorialRewards::BuiltInInitial();
    {
        OfflineGame game;
        CreateWrestler(game);
        const auto& levels = *LevelProgressionDataManager::instance;
        ASSERT_GT(levels.InitialReward().money, 0) << "the designer's rewards are on the scene";
        // Taken before the practice show, because opening the opponent choice lends a manager.
        // Reading the count later would hide a loan that was never given back.
        const int money0 = Player().money(), owned = MainEventManagers();
        EXPECT_EQ(game->TextOf(At("Message/Bubble/Text")).find("VELA STORM") != std::string::npos, true);
        PlayPracticeShow(game);
        EXPECT_EQ(MainEventManagers(), owned) << "the lent manager went back, nothing more";
        RevealAndCollect(game);
        EXPECT_EQ(game->CurrentState(), "HOME_STATE");
        EXPECT_EQ(Info().tutorialStep, Step::SIGN_CONTRACT);
        EXPECT_EQ(Player().money(), money0 + levels.InitialReward().money);
        EXPECT_TRUE(Player().tutorialInitialRewardPaid);

        PlayTheContractStep(game);
        // The conversation itself leads out of the tutorial, so the change of state ends the loop.
        // Six presses are the limit; if they are not enough, the step check below fails.
        for (int i = 0; i < 6 && game->CurrentState() == "TUTORIAL_STATE"; ++i) { auto r = game->Click(At("Message/Next")); ASSERT_TRUE(r) << r.message; }
        EXPECT_EQ(Info().tutorialStep, Step::GEAR);
        PlayTheGearStep(game);
        for (int i = 0; i < 6 && game->CurrentState() == "TUTORIAL_STATE"; ++i) { auto r = game->Click(At("Message/Next")); ASSERT_TRUE(r) << r.message; }
        EXPECT_EQ(Info().tutorialStep, Step::INCIDENTS);
        PlayTheIncidentStep(game);
        for (int i = 0; i < 6 && !game->IsShown(At("Reward")); ++i) { auto r = game->Click(At("Message/Next")); ASSERT_TRUE(r) << r.message; }
        // Read once the last reward screen is up but before it is tapped through, so the sum below
        // also shows that the payment comes with the taps and that nothing of it was paid earlier.
        const int money1 = Player().money();
        for (int i = 0; i < 6 && game->IsShown(At("Reward")); ++i) ASSERT_TRUE(game->Click(At("Reward/Next")));
        EXPECT_EQ(game->CurrentState(), "HOME_STATE");
        EXPECT_EQ(Player().money(), money1 + levels.TutorialReward().money);
        EXPECT_TRUE(Player().hasDoneTutorial);
        EXPECT_FALSE(Info().isDoingTutorial);
        // The step falls back to WELCOME at the end, so it cannot tell a finished tutorial from a
        // new one. That is what hasDoneTutorial is for, and the restart below depends on it having
        // been saved.
        EXPECT_EQ(Info().tutorialStep, Step::WELCOME);
        // Lets the save at the end of the tutorial finish before the store is copied.
        game->Tick(0.5f);
        device = game->preferences();
    }
    OfflineGame again(&device);
    EXPECT_EQ(again.Settle(), "HOME_STATE") << "a finished tutorial is not shown again";
    (void)initial;
}

// The practice promo deals the Face lines and then the Heel lines as they stand: a line in both
// lists, or twice in one, may lie on as many tiles.
TEST(TutorialPlay, ThePracticePromoDealsALineAsOftenAsItsListsHoldIt) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("tolvaro-promo-lines-" + std::to_string(::getpid()));
    // The current roots are kept so they can be put back at the end. They are process-wide, and
    // later tests would otherwise look for their data in a folder that has been deleted.
    const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    nlohmann::ordered_json bank;
    // Eight Face lines with Line A once, and two Heel lines that are both Line A: ten lines in
    // total, three of them the same. A deal that dropped duplicates would put Line A on a single
    // tile.
    bank["Disposition"]["Face"]["options"] = {"Line A", "Line B", "Line C", "Line D", "Line E", "Line F", "Line G", "Line H"};
    bank["Disposition"]["Heel"]["options"] = {"Line A", "Line A"};
    // Written into each language's folder, so the lines are found whatever language the game is
    // played in.
    for (const char* lang : {"English", "Deutsch", "Francais", "Portugues", "Espanol", "Italino", "Russian"}) {
        std::filesystem::create_directories(root / "JSON Files" / lang);
        std::ofstream(root / "JSON Files" / lang / "promo options.json") << bank.dump();
    }
    std::vector<std::filesystem::path> withBank = {root};
    // The test's folder goes first, so its promo file is found ahead of the real one, while the
    // other data still comes from the usual roots.
    withBank.insert(withBank.end(), roots.begin(), roots.end());
    engine::Resources::SetRoots(withBank);
    // A file read by an earlier test may still be held in memory. Without this the new root would
    // not be looked at.
    engine::Resources::ClearCaches();
    {
        OfflineGame game;
        CreateWrestler(game);
        // Goes straight to the promo step, as the lines dealt do not depend on the moves before
        // it. ReadUntil still has to press through the trainer's words in front of the screen.
        Info().tutorialStep = Step::PROMO;
        KStateManager::instance->SwitchState(KStateManager::states::TUTORIAL_STATE);
        game->Tick(0.2f);
        ReadUntil(game, "Promo");
        int a = 0;
        // The comparison counts as 1 or 0, so a ends as the number of tiles that carry Line A.
        for (const auto& tile : Menu()->PracticePromo().Tiles()) a += tile.text == "Line A";
        EXPECT_EQ(a, 3) << "once among the Face lines, twice among the Heel lines";
    }
    // The block above has ended the game by now, so the roots change and the folder is deleted
    // with no game left that could read from them.
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCaches();
    std::filesystem::remove_all(root);
}

// The welcome calls the wrestler by name in capitals, letter by letter: a Cyrillic or an
// accented name is upper-cased whole.
TEST(TutorialPlay, TheWelcomeCapitalisesANameOfAnyAlphabet) {
    // In UTF-8 these letters take more than one byte, so capitals made byte by byte would leave
    // them as they were. Each name gets a game of its own, because the welcome is shown to a new
    // wrestler.
    for (const auto& [name, capitals] : {std::pair<std::string, std::string>{"Вела Шторм", "ВЕЛА ШТОРМ"}, {"Élise Marée", "ÉLISE MARÉE"}}) {
        OfflineGame game;
        CreateWrestler(game, name);
        const std::string bubble = game->TextOf(At("Message/Bubble/Text"));
        EXPECT_NE(bubble.find(capitals), std::string::npos) << bubble;
    }
}

// Every guided screen of the road, in English and in two long languages, measured with the
// window's fonts: no raw key, no missing glyph, no word broken over lines, no line out of its box.
TEST(TutorialPlay, TheRoadReadsWholeInEnglishGermanAndRussian) {
    platform::InstallTextMeasurer();
    RoadReading read;
    reading = &read;
    // Undoes the three global settings however the test ends, also when an ASSERT leaves it
    // halfway. It is declared after read and so destroyed before it, which means the global
    // pointer is cleared while the object it points at still exists.
    struct Reset {
        ~Reset() {
            reading = nullptr;
            roadLanguage.clear();
            ui::SetTextMeasurer(nullptr);
        }
    } reset;
    // Without the fonts the measurements would say nothing about the window, so the test stops
    // here instead of passing on them.
    ASSERT_TRUE(read.checker.fontsAvailable());
    for (const char* lang : {"English", "Deutsch", "Russian"}) {
        SCOPED_TRACE(lang);
        // Takes precedence over TOLVARO_SHOT_LANG, so the three languages are played whatever the
        // environment asks for. It must be set before CreateWrestler, which picks the language
        // button by it.
        roadLanguage = lang;
        OfflineGame game;
        CreateWrestler(game);
        Shot(game, "welcome");
        PlayPracticeShow(game);
        RevealAndCollect(game);
        PlayTheContractStep(game);
        for (int i = 0; i < 6 && game->CurrentState() == "TUTORIAL_STATE"; ++i) ASSERT_TRUE(game->Click(At("Message/Next")));
        PlayTheGearStep(game);
        for (int i = 0; i < 6 && game->CurrentState() == "TUTORIAL_STATE"; ++i) ASSERT_TRUE(game->Click(At("Message/Next")));
        PlayTheIncidentStep(game);
        for (int i = 0; i < 6 && !game->IsShown(At("Reward")); ++i) ASSERT_TRUE(game->Click(At("Message/Next")));
        for (int i = 0; i < 6 && game->IsShown(At("Reward")); ++i) {
            Shot(game, "last-reward-" + std::to_string(i));
            ASSERT_TRUE(game->Click(At("Reward/Next")));
        }
    }
    // Faults are gathered along the road and reported at the end, so one bad line does not keep
    // the later screens and languages from being read.
    for (const std::string& f : read.faults) ADD_FAILURE() << f;
}

// A player who reaches the incident step with no incident left today (answered in an earlier
// run, or let pass with a next day) is handed one; a neutral answer, which has no reward screen,
// ends the step as well.
TEST(TutorialPlay, TheIncidentStepAlwaysHasAnIncidentAndANeutralAnswerEndsItToo) {
    const std::string main = "Screens/Home/Panel/Content/Main", incident = "Screens/Home/Panel/Content/Incident";
    OfflineGame game;
    CreateWrestler(game);
    // Moves the incident to a later date, so that today has none. The assertion below makes sure
    // the starting point is real, or the check for a new incident would pass by itself.
    DateManager::instance->SetIncidentNextDate();
    ASSERT_FALSE(DateManager::instance->HasIncidentToday());
    Player().hasDoneIncident = true;  // not the fixed first incident: any outcome can come
    // Enters at the end of the gear step. The conversation there leads to home with the step at
    // INCIDENTS, which is when the game has to provide an incident.
    Return(game, Step::FINISHED_GEAR);
    for (int i = 0; i < 6 && game->CurrentState() == "TUTORIAL_STATE"; ++i) { auto r = game->Click(At("Message/Next")); ASSERT_TRUE(r) << r.message; }
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    ASSERT_EQ(Info().tutorialStep, Step::INCIDENTS);
    EXPECT_TRUE(DateManager::instance->HasIncidentToday()) << "the tutorial makes today an incident day";
    EXPECT_TRUE(game->IsShown(main + "/Extras/IncidentButton"));
    EXPECT_TRUE(game->IsShown(main + "/Extras/IncidentGuide"));

    // The next day lets today's incident pass: the step still finds one on the new day.
    const int today = DateManager::instance->GetTotalDays();
    auto r = game->Click(main + "/Schedule/ShowButton");
    ASSERT_TRUE(r) << r.message;
    game->Tick(3.0f);
    ASSERT_EQ(DateManager::instance->GetTotalDays(), today + 1);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    ASSERT_TRUE(game->IsShown(main + "/Extras/IncidentButton")) << "no way on at the incident step without an incident";
    EXPECT_TRUE(game->IsShown(main + "/Extras/IncidentGuide"));

    r = game->Click(main + "/Extras/IncidentButton");
    ASSERT_TRUE(r) << r.message;
    auto* posts = game->scene().Find("Screens/Home")->GetComponentInChildren<HomeIncidentManager>(true);
    ASSERT_NE(posts, nullptr);
    ASSERT_FALSE(posts->isFirstIncident);
    // Which answer is the neutral one is asked of the incident itself, since any incident may have
    // come up. The path is put together at run time for that reason.
    for (const std::string& tap : {"/Answer" + std::to_string(posts->_neutralOption), std::string("/ConfirmButton")}) {
        r = game->Click(incident + tap);
        ASSERT_TRUE(r) << tap << ": " << r.message;
    }
    // Result 2 is what the neutral answer gives. From here the second confirm must lead straight
    // to the tutorial, with no reward screen in between.
    ASSERT_EQ(posts->_incidentResult, 2);
    r = game->Click(incident + "/ConfirmButton");
    ASSERT_TRUE(r) << r.message;
    game->Tick(0.3f);
    EXPECT_EQ(game->CurrentState(), "TUTORIAL_STATE");
    EXPECT_EQ(Info().tutorialStep, Step::FINISHED_INCIDENTS);
}

// A practice tap short of perfect is graded, and the slider or ring goes on from where it was;
// the hold's balance is graded while it runs.
TEST(TutorialPlay, APracticeTapShortOfPerfectIsGradedAndTheMoveGoesOn) {
    OfflineGame game;
    CreateWrestler(game);
    ReadUntil(game, "SelectOpponent");
    WalkOpponentGuides(game);
    ASSERT_EQ(Info().tutorialStep, Step::MOVES);
    // Results are compared with the language table by key, so the checks do not depend on the
    // wording.
    const auto text = [](const char* key) { return LanguageDataManager::instance->LangNormalTutorialText(key); };

    // The range ends just short of the perfect band that starts at 0.47, so the tap is graded
    // great. The value is read right before the tap and the manager is called directly, which
    // leaves no frame in which the slider could move on.
    ASSERT_TRUE(game->RunUntil([] { float v = Menu()->PowerGame().SliderValue(); return v > 0.385f && v < 0.465f; }, 10.0f));
    const float slider = Menu()->PowerGame().SliderValue();
    Menu()->PowerTap();
    EXPECT_EQ(game->TextOf(At("PowerMove/Result")), text("result_great"));
    EXPECT_FALSE(game->IsShown(At("PowerMove/Next")));
    game->Frame();
    EXPECT_TRUE(Menu()->PowerGame().InGame());
    // A restart from the end of the bar would be far from the value read before the tap. The 0.08
    // leaves room for the frame that has passed and for the sweep going either way.
    EXPECT_NEAR(Menu()->PowerGame().SliderValue(), slider, 0.08f) << "the slider sweeps on from where it stood";
    TapWhen(game, [] { float v = Menu()->PowerGame().SliderValue(); return v > 0.48f && v < 0.52f; },
            &TutorialMenuManager::PowerTap, "PowerMove");

    // The hold starts on the first tap; then it is left alone.
    ASSERT_TRUE(game->Click(At("SubmissionMove/Tap")));
    // The first tap has started the hold, and ten seconds without another let the opponent win
    // ground. The grade shown is only a reading of the moment: the hold goes on, and the taps
    // below still bring it to perfect.
    game->Tick(10.0f);
    EXPECT_EQ(game->TextOf(At("SubmissionMove/Result")), text("result_botch")) << "a hold left alone is graded a botch";
    for (int i = 0; i < 200 && !game->IsShown(At("SubmissionMove/Next")); ++i) game->Click(At("SubmissionMove/Tap"));
    EXPECT_EQ(game->TextOf(At("SubmissionMove/Result")), text("result_perfect"));
    ASSERT_TRUE(game->Click(At("SubmissionMove/Next")));

    // The target's outer edge is at 226, so a ring of 227 to 259 is just too large and the tap is
    // graded great. The ring shrinks through this range before it reaches the target.
    ASSERT_TRUE(game->RunUntil([] { float w = Menu()->AerialGame().RingSize(); return w >= 227.0f && w < 259.0f; }, 10.0f));
    const float ring = Menu()->AerialGame().RingSize();
    Menu()->AerialTap();
    EXPECT_EQ(game->TextOf(At("AerialMove/Result")), text("result_great"));
    EXPECT_FALSE(game->IsShown(At("AerialMove/Next")));
    game->Frame();
    // The ring loses size quickly, so one frame can take a good part of the 60 allowed here.
    // Starting again from its full size would be far outside it.
    EXPECT_NEAR(Menu()->AerialGame().RingSize(), ring, 60.0f) << "the ring moves on from its size";
    EXPECT_EQ(Info().tutorialStep, Step::MOVES);
}

// The practice draws each move as the show does, so that what the trainer teaches is what the
// ring asks later: the power marker sweeps over the bar's coloured zones, the aerial ring closes
// onto the same green target (a perfect tap lands on it, not at the ring's smallest), and the
// player's gold hold grows as the player taps.
TEST(TutorialPlay, ThePracticeMovesAreDrawnByTheShowsOwnGames) {
    OfflineGame game;
    CreateWrestler(game);
    ReadUntil(game, "SelectOpponent");
    WalkOpponentGuides(game);
    ASSERT_EQ(Info().tutorialStep, Step::MOVES);
    const auto text = [](const char* key) { return LanguageDataManager::instance->LangNormalTutorialText(key); };
    // A path that is not there records a failure and gives an empty static rect, so the test can
    // go on with its other checks instead of following a null pointer.
    const auto rect = [&](const std::string& path) -> engine::RectTransform& {
        engine::GameObject* o = game->scene().Find(At(path));
        EXPECT_NE(o, nullptr) << path;
        static engine::RectTransform none;
        return o ? o->rect : none;
    };

    const std::string power = "PowerMove/Tap/GameArea/Power/";
    for (const char* zone : {"Bar", "Good", "Great", "Perfect", "Marker"}) EXPECT_TRUE(game->IsShown(At(power + zone))) << zone;
    EXPECT_FALSE(game->IsShown(At("PowerMove/Tap/GameArea/Aerial")));
    EXPECT_NEAR(rect(power + "Perfect").sizeDelta.x, MoveGameView::PowerBarWidth * 0.06f, 0.5f) << "the perfect zone is the 0.47 to 0.53 band";
    // Waits for a place well away from the middle. At 0.5 the marker's offset is zero, and a
    // marker that never moved would look right.
    ASSERT_TRUE(game->RunUntil([] { float v = Menu()->PowerGame().SliderValue(); return v > 0.2f && v < 0.3f; }, 10.0f));
    game->Frame();
    // The marker is placed from the middle of the bar: a value of 0.25 gives (0.25 - 0.5) times
    // the bar's width, a quarter of the bar to the left. The tolerance of 12 covers what the
    // slider moves between the drawing and the reading.
    EXPECT_NEAR(rect(power + "Marker").anchoredPosition.x, (Menu()->PowerGame().SliderValue() - 0.5f) * MoveGameView::PowerBarWidth, 12.0f);
    Shot(game, "power");
    TapWhen(game, [] { float v = Menu()->PowerGame().SliderValue(); return v > 0.48f && v < 0.52f; }, &TutorialMenuManager::PowerTap,
            "PowerMove");

    // The hold: gold over red, and taps make the gold grow.
    const std::string hold = "SubmissionMove/Tap/GameArea/Submission/";
    EXPECT_TRUE(game->IsShown(At(hold + "Opponent")));
    EXPECT_TRUE(game->IsShown(At(hold + "Legend")));
    ASSERT_TRUE(game->Click(At("SubmissionMove/Tap")));
    game->Frame();
    // Read after the tap that starts the hold, so the growth measured below comes from the four
    // further taps and not from the start itself.
    const float before = rect(hold + "Circle").localScale.x;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(game->Click(At("SubmissionMove/Tap")));
    game->Frame();
    EXPECT_GT(rect(hold + "Circle").localScale.x, before) << "the player's gold grows as the player taps";
    Shot(game, "submission");
    for (int i = 0; i < 300 && !game->IsShown(At("SubmissionMove/Next")); ++i) game->Click(At("SubmissionMove/Tap"));
    ASSERT_TRUE(game->Click(At("SubmissionMove/Next")));

    const std::string aerial = "AerialMove/Tap/GameArea/Aerial/";
    EXPECT_TRUE(game->IsShown(At(aerial + "TargetPerfect")));
    // The sizes 226 and 193 bound the perfect ring as it is drawn. The taps elsewhere aim at 195
    // to 224, inside both, so what the player sees as a hit is also what the game grades as
    // perfect.
    EXPECT_FLOAT_EQ(rect(aerial + "TargetPerfect").sizeDelta.x, 226.0f);
    EXPECT_FLOAT_EQ(rect(aerial + "TargetInner").sizeDelta.x, 193.0f);
    ASSERT_TRUE(game->RunUntil([] { return Menu()->AerialGame().RingSize() < 400.0f; }, 10.0f));
    game->Frame();
    EXPECT_NEAR(rect(aerial + "Ring").sizeDelta.x, Menu()->AerialGame().RingSize(), 20.0f) << "the ring is drawn at its size";
    Shot(game, "aerial");
    // At its smallest the ring misses the target: a botch, and the ring moves on.
    ASSERT_TRUE(game->RunUntil([] { return Menu()->AerialGame().RingSize() < 30.0f; }, 10.0f));
    // At under 30 the ring is far inside the inner edge of 193. The botch must leave the move
    // running, because the TapWhen below needs the ring to come round again at its full size.
    Menu()->AerialTap();
    EXPECT_EQ(game->TextOf(At("AerialMove/Result")), text("result_botch"));
    EXPECT_FALSE(game->IsShown(At("AerialMove/Next")));
    TapWhen(game, [] { float w = Menu()->AerialGame().RingSize(); return w >= 195.0f && w < 224.0f; }, &TutorialMenuManager::AerialTap,
            "AerialMove");
    EXPECT_EQ(Info().tutorialStep, Step::PROMO);
}

// The practice moves play at the show's pace: for the practice difficulty and the wrestler's stat
// of each kind, the match's move game would sweep, shrink or pull exactly as the practice does.
// The designer's bonuses are widened so that the three stats each tune their game differently.
TEST(TutorialPlay, ThePracticeMovesTakeTheShowsPaceForTheWrestlersStats) {
    OfflineGame game;
    CreateWrestler(game);
    MinigamesDataManager& designer = *MinigamesDataManager::instance;
    // The ranges are changed before the opponent choice is played, so they are in force when the
    // moves are tuned. With 2 to 8 for each kind, the three different stats give three clearly
    // different values.
    designer._powerMoveStatusDifficultyBonusRange = {2.0f, 8.0f};
    designer._aerialMoveStatusDifficultyBonusRange = {2.0f, 8.0f};
    designer._submissionMoveStatusDifficultyBonusRange = {2.0f, 8.0f};
    Player().RawStrength(50.0f);
    Player().RawTechnical(25.0f);
    Player().RawSpeed(75.4f);
    ReadUntil(game, "SelectOpponent");
    WalkOpponentGuides(game);
    ASSERT_EQ(Info().tutorialStep, Step::MOVES);

    // One move with the two readings to compare. practice asks the tutorial's game and show asks
    // the match's, while finish plays the move to its end so that the next one comes up.
    struct Case {
        Enums::MoveType kind;
        float status;  // the practice difficulty pushed by the stat
        std::function<float()> practice;
        std::function<float(const MatchMoveManager&)> show;
        std::function<void()> finish;
    };
    // The order is the order of the practice itself. The expected values agree with taking the
    // stat as a percentage of the 2 to 8 range: 2 + 6 * 0.50 = 5.0, 2 + 6 * 0.25 = 3.5, and 2 + 6
    // * 0.754 = 6.524, which to one decimal is 6.5.
    const Case cases[] = {
        {Enums::MoveType::POWER, 5.0f, [] { return Menu()->PowerGame().SweepTime(); },
         [](const MatchMoveManager& m) { return m.Power().SweepTime(); },
         [&] { TapWhen(game, [] { float v = Menu()->PowerGame().SliderValue(); return v > 0.48f && v < 0.52f; },
                       &TutorialMenuManager::PowerTap, "PowerMove"); }},
        {Enums::MoveType::SUBMISSION, 3.5f, [] { return Menu()->SubmissionGame().OpponentPull(); },
         [](const MatchMoveManager& m) { return m.Submission().OpponentPull(); },
         [&] {
             const auto text = [](const char* key) { return LanguageDataManager::instance->LangNormalTutorialText(key); };
             // Five seconds without a tap must not start the hold, and the button must still ask
             // the player to get ready. Only the click after this puts the hold in play and
             // changes the label.
             game->Tick(5.0f);
             EXPECT_TRUE(Menu()->SubmissionGame().InReady()) << "the hold waits for the first tap";
             EXPECT_EQ(game->TextOf(At("SubmissionMove/Tap")), text("ready"));
             ASSERT_TRUE(game->Click(At("SubmissionMove/Tap")));
             EXPECT_TRUE(Menu()->SubmissionGame().InGame());
             EXPECT_EQ(game->TextOf(At("SubmissionMove/Tap")), text("tap"));
             for (int i = 0; i < 300 && !game->IsShown(At("SubmissionMove/Next")); ++i) game->Click(At("SubmissionMove/Tap"));
             ASSERT_TRUE(game->Click(At("SubmissionMove/Next")));
         }},
        {Enums::MoveType::AERIAL, 6.5f, [] { return Menu()->AerialGame().ShrinkTime(); },
         [](const MatchMoveManager& m) { return m.Aerial().ShrinkTime(); },
         [&] { TapWhen(game, [] { float w = Menu()->AerialGame().RingSize(); return w >= 195.0f && w < 224.0f; },
                       &TutorialMenuManager::AerialTap, "AerialMove"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MatchMoveManager show;
        // A match manager of its own, outside the scene, is given the same base difficulty as the
        // practice and applies the stat itself. If the tutorial left the stat out or used the
        // wrong one, the two readings would differ.
        show.Activate(c.kind, Menu()->Difficulty(), "");
        EXPECT_FLOAT_EQ(show.StatusDifficulty(), c.status);
        EXPECT_FLOAT_EQ(c.practice(), c.show(show));
        EXPECT_FLOAT_EQ(c.practice(), show.GameValue());
        // Comes last: the practice's value is read while its move is the current one, and finish
        // moves the tutorial on to the next case.
        c.finish();
    }
    EXPECT_EQ(Info().tutorialStep, Step::PROMO);
    EXPECT_FLOAT_EQ(Player().RawTechnical(), 25.0f) << "the practice never changes a stat";
}

// The school's trainees are beginners: none holds a title in any promotion of the catalogue, and
// the practice cards show them as plain opponents.
TEST(TutorialPlay, ThePracticeOpponentsHoldNoTitleAnywhere) {
    OfflineGame game;
    CreateWrestler(game);
    // The catalogue may not have been loaded yet at this point of the game. The assertion that
    // follows keeps the loops below from passing over an empty list.
    if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
    ASSERT_FALSE(PromotionDataManager::instance->AllPromotionData().empty());
    for (const char* name : TutorialMenuManager::PracticeOpponents) {
        // A trainee is matched in the rosters by name. A name that no wrestler has would be found
        // in no roster and pass the title check without testing anything, so it is looked up
        // first.
        ASSERT_NE(WrestlerDataManager::instance->GetWrestlerByName(name), nullptr) << name;
        for (const auto& promotion : PromotionDataManager::instance->AllPromotionData())
            for (const auto& entry : promotion->roster)
                if (entry && entry->Name() == name)
                    EXPECT_FALSE(entry->isChampion || entry->isMidTitleChampion) << name << " holds a title of " << promotion->promotionName;
    }
}

// A daily challenge finished during the tutorial is not announced over the tutorial's title, its
// exit button or the trainer's guide: the card waits and comes once the tutorial is over. It never
// takes a tap meant for what lies under it.
TEST(TutorialPlay, AChallengeCardWaitsForTheEndOfTheTutorial) {
    OfflineGame game;
    CreateWrestler(game);
    PlayPracticeShow(game);
    RevealAndCollect(game);
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    auto* card = game->scene().root()->GetComponentInChildren<UIDailyChallengeNotification>(true);
    ASSERT_NE(card, nullptr);
    // The resting place of the card, taken before anything is announced. Both later comparisons
    // use it: the card must still be here during the tutorial and must have left it after.
    const engine::Vec2 hidden = card->_notificationUI->rect.anchoredPosition;
    // Announces a challenge by hand at home, during the contract step. The card must take it into
    // its queue without moving.
    card->Activate(DailyChallengesDataManager::instance->ChallengeWinMatch());
    game->Tick(1.0f);
    EXPECT_FALSE(card->IsAnimating()) << "the card slid in during the tutorial";
    EXPECT_EQ(card->QueuedCount(), 1u);
    EXPECT_FLOAT_EQ(card->_notificationUI->rect.anchoredPosition.y, hidden.y);
    Shot(game, "home-challenge-waits");

    // Ends the tutorial by its flag alone, which is enough to show that the card watches the flag.
    // One frame later the queued card has to start by itself, with no second Activate.
    Info().isDoingTutorial = false;
    game->Frame();
    EXPECT_TRUE(card->IsAnimating()) << "the tutorial is over: the card comes";
    game->Tick(0.9f);
    EXPECT_NE(card->_notificationUI->rect.anchoredPosition.y, hidden.y);
    // An image that is no raycast target lets taps through to the buttons it covers.
    EXPECT_FALSE(card->_notificationUI->GetComponent<ui::Image>()->raycastTarget);
}

// Each guide opens only what it explains: the cards wait for the first guide, the picked card
// stays picked, the manager is lent once and the ring opens only once it is.
TEST(TutorialPlay, TheOpponentGuidesLeadThroughTheChoiceOneStepAtATime) {
    OfflineGame game;
    CreateWrestler(game);
    ReadUntil(game, "SelectOpponent");
    const std::string guide = At("SelectOpponent/Guide/Text");
    EXPECT_EQ(Menu()->OpponentGuide(), 1);
    EXPECT_FALSE(game->TextOf(guide).empty());
    // The clicks expected to fail are as much a part of this test as the others: at each guide the
    // controls of a later or earlier one are tried and have to be refused.
    EXPECT_FALSE(game->Click(At("SelectOpponent/Opponent0"))) << "the cards wait for the first guide";
    EXPECT_FALSE(game->Click(At("SelectOpponent/Proceed")));
    ASSERT_TRUE(game->Click(At("SelectOpponent/Guide/Next")));
    EXPECT_EQ(Menu()->OpponentGuide(), 2);
    EXPECT_FALSE(game->IsShown(At("SelectOpponent/Guide/Next"))) << "guide 2 waits for a card, not a Next";
    EXPECT_FALSE(game->Click(At("SelectOpponent/Manager")));
    ASSERT_TRUE(game->Click(At("SelectOpponent/Opponent2")));
    EXPECT_EQ(Menu()->OpponentGuide(), 3);
    const std::string picked = game->TextOf(guide);
    // The guide's text has placeholders for the opponent and for the manager's effect. Once a card
    // is picked they must have been replaced, so neither may be left in what the player reads.
    EXPECT_EQ(picked.find("[P]"), std::string::npos);
    EXPECT_EQ(picked.find("[MANAGER REDUCTION]"), std::string::npos) << picked;
    // In a normal choice a second tap could take the card back. Here that would leave the guide
    // talking about an opponent who is no longer picked.
    EXPECT_FALSE(game->Click(At("SelectOpponent/Opponent2"))) << "the picked card cannot be dropped";
    EXPECT_FALSE(game->Click(At("SelectOpponent/Opponent0")));
    EXPECT_FALSE(game->Click(At("SelectOpponent/Manager"))) << "the manager waits for guide 4";
    ASSERT_TRUE(game->Click(At("SelectOpponent/Guide/Next")));
    EXPECT_EQ(Menu()->OpponentGuide(), 4);
    EXPECT_FALSE(game->Click(At("SelectOpponent/Proceed"))) << "no match before the manager is lent";
    // Read from the picked card before the loan, and also compared with another card after it. The
    // cards therefore have to start with the same difficulty, and the manager may ease only the
    // picked one.
    const std::string before = game->TextOf(At("SelectOpponent/Opponent2/Info/Difficulty"));
    ASSERT_TRUE(game->Click(At("SelectOpponent/Manager")));
    EXPECT_EQ(Menu()->OpponentGuide(), 5);
    EXPECT_TRUE(Menu()->ManagerApplied());
    EXPECT_NE(game->TextOf(At("SelectOpponent/Opponent2/Info/Difficulty")), before) << "the picked card shows the easier match";
    EXPECT_EQ(game->TextOf(At("SelectOpponent/Opponent0/Info/Difficulty")), before);
    EXPECT_FALSE(game->Click(At("SelectOpponent/Manager"))) << "the lent manager cannot be taken off again";
    ASSERT_TRUE(game->Click(At("SelectOpponent/Proceed")));
    EXPECT_EQ(Info().tutorialStep, Step::MOVES);
    // Zero means that no guide is showing. The difficulty keeps the manager's reduction after the
    // choice has closed, and the moves and the promo are tuned with it.
    EXPECT_EQ(Menu()->OpponentGuide(), 0);
    EXPECT_FLOAT_EQ(Menu()->Difficulty(), 2.0f - MinigamesDataManager::instance->ManagerDifficultyReduction());
}

TEST(TutorialPlay, ExitAtTheOpponentChoiceTakesTheLentManagerBackAndPaysTheFirstRewardOnce) {
    engine::MemoryPreferenceStore device;
    int moneyAfter = 0;
    {
        OfflineGame game;
        CreateWrestler(game);
        // The player owns one main-event manager already; it must survive the tutorial.
        Player().InventoryFor(Enums::InventoryPosition::MAIN_EVENT)->Manager(1);
        const int money0 = Player().money();
        const auto initial = LevelProgressionDataManager::instance->InitialReward();
        ReadUntil(game, "SelectOpponent");
        // One owned and one lent. The setter above has put the count at exactly 1, so any other
        // number here is a mistake in the loan.
        EXPECT_EQ(MainEventManagers(), 2) << "one lent for the practice match";
        ASSERT_TRUE(game->IsShown("Screens/Tutorial/TutorialExit/ExitButton"));
        ASSERT_TRUE(game->Click("Screens/Tutorial/TutorialExit/ExitButton"));
        game->Tick(0.5f);
        EXPECT_EQ(game->CurrentState(), "HOME_STATE");
        // The loan goes back and the reward is added, so the result is the one owned, plus the
        // reward's managers if the reward is meant for the main event. Without the return it would
        // be one higher.
        EXPECT_EQ(MainEventManagers(), 1 + (initial.inventoryPosition == Enums::InventoryPosition::MAIN_EVENT ? initial.manager : 0));
        EXPECT_EQ(Player().money(), money0 + initial.money);
        EXPECT_TRUE(Player().hasDoneTutorial);
        EXPECT_FALSE(game->IsShown("Screens/Tutorial/TutorialExit/ExitButton"));
        moneyAfter = Player().money();
        // Copied while the game still exists, without asking for a save here, so the second game
        // shows what leaving the tutorial stored by itself.
        device = game->preferences();
    }
    OfflineGame again(&device);
    EXPECT_EQ(again.Settle(), "HOME_STATE");
    EXPECT_EQ(Player().money(), moneyAfter) << "the saved career holds the reward once";
    EXPECT_EQ(MainEventManagers(), 1) << "what was saved holds no lent boost";
}

TEST(TutorialPlay, ARestartInTheMiddleStartsAgainButNeverPaysTheFirstRewardTwice) {
    engine::MemoryPreferenceStore device;
    int paid = 0;
    {
        OfflineGame game;
        CreateWrestler(game);
        PlayPracticeShow(game);
        RevealAndCollect(game);
        ASSERT_TRUE(Player().tutorialInitialRewardPaid);
        paid = Player().money();
        bool saved = false;
        // The contract and incident steps leave the store untouched, so a restart in the middle is
        // only meaningful after an explicit save. The callback must have reported success before
        // the store is copied.
        SaveManager::instance->SaveData([&saved](bool ok, const std::string&) { saved = ok; });
        game->Tick(0.5f);
        ASSERT_TRUE(saved);
        device = game->preferences();
    }
    OfflineGame again(&device);
    ASSERT_EQ(again.Settle(), "TUTORIAL_STATE") << "an unfinished tutorial starts again";
    EXPECT_EQ(Info().tutorialStep, Step::WELCOME);
    // The exit pays the first reward if it is still owed. The saved tutorialInitialRewardPaid is
    // what tells it that nothing is owed, although the step has gone back to WELCOME.
    ASSERT_TRUE(again->Click("Screens/Tutorial/TutorialExit/ExitButton"));
    EXPECT_EQ(Player().money(), paid) << "the exit owes nothing: the first reward was paid before the restart";
}

TEST(TutorialPlay, ALeftConversationGoesOnFromItsLineAndTheExitFromHomeLeavesNoGuide) {
    OfflineGame game;
    CreateWrestler(game);
    ASSERT_TRUE(game->Click(At("Message/Next")));
    // The line after one press, so it is not the first one. A conversation that began again on
    // return would show another text and fail the comparison.
    const std::string reading = game->TextOf(At("Message/Bubble/Text"));
    KStateManager::instance->SwitchState(KStateManager::states::HOME_STATE);
    game->Frame();
    Return(game, Step::WELCOME);
    EXPECT_EQ(game->TextOf(At("Message/Bubble/Text")), reading) << "the player reads on where they left";

    // Goes on from the line the conversation stands at; ReadUntil presses only as often as it
    // still needs to.
    PlayPracticeShow(game);
    RevealAndCollect(game);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    game->Tick(0.2f);
    EXPECT_TRUE(game->IsShown("Screens/Home/TutorialDim")) << "the contract step points at the world button";
    // The exit button belongs to the tutorial's screen but is drawn over home as well. Leaving
    // from there keeps the state at home, so the guide has to be taken away without a change of
    // screen.
    ASSERT_TRUE(game->Click("Screens/Tutorial/TutorialExit/ExitButton"));
    game->Tick(0.2f);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    EXPECT_FALSE(game->IsShown("Screens/Home/TutorialDim")) << "no guide once the tutorial is left";
}

// The exit button pressed in the tutorial's negotiation: the world screen forgets the talk it
// was waiting to come back to, and opens on its territories the next time.
TEST(TutorialPlay, AnExitFromTheNegotiationLeavesTheWorldNoTalkToComeBackTo) {
    const std::string world = "Screens/World/Panel", talk = world + "/Talk";
    OfflineGame game;
    CreateWrestler(game);
    PlayPracticeShow(game);
    RevealAndCollect(game);
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    // The same road as PlayTheContractStep without its checks. Each tap depends on the screen the
    // one before it opened, so the list has to keep its order.
    for (const std::string& tap : {std::string("Screens/Home/Panel/TabBar/WorldButton"), world + "/Territories/Promotions/Card0",
                                  world + "/Promotion/TalkButton", talk + "/Subjects/SendTapeButton",
                                  talk + "/Buttons/NextButton", talk + "/Subjects/Option0"}) {
        auto r = game->Click(tap);
        ASSERT_TRUE(r) << tap << ": " << r.message;
        game->Tick(0.2f);
    }
    for (int page = 1; page <= 3; ++page) {
        auto r = TapTierOverlay(game, "NextButton");
        ASSERT_TRUE(r) << "page " << page << ": " << r.message;
    }
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "NEGOTIATION_STATE");
    // Read after the talk has led to the negotiation and before the exit. The number must be the
    // same at the end, so neither the exit nor the return to the world may count the talk as done.
    const int talks = DailyChallengesDataManager::instance->ChallengeSpeakToPromoter().ChallengeProgress();

    ASSERT_TRUE(game->Click("Screens/Tutorial/TutorialExit/ExitButton"));
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    auto r = game->Click("Screens/Home/Panel/TabBar/WorldButton");
    ASSERT_TRUE(r) << r.message;
    game->Tick(0.2f);
    ASSERT_EQ(game->CurrentState(), "WORLD_STATE");
    // If the world still held the unfinished talk, it would open on the promoter's page. The three
    // checks tell the territories from the promotion page and the talk.
    EXPECT_TRUE(game->IsShown(world + "/Territories/Regions")) << "the world opens on its territories";
    EXPECT_FALSE(game->IsShown(world + "/Promotion"));
    EXPECT_FALSE(game->IsShown(talk));
    EXPECT_EQ(DailyChallengesDataManager::instance->ChallengeSpeakToPromoter().ChallengeProgress(), talks)
        << "a negotiation left by the exit is no talk with the promoter";
}

TEST(TutorialPlay, TheTierOverlayWalksItsThreePagesAndTheExitButtonTakesItAway) {
    OfflineGame game;
    CreateWrestler(game);
    engine::Scene& scene = *engine::Scene::current();
    auto make = [&](const char* name) { return scene.CreateObject(name, scene.root()); };
    engine::GameObject* question = make("Question");
    engine::GameObject* agree = make("Agree");
    engine::GameObject* deny = make("Deny");
    // A second overlay, put together by hand from bare objects, so its pages can be tested without
    // playing up to the promoter. The game around it is needed for the scene and for the real exit
    // button.
    auto* overlay = make("TierOverlay")->AddComponent<TutorialMenuPromoterInfoManager>();
    // The overlay component switches its own object on and off here, so activeSelf on this field
    // tells whether it is showing.
    overlay->overlay = overlay->gameObject();
    overlay->questionFrame = make("QuestionFrame");
    overlay->replicaFrame = make("ReplicaFrame");
    // Agree and deny get different places, so a frame drawn around the wrong one of them does not
    // cover the other and is noticed.
    agree->rect.anchoredPosition = {10, 20};
    deny->rect.anchoredPosition = {30, 40};
    int accepted = 0, cleared = 0;
    overlay->onTutorialStepsFinished.AddListener([&] { ++accepted; });
    overlay->onCleared.AddListener([&] { ++cleared; });

    // The shades darken what lies around the target. They must be filled in before the first
    // showing, since the lambda below reads each of them.
    for (std::size_t i = 0; i < overlay->shades.size(); ++i) overlay->shades[i] = make("Shade");
    // The frame lies around what it points at, and no shade darkens it.
    auto framed = [&](engine::GameObject* frame, engine::GameObject* target) {
        const ui::Rect f = ui::RectMath::WorldRect(frame), t = ui::RectMath::WorldRect(target);
        EXPECT_TRUE(f.x <= t.x && f.y <= t.y && f.xMax() >= t.xMax() && f.yMax() >= t.yMax()) << target->name();
        for (engine::GameObject* shade : overlay->shades) {
            // Shades may touch the target's edge. Only an overlap of more than half a unit in both
            // directions counts as covering it, which leaves room for rounding.
            const ui::Rect over = ui::Rect::Intersect(ui::RectMath::WorldRect(shade), t);
            EXPECT_FALSE(over.width > 0.5f && over.height > 0.5f) << target->name() << " lies under a shade";
        }
    };

    // Three pages: the question, the refusal, then the acceptance. The third Next closes the
    // overlay and raises onTutorialStepsFinished, which is how the talk learns that the tier is
    // accepted.
    overlay->ShowTutorialTierInfo(question, agree, deny, "Yes", "No", "Promoter", "A spot?");
    EXPECT_TRUE(overlay->questionFrame->activeSelf());
    framed(overlay->questionFrame, question);
    EXPECT_EQ(overlay->Target(), question);
    overlay->NextButton();
    EXPECT_FALSE(overlay->questionFrame->activeSelf());
    EXPECT_EQ(overlay->Target(), deny) << "the refusal comes first";
    framed(overlay->replicaFrame, deny);
    overlay->NextButton();
    EXPECT_EQ(overlay->Target(), agree) << "then the acceptance";
    framed(overlay->replicaFrame, agree);
    overlay->NextButton();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(overlay->overlay->activeSelf());

    // Shown again after it has finished, so the pages must start over from the question. One Next
    // brings it to a reply page, and the exit is pressed from there.
    overlay->ShowTutorialTierInfo(question, agree, deny, "Yes", "No", "Promoter", "A spot?");
    overlay->NextButton();
    ASSERT_TRUE(game->Click("Screens/Tutorial/TutorialExit/ExitButton"));
    // The counter has run since the first showing, so 1 also says that finishing normally did not
    // raise onCleared. Exactly one of the two events belongs to each way of ending.
    EXPECT_EQ(cleared, 1) << "the talk screen is told to leave its tutorial mode";
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FALSE(overlay->overlay->activeSelf());
    EXPECT_FALSE(overlay->replicaFrame->activeSelf());
    // A press that arrives after the overlay has been cleared must do nothing. The count stays at
    // the 1 from the first showing.
    overlay->NextButton();
    EXPECT_EQ(accepted, 1) << "nothing is accepted after the exit";
}

}  // namespace

// The conversation, the reward items and the practice hold, without the scene.
TEST(TutorialParts, AConversationShowsEachLineThenEndsAndStartsOverAndAMissingKeyIsEmpty) {
    // Next hands out a line and returns true, or returns false at the end and goes back to the
    // start. With a, b and c the calls give a, b, c, false, and then a again.
    TutorialConversation c{"k", {"a", "b", "c"}};
    std::string line;
    std::string seen;
    while (c.Next(line)) seen += line;
    EXPECT_EQ(seen, "abc");
    ASSERT_TRUE(c.Next(line));
    EXPECT_EQ(line, "a") << "read to its end, it starts from its first line";
    TutorialConversation missing{"none", {}};
    // An empty list is at its end from the beginning, so the first call already returns false, and
    // so does the second. A caller that reads until false is never held up by it.
    EXPECT_FALSE(missing.Next(line)) << "no lines: it passes straight on";
    EXPECT_FALSE(missing.Next(line));
}

TEST(TutorialParts, ABoostOfNoCardPositionHasNoPicture) {
    EXPECT_EQ(TutorialMenuManager::BoostSprite(2, Enums::InventoryPosition::NONE), "");
    EXPECT_EQ(TutorialMenuManager::BoostSprite(3, Enums::InventoryPosition::NONE), "");
    // A number outside the enum is treated like NONE instead of being used to look up a picture.
    // The last line is the counterpart: the same kind 2 with a real position does give one, so the
    // empty answers come from the position.
    EXPECT_EQ(TutorialMenuManager::BoostSprite(4, static_cast<Enums::InventoryPosition>(42)), "");
    EXPECT_EQ(TutorialMenuManager::BoostSprite(2, Enums::InventoryPosition::OPENER), "UI/icon_contract");
}

TEST(TutorialParts, APracticeHoldLeftAloneStaysWinnable) {
    SubmissionMoveGame hold;
    SubmissionMoveGame::Tuning t;
    // No waiting before the start, and a length far beyond the 300 seconds that 1000 ticks of 0.3
    // add up to, so the hold cannot end by its clock. The floor of 0 is where the ratio comes to
    // rest when nobody taps.
    t.readyTime = 0.0f, t.duration = 1e9f, t.ratioFloor = 0.0f;
    hold.Start(t);
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(hold.Tick(0.3f).has_value()) << "a practice hold never ends by itself";
    EXPECT_FLOAT_EQ(hold.Ratio(), 0.0f);
    std::optional<int> grade;
    // From a ratio of 0 the taps must still win within 100. An empty grade is not equal to 5, so a
    // hold that could no longer be won fails the comparison below as well.
    for (int i = 0; i < 100 && !grade; ++i) grade = hold.Tap();
    EXPECT_EQ(grade, 5);
}

TEST(TutorialParts, TheTuningFileSetsBothRewardsAndABadOneKeepsTheBuiltIns) {
    // Only one of the two rewards is in the text, so the other has to keep its built-in value.
    // Text that is no JSON at all leaves the built-in rewards in place, and the caller gets a
    // usable result either way.
    auto r = TutorialRewards::FromText(R"({"initialReward":{"money":7,"inventoryPosition":"MID_CARD"}})", "test");
    EXPECT_EQ(r.initial.money, 7);
    EXPECT_EQ(r.initial.inventoryPosition, Enums::InventoryPosition::MID_CARD);
    EXPECT_EQ(r.tutorial.money, TutorialRewards::BuiltInTutorial().money);
    auto bad = TutorialRewards::FromText("nope", "test");
    EXPECT_EQ(bad.initial.money, TutorialRewards::BuiltInInitial().money);
    EXPECT_GT(TutorialRewards::Load().initial.money, 0);
}
