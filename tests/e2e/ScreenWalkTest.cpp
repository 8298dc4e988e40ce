/*
 * Drives the whole game headlessly and checks what a player would meet, by tapping through it and
 * by reading the text it draws. The tapping tests build a harness, click objects by their scene
 * path, run a frame, and compare the current state and the panels shown. The text tests install
 * the window's fonts first, then let a checker read the draw list of the last frame. The long walk
 * shares one game between three languages, so each pass has to reset what the pass before it left
 * in the player, the schedule and the blackboards. Managers are reached through global instances,
 * which exist once a game is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>
#include <set>

#include "app/HarnessGame.h"
#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "shell/state/KStateManager.h"
#include "engine/FakeHttpClient.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/login/LoginManager.h"
#include "platform/headless/GameHarness.h"
#include "data/WrestlerDataManager.h"
#include "home/HomeHub.h"
#include "home/HomeManager.h"
#include "locker/LockerManager.h"
#include "locker/ShopManager.h"
#include "screens/Parts.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/settings/SettingsManager.h"
#include "show/MatchCommentaryManager.h"
#include "show/MatchManager.h"
#include "tests/e2e/DrawnTextChecks.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/Button.h"
#include "ui/TextMetrics.h"
#include "world/WorldManager.h"

namespace {

// The steps table is the whole route: each row is clicked, one frame is run, and the state is
// compared. Many rows stay in SHOW_STATE because the show changes panels inside one state; there
// the proof that a panel opened is that the next row's button can be clicked.
TEST(ScreenWalkTest, APlayerTapsFromTheStartUpScreenToAShowAndBackHome) {
    // Offline, a first run starts up on its own into the language screen.
    engine::FakeHttpClient http;
    http.FailWith("Could not resolve host");
    // Installed before the harness is built, so that the start-up already finds the failing
    // client.
    InternetConnectionManager::sharedHttpClient = &http;
    struct Reset {
        // Runs on an early return from a failed ASSERT too. Locals are destroyed in reverse order:
        // the game goes first, while its client is still installed, then this clears the global
        // pointer, and last the client itself goes. Moving the declarations would change that
        // order.
        ~Reset() { InternetConnectionManager::sharedHttpClient = nullptr; }
    } reset;
    platform::GameHarness game(HarnessGameBuilder());
    game.Frame();
    EXPECT_TRUE(game.IsShown("Screens/SplashScreen/Panel"));
    ASSERT_TRUE(game.RunUntil([&game] { return game.CurrentState() == "LANGUAGE_STATE"; }, 5.0f));
    game.Tick(1.2f);  // the splash has faded

    // One row of the route: the path to click and the state expected one frame later. An empty
    // button marks the row that books a show instead; its state is not compared.
    struct Step {
        const char* button;
        const char* state;
    };
    // The first reply to the promoter's order always accepts it; the road through the
    // negotiation is played in ShowNightTest.
    const Step steps[] = {
        {"Screens/Language/Panel/Confirm", "CHARACTER_CREATION_STATE"},
        {"Screens/CharacterCreation/Panel/Style/Next", "CHARACTER_CREATION_STATE"},
        {"Screens/CharacterCreation/Panel/NextButton", "TUTORIAL_STATE"},
        {"Screens/Tutorial/TutorialExit/ExitButton", "HOME_STATE"},
        {"", ""},  // a show is booked for today and the home screen entered again
        {"Screens/Home/Panel/Content/Main/Schedule/ShowButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Welcome/Options/MatchOption", "SHOW_STATE"},
        {"Screens/Show/Panel/Welcome/NextButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Opponents/Opponent0", "SHOW_STATE"},
        {"Screens/Show/Panel/Opponents/Opponent0/Manager/NextButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Order/NextButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Order/Reply0", "SHOW_STATE"},
        {"Screens/Show/Panel/Card/Buttons/GoButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Hype/NextButton", "MATCH_STATE"},
    };
    for (const Step& s : steps) {
        if (!*s.button) {
            ASSERT_NE(PromotionDataManager::instance, nullptr);
            auto booked = PromotionDataManager::instance->GetPromotionWithName("Brickworks Grappling Federation");
            ASSERT_NE(booked, nullptr);
            // Today's slot is found by the current week and then the weekday. The booking must
            // come before the switch below, so that the home screen is entered with a show on its
            // schedule and the next row has a ShowButton to tap.
            PlayerDataManager::instance->playerData->scheduleData.schedule[DateManager::instance->GetWeek()]
                .weekdays[static_cast<size_t>(DateManager::instance->GetWeekday())]
                .AddSlot(booked);
            KStateManager::instance->SwitchState(KStateManager::states::HOME_STATE);
            game.Frame();
            continue;
        }
        // The state is tested before the click, so this runs for the two rows that begin in
        // character creation, Style/Next and NextButton, and not for the language Confirm that
        // leads there. The second run types the same names again.
        if (game.CurrentState() == "CHARACTER_CREATION_STATE") {
            // The wrestler's two names, typed before Next shows.
            ASSERT_TRUE(game.Type("Screens/CharacterCreation/Panel/NameField", "Kade Marrow"));
            ASSERT_TRUE(game.Type("Screens/CharacterCreation/Panel/FinisherField", "Skyfall"));
        }
        auto r = game.Click(s.button);
        // Stops the test, since every later row needs this tap to have worked. A wrong state below
        // is recorded without stopping.
        ASSERT_TRUE(r) << r.message;
        game.Frame();
        EXPECT_EQ(game.CurrentState(), s.state) << s.button;
    }
    // The match opens (it is played to its end in ShowNightGamesTest); what was left behind is
    // hidden, and a player cannot tap it.
    EXPECT_TRUE(game.IsShown("Screens/Match/Panel"));
    EXPECT_FALSE(game.IsShown("Screens/Show/Panel"));
    // The same path was clicked successfully by the last row, so a refusal here comes from the
    // show screen being hidden, not from a wrong path.
    EXPECT_FALSE(game.Click("Screens/Show/Panel/Hype/NextButton"));
}

// Starts directly in the login state, so the start-up is not walked and no HTTP client is faked:
// the offline notice is raised by calling the manager. The state must stay LOGIN_STATE while the
// Offline panel appears.
TEST(ScreenWalkTest, TheLoginScreenCanBeReEnteredForItsOfflineNotice) {
    GameConfig config;
    config.startState = KStateManager::states::LOGIN_STATE;
    platform::GameHarness game(HarnessGameBuilder(config));
    game.Frame();
    ASSERT_NE(LoginManager::instance, nullptr);
    LoginManager::instance->GameIsOffline(1);
    game.Frame();
    EXPECT_EQ(game.CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game.IsShown("Screens/Login/Panel/Offline"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The text walk: every screen and its panels in English, German and Russian, read from the draw
// list with the window's own fonts (a raw key, a missing glyph, a word broken over two lines, a
// line out of its box).


namespace {

using S = KStateManager::states;

// The window's fonts measure every label while a walk runs (the fallback's otherwise).
struct WindowFonts {
    WindowFonts() { platform::InstallTextMeasurer(); }
    // The measurer is global, so it is taken back even when a test returns early; otherwise later
    // tests in the same process would measure with the window's fonts.
    ~WindowFonts() { ui::SetTextMeasurer(nullptr); }
};

// Collects faults instead of failing at once, so one run reports them for all the screens it
// reads. The caller brings the game to a screen, calls Look, and turns the faults into test
// failures at the end.
class TextWalk {
public:
    // Keeps a reference, so the game must outlive the walk.
    explicit TextWalk(ShellScreensGame& game) : _game(game) {}
    // Look passes this to the checker and puts it in file names and reports. Setting it does not
    // change the game's language; the caller must change both together.
    Enums::Lang lang = Enums::Lang::English;
    // Reads the frame now on the screen; `where` names it in the report.
    void Look(const std::string& where, float settle = 0.6f) {
        // Lets the game run before the frame is read, so that opening animations can end. Callers
        // pass a longer time for slow screens and a shorter one to catch something that soon
        // disappears.
        _game->Tick(settle);
        ++looks;
        // TOLVARO_SHOTS=dir: every frame the walk reads, to be looked at.
        if (const char* dir = std::getenv("TOLVARO_SHOTS")) {
            std::string file = std::string(dir) + "/walk-" + std::string(EnumName(lang)) + "-" + where + ".png";
            // Spaces become dashes in the file name but not in the directory: with "/my shots",
            // nine characters long, the replacement starts at index 10, just after the slash. A
            // look named "home level" ends in "-home-level.png".
            std::replace(file.begin() + static_cast<std::ptrdiff_t>(std::string(dir).size()) + 1, file.end(), ' ', '-');
            _game->Screenshot(file);
        }
        // The fault is remembered without its place, and the place is added afterwards. A fault
        // seen on several screens is therefore reported once, with the first look that met it.
        for (const std::string& f : checker.Faults(_game->lastDrawList(), lang))
            if (_seen.insert(f).second) faults.push_back(f + "  [" + where + "]");
        // The captions of one tab bar are drawn at one size (a long word never stands shrunk
        // beside its neighbours).
        std::map<const engine::GameObject*, std::set<int>> tabSizes;
        for (const ui::DrawCommand& cmd : _game->lastDrawList().commands) {
            // A tab's caption sits two levels below its bar: the text's parent is the button and
            // the button's parent is the bar. A missing link gives null, and the command is
            // skipped below.
            const engine::GameObject* button = cmd.source ? cmd.source->parent() : nullptr;
            const engine::GameObject* bar = button ? button->parent() : nullptr;
            if (cmd.kind != ui::DrawCommand::Kind::Text || !bar || bar->name() != "TabBar" || cmd.lines.empty() ||
                cmd.lines[0].runs.empty())
                continue;
            // Sizes are rounded to whole units, so 23.6 and 24.4 both count as 24 and are no
            // fault. The first run of the first line stands for the whole caption, and sizes are
            // grouped by bar, so two bars may differ.
            tabSizes[bar].insert(static_cast<int>(std::lround(cmd.lines[0].runs[0].size)));
        }
        for (const auto& [bar, sizes] : tabSizes) {
            const std::string f = std::string(EnumName(lang)) + " tab captions of " + std::to_string(sizes.size()) +
                                  " sizes at " + drawn_text::PathOf(bar);
            // The size test comes first, so a bar with even captions is not entered in the seen
            // set.
            if (sizes.size() > 1 && _seen.insert(f).second) faults.push_back(f + "  [" + where + "]");
        }
    }
    drawn_text::Checker checker;
    std::vector<std::string> faults;
    // Counts the frames read, so a test can prove that the walk was not cut short.
    int looks = 0;

private:
    ShellScreensGame& _game;
    std::set<std::string> _seen;
};

template <class T>
T* On(ShellScreensGame& game, const char* screen) {
    // On<LockerManager>(game, "Locker") searches from Screens/Locker downwards. The result is null
    // when there is no object at that path or no such component under it.
    engine::GameObject* root = game->scene().Find(std::string("Screens/") + screen);
    return root ? root->GetComponentInChildren<T>(true) : nullptr;
}

TEST(ScreenWalkTest, EveryScreenAndPanelReadsWholeInEnglishGermanAndRussian) {
    WindowFonts fonts;
    ShellScreensGame game;
    game.Start(S::SETTINGS_STATE, false);
    game->Tick(0.2f);
    // The wrestlers and promotions must be loaded before the first promotion and its roster are
    // used below.
    ASSERT_TRUE(WrestlerDataManager::instance->LoadWrestlersInfo());
    ASSERT_TRUE(PromotionDataManager::instance->LoadPromotionsInfo());
    // This one promotion serves all three passes: it is booked for the show and named in the promo
    // and match blackboards. It is unlocked and under contract from the start.
    auto promotion = PromotionDataManager::instance->AllPromotionData().front();
    promotion->isUnlocked = true;
    promotion->hasContract = true;
    promotion->contractPosition = Enums::Position::OPENER;
    promotion->_contractDates = 5;
    promotion->_contractDatesLeft = 3;
    // A raw pointer taken once and used in every pass, so the manager must keep the same player
    // data object for the whole test.
    PlayerData* player = PlayerDataManager::instance->playerData.get();
    ASSERT_NE(player, nullptr);
    player->playerName = "Rita Vane";
    player->wrestlingStyle = Enums::WrestlingStyle::ALLROUNDER;
    player->money(100);
    player->miles(50);

    TextWalk walk(game);
    ASSERT_TRUE(walk.checker.fontsAvailable()) << "the walk reads the window's fonts";
    for (Enums::Lang lang : {Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian}) {
        walk.lang = lang;
        player->playerLanguage = lang;
        LanguageDataManager::instance->SetLanguage(lang);
        // Raised last, when the walk, the player and the language manager all hold the new
        // language, so that whatever listens reads the new one.
        LanguageCtrl::RaiseLangSelect();
        // Only asks for the switch; the time that Look runs before reading gives the new screen
        // its frames.
        auto go = [&](S state, const std::string& name) {
            KStateManager::instance->SwitchState(state);
            walk.Look(name);
        };

        // Home and its sub-screens, the boards, the day's end under its overlay.
        go(S::HOME_STATE, "home");
        // The hints depend on the player's progress, so they are read and closed if they are up
        // and passed over if not.
        if (game->IsShown("Screens/Home/LevelUpHints")) {
            walk.Look("home level-up hints");
            (void)game->Click("Screens/Home/LevelUpHints/Dialog/NextButton");
        }
        HomeHub* hub = On<HomeManager>(game, "Home")->hub;
        ASSERT_NE(hub, nullptr);
        // Sub-screens are opened through the hub's own methods rather than by taps, with a return
        // to the main screen after each, so that every one opens from the same place.
        hub->GoToLevelScreen();
        walk.Look("home level");
        hub->GoToMainScreen();
        hub->GoToChallengesScreen();
        walk.Look("home challenges");
        hub->GoToMainScreen();
        hub->GoToCompetitionScreen();
        walk.Look("home weekly board", 1.5f);
        hub->GoToMainScreen();
        hub->GoToMultiplayScreen();
        walk.Look("home one-on-one board", 1.5f);
        hub->GoToMainScreen();
        hub->GoToExitScreen();
        walk.Look("home quit question");
        hub->GoToMainScreen();
        if (hub->HasOpenIncident()) {
            hub->GoToIncidentScreen();
            walk.Look("home incident");
            hub->GoToMainScreen();
        }
        hub->NextDay();
        // Read early, at 0.45, while the overlay still covers the screen; the longer tick after it
        // lets the change of day finish before the next switch.
        walk.Look("next-day overlay", 0.45f);
        game->Tick(2.0f);

        // The locker's pages and wardrobe.
        go(S::LOCKER_STATE, "locker");
        auto* locker = On<LockerManager>(game, "Locker");
        for (int page = 1; page < 3; ++page) {
            locker->SelectSubmenu(page);
            walk.Look("locker page " + std::to_string(page));
        }
        locker->SelectSubmenu(0);
        locker->OpenClothingMenu();
        walk.Look("locker wardrobe");
        locker->BackButton();

        // The world's pages, a promotion's page, its roster and the talk with its promoter.
        go(S::WORLD_STATE, "world");
        auto* world = On<WorldManager>(game, "World");
        for (int page = 1; page < 3; ++page) {
            world->SelectSubmenu(page);
            walk.Look("world page " + std::to_string(page));
        }
        world->SelectSubmenu(0);
        walk.Look("world territories");
        // Tapped rather than opened by a call, so an unreachable card is found as well. That
        // failure is recorded and the walk goes on.
        if (game->Click("Screens/World/Panel/Territories/Promotions/Card0")) {
            walk.Look("world promotion");
            if (game->Click("Screens/World/Panel/Promotion/TalkButton")) walk.Look("world talk to the promoter", 1.5f);
        } else {
            ADD_FAILURE() << "the first promotion's card cannot be tapped";
        }

        // The booked show, from home to the hype before the match (the last language's night,
        // left at its hype, is forgotten).
        game->Tick(2.0f);
        player->eventsDoneToday.clear();
        // Week and weekday are asked for again here because the day was moved on earlier in this
        // pass.
        player->scheduleData.schedule[DateManager::instance->GetWeek()]
            .weekdays[static_cast<size_t>(DateManager::instance->GetWeekday())]
            .AddSlot(promotion);
        player->miles(50);
        go(S::HOME_STATE, "home with a show");
        if (game->IsShown("Screens/Home/LevelUpHints")) (void)game->Click("Screens/Home/LevelUpHints/Dialog/NextButton");
        game->Frame();
        // Waits up to 3.0 for the button, then clicks. The wait's result is ignored because the
        // click reports the failure with its path. The frame is read even after a failed tap, so
        // one missing button does not hide the text faults further on.
        auto tap = [&](const std::string& path, const std::string& name) {
            game->RunUntil([&] { return game->IsShown(path); }, 3.0f);
            auto r = game->Click(path);
            EXPECT_TRUE(r) << path << ": " << r.message;
            walk.Look(name, 1.0f);
        };
        const std::string show = "Screens/Show/Panel/";
        tap("Screens/Home/Panel/Content/Main/Schedule/ShowButton", "show welcome");
        tap(show + "Welcome/Options/MatchOption", "show welcome match picked");
        tap(show + "Welcome/NextButton", "show opponents");
        tap(show + "Opponents/Opponent0", "show opponent picked");
        tap(show + "Opponents/Opponent0/Manager/NextButton", "show next");
        // The order panel does not have to open. Without it the show goes on to the card, and the
        // tap below waits for its button.
        if (game->IsShown(show + "Order")) {
            tap(show + "Order/NextButton", "show order replies");
            tap(show + "Order/Reply0", "show card");
        }
        tap(show + "Card/Buttons/GoButton", "show hype");

        // The promo and the angle as their screens open.
        PromoInfo& promo = ScreenBlackboards::instance->promoInfo;
        // The blackboard is filled before the switch, so that the promo screen finds its promotion
        // and opponent when it is entered.
        promo.promotion = promotion;
        promo.opponent = promotion->PromotionRosterWithoutChampions().front();
        go(S::PROMO_STATE, "promo");
        walk.Look("promo under way", 3.0f);
        go(S::ANGLE_STATE, "angle");
        walk.Look("angle under way", 3.0f);

        // The shop's three tabs.
        go(S::SHOP_STATE, "shop");
        auto* shop = On<ShopManager>(game, "Shop");
        shop->WardrobeButton();
        walk.Look("shop wardrobe");
        shop->ExtrasButton();
        walk.Look("shop extras");
        shop->BoostsButton();
        walk.Look("shop boosts");
        // The purchase question of the first offer a player can tap.
        for (ui::Button* buy : game->scene().Find("Screens/Shop")->GetComponentsInChildren<ui::Button>(false)) {
            const std::string path = drawn_text::PathOf(buy->gameObject());
            // The order of the tests matters: the name is compared first, so no other button of
            // the shop is clicked by the search. A Buy button that refuses the tap is passed over,
            // and the first that accepts ends the loop.
            if (buy->gameObject()->name() != "Buy" || !game->Click(path)) continue;
            game->Frame();
            walk.Look("shop purchase question");
            // Answers no, so the question is closed before the next screen is read.
            shop->Confirmation(false);
            break;
        }

        // The settings and their panels.
        go(S::SETTINGS_STATE, "settings");
        auto* settings = On<SettingsManager>(game, "Settings");
        settings->CreditsButtom();
        walk.Look("settings credits");
        settings->BackButton();
        settings->ResetSaveButton();
        walk.Look("settings reset question");
        settings->BackButton();

        // These five are read once each, as they open, with no panels of their own visited.
        for (auto [state, name] : std::initializer_list<std::pair<S, const char*>>{
                 {S::MULTIPLAY_STATE, "one-on-one"}, {S::TUTORIAL_STATE, "tutorial"}, {S::LANGUAGE_STATE, "language"},
                 {S::LOGIN_STATE, "login"}, {S::CHARACTER_CREATION_STATE, "character creation"}})
            go(state, name);

        // A match's result panels.
        MatchInfo& info = ScreenBlackboards::instance->matchInfo;
        // As for the promo, the match's promotion, opponent and outcome must be on the blackboard
        // before MATCH_STATE is entered.
        info.promotion = promotion;
        info.opponent = promotion->PromotionRosterWithoutChampions().front();
        info.reward = 40;
        info.isGoingToWin = true;
        go(S::MATCH_STATE, "match");
        auto* match = On<MatchManager>(game, "Match");
        // The match is not played: its commentary is stopped and its end is announced by hand,
        // which brings up the result panels.
        match->commentary->Deactivate();
        match->commentary->matchOver.Invoke(2.5f);
        walk.Look("match rating");
        std::set<std::string> panelsSeen;
        // Follows the panels in whatever order the game shows them. The loop ends when the match
        // state is left or when no panel appears in time; 30 steps is the limit should the panels
        // ever go round in a circle.
        for (int step = 0; step < 30 && game->CurrentState() == "MATCH_STATE"; ++step) {
            std::string next;
            game->RunUntil(
                [&] {
                    // The first name in this list whose NextButton is shown wins, and its path is
                    // handed out through next, which stays empty on a timeout.
                    for (const char* panel : {"RatingScreen", "FeedbackScreen", "StatsScreen", "LevelUpScreen", "UnlockScreen",
                                              "PerksScreen", "PromoterFeedbackScreen"}) {
                        const std::string path = std::string("Screens/Match/") + panel + "/Dialog/NextButton";
                        if (game->IsShown(path)) {
                            next = path;
                            return true;
                        }
                    }
                    return false;
                },
                3.0f);
            if (next.empty()) break;
            // Cuts the panel's name out of the path. "Screens/Match/" is 14 characters, so for
            // StatsScreen the next slash is at 25 and the 11 characters between them are taken.
            // The step number keeps the names of repeated panels apart.
            walk.Look("match " + next.substr(14, next.find('/', 14) - 14) + " " + std::to_string(step), 1.5f);
            panelsSeen.insert(next);
            if (next.find("StatsScreen") != std::string::npos) {
                // A level gained on the way: its panel, the promotions it opens and its perks follow.
                player->hasLeveledUp = true;
                player->level = 4;
                player->levelUpQuantity = 1;
            }
            (void)game->Click(next);
            game->Frame();
        }
        // Paths are kept in a set, so a panel met twice counts once. Seven panels are possible,
        // but some depend on how the match and the level turned out, so four are required.
        EXPECT_GE(panelsSeen.size(), 4u) << "the rating, feedback, stats and level-up panels";
        // The perks of a level, counted as the language counts them, with their card position.
        go(S::MATCH_STATE, "match again");
        // The panel is opened directly with made-up perks. The counts 1, 2 and 5 take the three
        // different Russian plural forms, while English and German need only one and many.
        match->results.rewards.perks.Open(match->results.panels,
                                  {{1, "manager", "UI/icon_manager", "opener"},
                                   {2, "referee", "UI/icon_referee", "low_card"},
                                   {5, "contract", "UI/icon_contract", "mid_card"}},
                                  [] {});
        std::vector<std::string> perks;
        for (int i = 0; i < 3; ++i) {
            walk.Look("match perk " + std::to_string(i));
            // The texts are copied before Next replaces them. The entry {2, "referee", ...,
            // "low_card"} must read "+2 referees / Lower card" in English.
            perks.push_back(match->results.rewards.perks.quantity->text + " / " + match->results.rewards.perks.position->text);
            match->results.rewards.perks.Next();
        }
        const std::vector<std::string> counted =
            lang == Enums::Lang::English   ? std::vector<std::string>{"+1 manager / Opener", "+2 referees / Lower card", "+5 contracts / Mid card"}
            : lang == Enums::Lang::Deutsch ? std::vector<std::string>{"+1 Manager / Opener", "+2 Ringrichter / Undercard", "+5 Verträge / Midcard"}
                                           : std::vector<std::string>{"+1 менеджер / Открытие", "+2 рефери / Нижний кард", "+5 контрактов / Средний кард"};
        EXPECT_EQ(perks, counted);
        // Cleared so that the next language's pass does not begin with a level gain pending; its
        // own stats panel sets it again.
        player->hasLeveledUp = false;
        KStateManager::instance->SwitchState(S::SETTINGS_STATE);
        game->Frame();
    }
    // The language is global, so English is put back for the tests that follow.
    LanguageDataManager::instance->SetLanguage(Enums::Lang::English);
    LanguageCtrl::RaiseLangSelect();
    // More than 25 looks a language on average, so a walk that skipped much of its route cannot
    // pass merely by finding no faults.
    EXPECT_GT(walk.looks, 3 * 25);
    for (const std::string& f : walk.faults) ADD_FAILURE() << f;
}

// A raw key, a tab in a name and a word broken over lines are caught; mended, they are not.
TEST(ScreenWalkTest, TheTextWalkCatchesARawKeyAGlyphlessTabAndABrokenWord) {
    WindowFonts fonts;
    ShellScreensGame game;
    game.Start(S::SETTINGS_STATE, true);
    // Placed under the settings panel, so that the four texts have paths starting with
    // Screens/Settings/Fixture/, which faultsAt searches for.
    engine::GameObject* fixture = game->scene().CreateObject("Fixture", game->scene().Find("Screens/Settings"));
    screens::FillParent(fixture);
    // Anchors and pivot are all at the top left corner and y is negated, so x and y count
    // rightwards and downwards from it: y = 200 becomes an anchored position of -200.
    auto box = [&](const char* name, float x, float y, float w, float h, std::string text) {
        engine::GameObject* go = game->scene().CreateObject(name, fixture);
        go->rect.anchorMin = go->rect.anchorMax = {0.0f, 1.0f};
        go->rect.pivot = {0.0f, 1.0f};
        go->rect.anchoredPosition = {x, -y};
        go->rect.sizeDelta = {w, h};
        ui::Text* t = go->AddComponent<ui::Text>();
        t->fontSize = 60.0f;
        t->SetText(std::move(text));
        return t;
    };
    ui::Text* style = box("Style", 40, 200, 700, 90, "ALLROUNDER");
    ui::Text* winner = box("Winner", 40, 320, 700, 90, "\t--");
    // At font size 60 a width of 90 is too narrow for "Next", so the word itself breaks. The
    // height of 400 leaves room for the lines, which keeps this to one kind of fault.
    ui::Text* caption = box("Caption", 40, 440, 90, 400, "Next day");
    ui::Text* wide = box("Wide", 40, 900, 200, 90, "A line far wider than its box");
    // Without wrapping the line runs on past its 200 wide box instead of breaking.
    wide->wordWrap = false;
    auto faultsAt = [&](const std::string& path) {
        std::vector<std::string> at;
        // A new checker for each call, so nothing is carried over between the faulty and the
        // mended frames. The path is matched as a prefix, which works because none of the four
        // names begins with another.
        for (const std::string& f : drawn_text::Checker().Faults(game->lastDrawList(), Enums::Lang::English))
            if (f.find(" at Screens/Settings/Fixture/" + path) != std::string::npos) at.push_back(f);
        return at;
    };
    game->Frame();
    struct Case {
        const char* path;
        const char* kind;
    };
    for (const Case& c : {Case{"Style", "raw key"}, Case{"Winner", "missing glyph: \"\t--\""},
                          Case{"Caption", "word broken over lines"}, Case{"Wide", "text outside its box"}}) {
        const std::vector<std::string> found = faultsAt(c.path);
        // Exactly one fault each: the intended kind is found and no second kind is reported for
        // the same text. It also guards the access to found[0].
        ASSERT_EQ(found.size(), 1u) << c.path;
        EXPECT_NE(found[0].find(c.kind), std::string::npos) << found[0];
    }
    // A key's shape is caught even where no document has the key.
    style->SetText("style_allrounder_title");
    game->Frame();
    ASSERT_EQ(faultsAt("Style").size(), 1u);

    // Mended: the text, the empty name's mark, a box wide enough, a line that wraps.
    style->SetText("All-rounder");
    winner->SetText("--");
    caption->gameObject()->rect.sizeDelta = {600.0f, 200.0f};
    wide->wordWrap = true;
    // The box grows with the wrapping, to 900 by 200, so that the wrapped text has room in both
    // directions.
    wide->gameObject()->rect.sizeDelta = {900.0f, 200.0f};
    game->Frame();
    for (const char* path : {"Style", "Winner", "Caption", "Wide"}) {
        const std::vector<std::string> found = faultsAt(path);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(found.empty()) << found.front();
    }
}

}  // namespace
