// The home screen played through taps in the headless game: a day of two booked shows, the
// boards and the board reward, and an incident day. With TOLVARO_HOME_SHOTS set to a folder the
// screens are also written there as pictures.
#include <gtest/gtest.h>

#include "ui/Image.h"

#include <cstdlib>
#include <string>

#include "HomeRig.h"
#include "data/DayResetManager.h"
#include "data/IncidentDataManager.h"
#include "data/LevelProgressionDataManager.h"
#include "shell/language/LanguageCtrl.h"

namespace {

constexpr const char* Main = "Screens/Home/Panel/Content/Main";

void Shot(HomeRig& rig, const std::string& name) {
    const char* dir = std::getenv("TOLVARO_HOME_SHOTS");
    if (!dir || !*dir) return;
    rig.Frame();
    EXPECT_TRUE(rig.harness->Screenshot(std::string(dir) + "/" + name + ".png"));
}

void Tap(HomeRig& rig, const std::string& path) {
    auto r = rig.harness->Click(path);
    ASSERT_TRUE(r) << r.message;
    rig.Frame();
}

// Entering home at level 7 offers the level-6 hint once: read it and go on.
void DismissHints(HomeRig& rig) {
    const std::string next = "Screens/Home/LevelUpHints/Dialog/NextButton";
    if (rig.harness->IsShown("Screens/Home/LevelUpHints")) {
        auto r = rig.harness->Click(next);
        ASSERT_TRUE(r) << r.message;
        rig.Frame();
    }
    EXPECT_FALSE(rig.harness->IsShown("Screens/Home/LevelUpHints"));
}

void UseLanguage(Enums::Lang lang) {
    LanguageDataManager::instance->SetLanguage(lang);
    LanguageCtrl::RaiseLangSelect();
}

class HomeScreenPlayTest : public ::testing::TestWithParam<Enums::Lang> {
protected:
    void SetUp() override {
        rig.Start();
        UseLanguage(GetParam());
        PlayerData& p = rig.player();
        p.playerName = "Vic Ironside";
        LevelProgressionDataManager::instance->_overRequiredToLevelUp = {0,    500,  1200, 2000, 3000, 4200,
                                                                          5600, 7200, 9000, 11000, 13500};
        p.level = 7;
        p.AvaliateNextLevelOver();
        PromotionDataManager::instance->CheckIfUnlockedNewPromotion();  // a career at level 7 has opened its promotions
        p.SetOver(4900);  // half way from level 7 to level 8
        p._promotersApproval = 4200;
        p._fansApproval = 12500;
        p._wrestlersApproval = 800;
        p.money(850);
        p.miles(60);
        for (auto* c : rig.dailies().All()) c->challengeQuantity = 2;
        rig.dailies()._challengeRespondIncident.challengeQuantity = 1;
    }
    std::string Lang() const { return std::string(EnumName(GetParam())); }
    HomeRig rig;
};

TEST_P(HomeScreenPlayTest, ADayOfTwoShowsOnePlayedOneSkippedThenTheNextDay) {
    // Two promotions of the game's catalogue, with their drawn logos.
    const auto& all = PromotionDataManager::instance->AllPromotionData();
    auto harbor = rig.BookToday(all.size() > 0 ? all[0]->promotionName : "Harbor", 40, 60);
    auto granite = rig.BookToday(all.size() > 1 ? all[1]->promotionName : "Granite", 90, 25);
    harbor->eventLocation = "Port Ellery";
    rig.GoHome();
    rig.hub->KOnEnable();
    rig.Tick(0.2f);
    Shot(rig, "home-hint-" + Lang());
    DismissHints(rig);
    Shot(rig, "home-main-" + Lang());

    // The first show: the miles are paid and the show screens take over.
    Tap(rig, std::string(Main) + "/Schedule/ShowButton");
    EXPECT_EQ(rig.harness->CurrentState(), "SHOW_STATE");
    EXPECT_EQ(rig.player().miles(), 20);
    rig.player().eventsDoneToday.push_back(harbor);  // the show screens count it when it ends
    rig.GoHome();
    rig.Tick(0.1f);

    // The second one is too far: no, then skip it.
    Tap(rig, std::string(Main) + "/Schedule/ShowButton");
    ASSERT_TRUE(rig.harness->IsShown("Screens/Home/NotEnoughMiles"));
    Shot(rig, "home-miles-" + Lang());
    Tap(rig, "Screens/Home/NotEnoughMiles/Dialog/NoButton");
    ASSERT_TRUE(rig.harness->IsShown("Screens/Home/NoShow"));
    Tap(rig, "Screens/Home/NoShow/Dialog/YesButton");
    EXPECT_EQ(granite->PromoterHappiness(), 12);
    EXPECT_EQ(rig.player().PromotersApproval(), 4190);
    EXPECT_EQ(rig.player().eventsDoneToday.size(), 2u);

    // Next day: the feud check sees both shows of the day, the fade runs, the saves follow.
    size_t seen = 0;
    rig.main->checkFeudsNoShow = [&] { seen = rig.player().eventsDoneToday.size(); };
    const int day = rig.date().GetTotalDays();
    Tap(rig, std::string(Main) + "/Schedule/ShowButton");
    EXPECT_EQ(seen, 2u);
    EXPECT_EQ(rig.date().GetTotalDays(), day + 1);
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.transition->alpha() > 0.9f; }, 3.0f));
    EXPECT_TRUE(rig.harness->IsShown("Screens/Home/NextDayHolder/NextDay"));
    ASSERT_TRUE(rig.harness->RunUntil([&] { return !rig.transition->inProcess(); }, 10.0f));
    EXPECT_FALSE(rig.harness->IsShown("Screens/Home/NextDayHolder/NextDay"));
    EXPECT_TRUE(rig.player().eventsDoneToday.empty());

    // The daily reset of the wall clock opens every challenge again.
    rig.dailies()._challengeWinMatch.ChallengeProgress(2);
    rig.main->UpdateChallenges();
    ASSERT_EQ(rig.main->_challengesProgress, 1);
    DayResetManager::instance->SetClock(nullptr);
    DayResetManager::instance->_previousDate = DayResetManager::instance->Now() - engine::TimeSpan::FromHours(25);
    DayResetManager::instance->SetActive(true);
    rig.Tick(0.2f);
    EXPECT_EQ(rig.dailies()._challengeWinMatch.ChallengeProgress(), 0);
    EXPECT_EQ(rig.main->_challengesProgress, 0);

    Tap(rig, std::string(Main) + "/Challenges/ChallengesButton");
    Shot(rig, "home-challenges-" + Lang());
    rig.harness->Key(ui::Key::Escape);
    EXPECT_TRUE(rig.hub->_inMain);
    Tap(rig, std::string(Main) + "/Header/Text/LevelButton");
    Shot(rig, "home-level-" + Lang());
    Tap(rig, "Screens/Home/Panel/TabBar/SettingsButton");
    EXPECT_TRUE(rig.hub->_inMain) << "the last tab is Back off the main screen";
}

TEST_P(HomeScreenPlayTest, TheBoardsAndTheRewardOfAClosedWeek) {
    PlayerData& p = rig.player();
    const char* names[] = {"Mara Quill", "Rex Hollow", "Dax Brenner", "Ola Strand", "Kip Torres", "Bo Hadley",
                           "Ivo Petrak", "June Ash",   "Lars Mott",   "Nia Rook",   "Tess Vane",  "Ugo Marr",
                           "Zed Kroll",  "Ada Finch",  "Cy Dorn",     "Eli Gant",   "Fay Lorne",  "Gus Pratt"};
    float score = 4800.0f;
    for (const char* n : names) {
        p._leaderboard.push_back({std::string("uid-") + n, n, 1, score});
        p._multiplayboard.push_back({std::string("uid-") + n, n, 1, score / 2});
        score -= 210.0f;
    }
    p._lastLeaderboardWinnerName = "Mara Quill";
    p._lastMultiplayWinnerName = "<color=red>Rex</color>";
    rig.GoHome();
    rig.hub->KOnEnable();
    rig.Tick(0.1f);
    DismissHints(rig);
    Tap(rig, std::string(Main) + "/RankBoxes/CompetitionBox");
    ASSERT_TRUE(rig.harness->IsShown("Screens/Home/Panel/Content/Competition"));
    Shot(rig, "home-competition-" + Lang());
    // The rules show this month's gear (and last month's) with its mark.
    Tap(rig, "Screens/Home/Panel/Content/Competition/Tabs/RulesTab");
    const std::string gear = "Screens/Home/Panel/Content/Competition/Rules/Gear/GearLine0";
    EXPECT_TRUE(rig.harness->IsShown(gear));
    engine::GameObject* mark = rig.harness->scene().Find(gear + "/Mark");
    ASSERT_TRUE(mark && mark->GetComponent<ui::Image>());
    EXPECT_TRUE(mark->GetComponent<ui::Image>()->sprite) << "the month's gear has its picture";
    EXPECT_NE(rig.harness->TextOf(gear + "/Title"), "");
    Shot(rig, "home-competition-rules-" + Lang());
    Tap(rig, "Screens/Home/Panel/Content/Competition/Tabs/PrizesTab");
    Shot(rig, "home-competition-prizes-" + Lang());
    Tap(rig, "Screens/Home/Panel/Content/Competition/Bottom/BackButton");
    ASSERT_TRUE(rig.hub->_inMain);
    rig.Tick(0.1f);
    Tap(rig, std::string(Main) + "/RankBoxes/MultiplayBox");
    Shot(rig, "home-multiplay-" + Lang());
    // Offline: the board says why it is empty, and Fight now says a duel needs a connection.
    EXPECT_TRUE(rig.harness->IsShown("Screens/Home/Panel/Content/Multiplay/Offline"));
    Tap(rig, "Screens/Home/Panel/Content/Multiplay/Bottom/Go1on1Button");
    EXPECT_EQ(rig.harness->CurrentState(), "HOME_STATE");
    rig.Tick(0.1f);
    EXPECT_EQ(rig.harness->TextOf("Screens/Home/Panel/Content/Multiplay/Offline"),
              LanguageDataManager::instance->GetMultiplayStr("fight_offline_text"));
    Shot(rig, "home-multiplay-offline-" + Lang());
    ConnectionState::SetConnected(true);
    rig.Tick(0.1f);
    EXPECT_FALSE(rig.harness->IsShown("Screens/Home/Panel/Content/Multiplay/Offline"));
    Tap(rig, "Screens/Home/Panel/Content/Multiplay/Bottom/Go1on1Button");
    EXPECT_EQ(rig.harness->CurrentState(), "MULTIPLAY_STATE");
    ConnectionState::SetConnected(false);

    // The week closed: the player's final place waits as a reward.
    p._lastMyLeaderboardRanking = 1;
    p._bPickLeaderboardReward = 1;
    p.SetOver(200);
    rig.GoHome();
    rig.Tick(0.2f);
    ASSERT_TRUE(rig.reward->IsOpen()) << "the reward opens on its own";
    EXPECT_EQ(p.Over(), 2700);
    Shot(rig, "home-reward-" + Lang());
    Tap(rig, "Screens/Home/Panel/Content/Reward/NextButton");
    // The title of the week's winner is revealed.
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.reward->belt->nextInteractable && !rig.reward->belt->Running(); }, 10.0f));
    rig.Frame();  // the Next button is drawn usable
    Shot(rig, "home-belt-" + Lang());
    Tap(rig, "Screens/Home/BeltReveal/Panel/NextButton");
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.hub->_inMain; }, 5.0f));
    // A second tap of the box's prize opens the place again but pays nothing.
    rig.Tick(0.1f);
    Tap(rig, std::string(Main) + "/RankBoxes/CompetitionBox/Top/Prize");
    EXPECT_EQ(p.Over(), 2700);
    EXPECT_EQ(p._leaderboardPlayerResults.size(), 1u);
}

TEST_P(HomeScreenPlayTest, AnIncidentDayAnsweredAndRewarded) {
    auto* d = IncidentDataManager::instance;
    d->_milesReward = 50;
    d->_managerReward = 1;
    rig.GoHome();
    rig.hub->KOnEnable();
    rig.Tick(0.1f);
    DismissHints(rig);
    ASSERT_TRUE(rig.harness->IsShown(std::string(Main) + "/Extras/IncidentButton"));
    Tap(rig, std::string(Main) + "/Extras/IncidentButton");
    const std::string inc = "Screens/Home/Panel/Content/Incident";
    Tap(rig, inc + "/Answer1");
    Shot(rig, "home-incident-" + Lang());
    Tap(rig, inc + "/ConfirmButton");
    EXPECT_EQ(rig.incident->_incidentResult, 0) << "the first incident ever is always right";
    EXPECT_FALSE(rig.harness->IsShown(inc + "/Header/BackButton"));
    Shot(rig, "home-incident-outcome-" + Lang());
    Tap(rig, inc + "/ConfirmButton");
    const std::string reward = "Screens/Home/Panel/Content/IncidentReward";
    ASSERT_TRUE(rig.harness->IsShown(reward));
    Tap(rig, reward + "/Row1/PinkButton");  // a manager at the opener
    Shot(rig, "home-incident-reward-" + Lang());
    Tap(rig, reward + "/ConfirmButton");
    EXPECT_EQ(rig.player().inventoryOpener.Manager(), 1);
    EXPECT_EQ(rig.dailies()._challengeRespondIncident.ChallengeProgress(), 1);
    EXPECT_TRUE(rig.hub->_inMain);
    EXPECT_FALSE(rig.harness->IsShown(std::string(Main) + "/Extras/IncidentButton"));
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeScreenPlayTest, ::testing::Values(Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

}  // namespace
