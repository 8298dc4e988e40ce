/*
 * Drives the territories tab, the promotion page and the belt reveal directly on a test scene and
 * checks the public state they leave behind, such as texts, flags, alphas and rows. Each test adds
 * promotions to the shared catalogue, then activates one component, which builds its display from
 * that data and from the player's fields. Taps are plain method calls, and a tap on an unlocked
 * card leads from the territories tab into the promotion page it was given at set-up. The reveal
 * runs over time, so its timing tests step frames by hand. Promotions must be added before
 * Activate, because set-up finishes while the catalogue is still empty.
 */
#include <gtest/gtest.h>

#include "tests/world/WorldTestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "world/WorldPromotionManager.h"
#include "world/WorldPromotionUnlockBeltManager.h"
#include "world/WorldTerritoriesManager.h"

namespace {

using Region = Enums::PromotionRegion;
using Country = Enums::PromotionCountry;

// A scene with the player, the promotions catalogue, the territories tab and a promotion page.
class WorldHubPartsTest : public ::testing::Test, protected WorldTestScene {
protected:
    void SetUp() override {
        // Level 5 is the threshold the lock tests rely on: a promotion with unlock level 5 can be
        // unlocked, one with level 9 cannot.
        player->level = 5;
        promotions = services->AddComponent<PromotionDataManager>();
        engine::GameObject* world = scene->CreateObject("World");
        territories = world->AddComponent<WorldTerritoriesManager>();
        page = world->AddComponent<WorldPromotionManager>();
        belt = world->AddComponent<WorldPromotionUnlockBeltManager>();
        scene->Start();
        // The territories tab opens and closes this page for its cards, so the link is set before
        // KInitialize and before any test taps a card.
        territories->_promotionManager = page;
        territories->KInitialize();
    }
    // The catalogue and the caller share one object, so a test can go on changing the returned
    // promotion, and can compare a card's promotion with it by pointer. Initials are the first
    // three characters of the name, "Fir" for "First Bell". Lock, contract and roster keep their
    // defaults until a test sets them.
    std::shared_ptr<PromotionData> Add(const std::string& name, Region r, Country c, int unlockLevel) {
        auto p = std::make_shared<PromotionData>();
        p->promotionName = name;
        p->promotionInitials = name.substr(0, 3);
        p->promotionRegion = r;
        p->promotionCountry = c;
        p->promotionUnlockLevel = unlockLevel;
        promotions->_allPromotionData.push_back(p);
        return p;
    }
    // The two flags are independent: world marks the holder of the main title, mid the holder of
    // the second one. With neither set, the entry is an ordinary roster member.
    static PromotionData::RosterEntry Wrestler(const std::string& name, bool world = false, bool mid = false) {
        auto e = std::make_shared<PromotionData::PromotionWrestlerData>();
        e->wrestlerData = std::make_shared<WrestlerData>();
        e->wrestlerData->wrestlerName = name;
        e->isChampion = world;
        e->isMidTitleChampion = mid;
        return e;
    }

    // These pointers come from AddComponent in SetUp and the fixture does not delete them. Google
    // Test builds a new fixture for each test, so no state carries over between tests.
    PromotionDataManager* promotions = nullptr;
    WorldTerritoriesManager* territories = nullptr;
    WorldPromotionManager* page = nullptr;
    WorldPromotionUnlockBeltManager* belt = nullptr;
};

// --- Territories ----------------------------------------------------------------------------

TEST_F(WorldHubPartsTest, RegionsCountriesAndCardsFollowTheCatalogue) {
    // The level 9 promotion goes in first, so it ends up last only if the cards really are sorted.
    // The two level 2 entries check that a tie keeps the order of insertion.
    auto late = Add("Late Start", Region::EUROPE, Country::UNITED_KINGDOM, 9);
    auto first = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 2);
    auto twin = Add("Twin Bell", Region::EUROPE, Country::UNITED_KINGDOM, 2);
    // Germany's promotion has the lowest level in Europe, yet the United Kingdom is still shown
    // first: unlock levels order the cards within a country, not the countries.
    Add("Rhine Pro", Region::EUROPE, Country::GERMANY, 1);
    Add("Maple Mat", Region::NORTH_AMERICA, Country::CANADA, 1);
    territories->Activate();
    ASSERT_EQ(territories->regionTabs.size(), 2u);
    EXPECT_TRUE(territories->regionTabs[0].selected);
    // The sort order is the tab index plus 200 when selected and plus 100 otherwise, so tab 0 gets
    // 200 and tab 1 gets 101. The selected tab therefore sorts above its neighbours.
    EXPECT_EQ(territories->regionTabs[0].sortOrder, 200);
    EXPECT_EQ(territories->regionTabs[1].sortOrder, 101);
    // The first country of Europe, ordered by unlock level, equals in catalogue order.
    ASSERT_EQ(territories->cards.size(), 3u);
    EXPECT_EQ(territories->cards[0].promotion, first);
    EXPECT_EQ(territories->cards[1].promotion, twin);
    EXPECT_EQ(territories->cards[2].promotion, late);
    EXPECT_EQ(territories->countryText, "UNITED KINGDOM");
    EXPECT_TRUE(territories->countryRightShown);
    EXPECT_FALSE(territories->countryLeftShown);
    territories->AdvanceCountry();
    territories->AdvanceCountry();  // stays on the last country
    EXPECT_EQ(territories->countryText, "GERMANY");
    EXPECT_FALSE(territories->countryRightShown);
    EXPECT_TRUE(territories->countryLeftShown);
    // A region with a single country shows neither arrow.
    territories->SelectedRegion(1);
    EXPECT_TRUE(territories->regionTabs[1].selected);
    EXPECT_EQ(territories->regionTabs[1].sortOrder, 201);
    EXPECT_FALSE(territories->countryRightShown);
    EXPECT_FALSE(territories->countryLeftShown);
}

TEST_F(WorldHubPartsTest, ALockedCardUnlocksOnTheFirstTapAndOpensItsPageOnTheSecond) {
    // The unlock level equals the player's level, which pins the boundary: reaching the level
    // exactly is enough.
    auto reachable = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 5);
    auto far = Add("Late Start", Region::EUROPE, Country::UNITED_KINGDOM, 9);
    territories->Activate();
    EXPECT_EQ(territories->cards[0].lockText, "unlock");
    // The text is a key with the required level appended, here 9. A locked card shows dashes for
    // miles, while an unlocked one without a contract shows "0".
    EXPECT_EQ(territories->cards[1].lockText, "unlock_at_lvl9");
    EXPECT_EQ(territories->cards[1].miles, "--");
    territories->SelectedPromotion(1);  // below the level: nothing
    EXPECT_FALSE(far->isUnlocked);
    territories->SelectedPromotion(0);
    EXPECT_TRUE(reachable->isUnlocked);
    EXPECT_FALSE(territories->inPromotion());
    EXPECT_FALSE(page->shown);
    // Unlocked without a contract: nothing to travel to yet.
    EXPECT_FALSE(territories->cards[0].locked);
    EXPECT_EQ(territories->cards[0].miles, "0");
    EXPECT_EQ(territories->cards[0].dates, "0");
    territories->SelectedPromotion(0);
    EXPECT_TRUE(territories->inPromotion());
    EXPECT_TRUE(page->shown);
    EXPECT_FALSE(territories->regionTabsShown);
    // Back closes the page, then a second Back is left for the hub (home).
    EXPECT_TRUE(territories->BackButton());
    EXPECT_FALSE(page->shown);
    EXPECT_TRUE(territories->regionTabsShown);
    EXPECT_FALSE(territories->BackButton());
}

TEST_F(WorldHubPartsTest, ACardShowsTheMilesOfEveryShowStillToWork) {
    auto p = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 1);
    // Setting the flags directly skips the unlocking tap and the signing of a contract.
    p->isUnlocked = true;
    p->hasContract = true;
    p->milesCost = 40;
    p->_contractDatesLeft = 6;
    territories->Activate();
    // The miles are the cost of one show times the dates left: 40 * 6 = 240.
    EXPECT_EQ(territories->cards[0].miles, "240");
    EXPECT_EQ(territories->cards[0].dates, "6");
}

// --- Promotion page --------------------------------------------------------------------------

TEST_F(WorldHubPartsTest, TheChampionCardShowsWhoHoldsEachTitle) {
    auto p = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 1);
    p->isUnlocked = true;
    p->midTitleName = "Bell Heritage Championship";
    p->roster = {Wrestler("Ada Stone"), Wrestler("Brick Vale", true), Wrestler("Cal Oro", false, true)};
    page->Activate(p);
    EXPECT_EQ(page->championName, "Brick Vale");
    // The world title text is the promotion's initials followed directly by the world_champion
    // key, with no space: "Fir" + "world_champion".
    EXPECT_EQ(page->championTitle, "Firworld_champion");
    EXPECT_TRUE(page->championNextShown);
    EXPECT_FALSE(page->championPrevShown);
    page->OnClickChampionNextBtn();
    EXPECT_EQ(page->championName, "Cal Oro");
    // The mid title's holder is named after the belt, with "Championship" shortened to "Champion".
    EXPECT_EQ(page->championTitle, "Bell Heritage Champion");
    EXPECT_FALSE(page->championNextShown);
    EXPECT_TRUE(page->championPrevShown);

    // The player holds the world title, the mid title is the player's too: no Next arrow.
    p->roster = {Wrestler("Ada Stone")};
    p->playerIsChampion = true;
    p->playerIsMidTitleChampion = true;
    page->Activate(p);
    // The player is not in the roster, so the title comes from the promotion's own flags. The name
    // is wrapped in uppercase tags and no picture is shown. Holding both titles still gives a
    // single card.
    EXPECT_EQ(page->championName, "<uppercase>Rook</uppercase>");
    EXPECT_FALSE(page->championImageShown);
    EXPECT_FALSE(page->championNextShown);
    // Nobody holds anything.
    p->playerIsChampion = false;
    p->playerIsMidTitleChampion = false;
    page->Activate(p);
    EXPECT_EQ(page->championName, "---");
    EXPECT_EQ(page->championTitle, "---");
    EXPECT_EQ(page->championData(), nullptr);
}

TEST_F(WorldHubPartsTest, TheRosterListsTheChampionFirstWithSeparatorsBetweenRows) {
    auto p = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 1);
    p->isUnlocked = true;
    p->midTitleName = "Bell Heritage Championship";
    p->roster = {Wrestler("Ada Stone"), Wrestler("Brick Vale", true), Wrestler("Cal Oro", false, true)};
    p->roster[0]->tagTeam = "The Quarry";
    page->Activate(p);
    page->RosterButton();
    const auto& rows = page->_rosterManager.rows;
    // Three wrestlers and the two separators between them make 3 + 2 = 5 rows, with wrestlers at
    // the even indexes. The champion moves to the front and the others keep their roster order.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, "Brick Vale");
    EXPECT_TRUE(rows[0].titleShown);
    EXPECT_EQ(rows[0].beltPath, WorldPromotionRosterManager::DefaultBelt);  // no belt picture shipped
    EXPECT_TRUE(rows[1].separator);
    EXPECT_EQ(rows[2].name, "Ada Stone");
    EXPECT_EQ(rows[2].tagTeam, "The Quarry");
    EXPECT_FALSE(rows[2].titleShown);
    EXPECT_FALSE(rows[2].beltVisible);
    EXPECT_TRUE(rows[3].separator);
    EXPECT_EQ(rows[4].titleText, "Bell Heritage Champion");
    // Back closes the detail card first, then the roster.
    page->_rosterManager.ShowRousterInfo(4);
    EXPECT_TRUE(page->_rosterManager.information.shown);
    EXPECT_EQ(page->_rosterManager.information.contentY, 320.0f);  // no body portrait
    EXPECT_TRUE(page->BackButton());
    EXPECT_FALSE(page->_rosterManager.information.shown);
    EXPECT_TRUE(page->inRoster());
    EXPECT_TRUE(page->BackButton());
    EXPECT_FALSE(page->inRoster());
    // With the card and the roster both closed, false tells the caller that this page had nothing
    // left to close.
    EXPECT_FALSE(page->BackButton());

    // A single wrestler who is the champion: one row, no separator.
    p->roster = {Wrestler("Brick Vale", true)};
    page->RosterButton();
    EXPECT_EQ(page->_rosterManager.rows.size(), 1u);
}

// --- Belt reveal -------------------------------------------------------------------------------

class BeltRevealTest : public WorldHubPartsTest {
protected:
    // One frame of the owner: its per-frame step, then the scene's frame.
    void Step(float dt) {
        // KUpdate takes no time step; only the scene's frame receives dt. Both must run for a
        // frame to count.
        belt->KUpdate();
        scene->Frame(dt);
    }
};

TEST_F(BeltRevealTest, TheLightningStrikesOnceAndNextWaitsForTheThirdStep) {
    auto p = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 1);
    int nexts = 0;
    belt->next.AddListener([&] { ++nexts; });
    belt->Activate(p, true);
    EXPECT_EQ(belt->ribbonAlpha, 0.0f);
    float elapsed = 0.0f;
    bool pressedEarly = false;
    // The value -1 means the belt was not yet seen partly faded in. The later check for 0 thus
    // also fails if the loop misses the fade altogether.
    int strikesAtThirdStep = -1;
    while (elapsed < 2.0f) {
        Step(0.05f);
        elapsed += 0.05f;
        // Pressing Next on each frame where it is disabled shows that the press is ignored, not
        // merely that the button looks disabled.
        if (!belt->nextInteractable) {
            belt->NextButton();
            pressedEarly = pressedEarly || nexts > 0;
        }
        // Samples only while the belt is strictly between hidden and fully visible. Later samples
        // overwrite earlier ones, so the last frame of the fade is what gets checked.
        if (belt->beltAlpha > 0.0f && belt->beltAlpha < 1.0f) strikesAtThirdStep = belt->lightningStrikes;
    }
    EXPECT_FALSE(pressedEarly);
    EXPECT_EQ(strikesAtThirdStep, 0) << "no strike before the belt has faded in";
    EXPECT_EQ(belt->lightningStrikes, 1);
    EXPECT_EQ(belt->nextAlpha, 1.0f);
    EXPECT_FLOAT_EQ(belt->titleScale, 1.0f);
    belt->NextButton();
    EXPECT_EQ(nexts, 1);
    // Showing it again replays everything.
    belt->Deactivate();
    belt->Activate(p, true);
    EXPECT_EQ(belt->lightningStrikes, 0);
    EXPECT_FALSE(belt->nextInteractable);
    // 40 steps of 0.05 make two seconds, enough for the whole sequence to play again.
    for (int i = 0; i < 40; ++i) Step(0.05f);
    EXPECT_EQ(belt->lightningStrikes, 1);
}

TEST_F(BeltRevealTest, TheBoardRewardsRevealNamesThePendingBoardTitleThenThePromotions) {
    auto p = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 1);
    p->midTitleName = "Bell champion_title Belt";
    belt->celebratesBoardReward = true;  // the home screen's board reward
    struct Case {
        int pickBoard, boardRank, pickDuel, duelRank;
        bool main;
        std::string title;
    };
    // A pending competition reward gives "digital_title" for rank 2 and "world_title" for rank 1,
    // and a one-on-one win gives "1on1_title", although main is false in those rows. With nothing
    // pending, main picks the world title; otherwise the mid title's name is used, where
    // "champion_title" becomes "title". The first row must have a reward pending, because the
    // subtitle checked after the loop is fixed at the first showing.
    const Case cases[] = {
        {1, 2, 0, 0, false, "digital_title"}, {1, 1, 0, 0, false, "world_title"}, {0, 0, 1, 1, false, "1on1_title"},
        {0, 0, 0, 0, true, "world_title"},    {0, 0, 0, 0, false, "Bell title Belt"},
    };
    for (const Case& c : cases) {
        player->_bPickLeaderboardReward = c.pickBoard;
        player->_lastMyLeaderboardRanking = c.boardRank;
        player->_bPickMultiplayboardReward = c.pickDuel;
        player->_lastMyMultiplayRanking = c.duelRank;
        belt->Activate(p, c.main);
        EXPECT_EQ(belt->titleNameText, c.title);
        EXPECT_TRUE(belt->initialsShown);  // no logo picture: the initials
        EXPECT_EQ(belt->beltPath, WorldPromotionUnlockBeltManager::DefaultBelt);
    }
    // The subtitle was read at the first showing (a board reward was pending) and stays.
    EXPECT_EQ(belt->youveunlock_title, "youvewon_title");
}

TEST_F(BeltRevealTest, TheWorldScreensRevealShowsThePromotionsTitleWhileABoardRewardWaits) {
    auto p = Add("First Bell", Region::EUROPE, Country::UNITED_KINGDOM, 1);
    p->midTitleName = "Bell champion_title Belt";
    // a second-place competition reward and a one-on-one win wait to be picked
    player->_bPickLeaderboardReward = 1;
    // Rank 2 matters here: it would give "digital_title" if the reward were used, whereas rank 1
    // would give "world_title" either way and prove nothing.
    player->_lastMyLeaderboardRanking = 2;
    player->_bPickMultiplayboardReward = 1;
    player->_lastMyMultiplayRanking = 1;
    // celebratesBoardReward is left at its default, so the main flag alone chooses the title and
    // the subtitle speaks of an unlock, not a win.
    belt->Activate(p, true);
    EXPECT_EQ(belt->titleNameText, "world_title");
    EXPECT_EQ(belt->youveunlock_title, "youveunlock_title");
    belt->Deactivate();
    belt->Activate(p, false);
    EXPECT_EQ(belt->titleNameText, "Bell title Belt");
    // the reward is still there for the home screen to hand out
    EXPECT_EQ(player->_bPickLeaderboardReward, 1);
}

}  // namespace
