/*
 * Checks the wrestler and promotion catalogues, first on a small world written in the test and
 * then on the documents the game ships with. Wrestlers are loaded before promotions, because
 * building a promotion turns its roster names into wrestler records. Designer values are laid over
 * the built promotions afterwards, picked by unlock level. Unlocking, card positions and happiness
 * then work on the same shared records, so a change made through one query shows in the next.
 */
#include <algorithm>
#include <map>
#include <set>

#include "DataSceneFixture.h"
#include "data/PromotionsDeveloperJSONData.h"
#include "data/PromotionsInfoJSONData.h"
#include "engine/Resources.h"

namespace {

// Adds a small world and two shorthands to the shared scene fixture, which supplies the services
// and the player.
class CataloguesTest : public DataSceneFixture {
protected:
    // Loads three distinct wrestler names, one of them twice, and four promotions with unlock
    // levels 3, 1, 2 and 1 in document order. The order, the tie and the roster name without a
    // wrestler are deliberate, and the expected lists below depend on them. It returns void
    // because the ASSERT macros need that.
    void LoadFixtureWorld() {
        ASSERT_TRUE(wrestlers->LoadWrestlersInfoFromText(
            R"({"Wrestlers": [{"Name": "Ada"}, {"Name": "Bo"}, {"Name": "Cy"}, {"Name": "Ada"}]})"));
        ASSERT_TRUE(promotions->LoadPromotionsInfoFromText(R"({"Promotions": [
            {"PromotionInfo": {"Name": "Third", "FoundedYear": 1999},
             "PromotionGameData": {"Region": 2, "Country": 8, "UnlockLevel": 3},
             "RosterInfo": [{"Name": "Ada", "IsChampion": true}, {"Name": "Ghost"}, {"Name": "Bo", "TagTeam": "Pair"}]},
            {"PromotionInfo": {"Name": "FirstA"}, "PromotionGameData": {"Region": 0, "Country": 4, "UnlockLevel": 1}},
            {"PromotionInfo": {"Name": "Second"}, "PromotionGameData": {"Region": 0, "Country": 0, "UnlockLevel": 2}},
            {"PromotionInfo": {"Name": "FirstB"}, "PromotionGameData": {"Region": 0, "Country": 0, "UnlockLevel": 1},
             "EventInfo": {"Name": "Night", "Location": "Hall", "Weekday": 5}}
        ]})"));
    }
    // Keeps the order of the list, so comparing names checks the sorting as well as the content.
    std::vector<std::string> Names(const std::vector<PromotionDataManager::PromotionPtr>& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p->promotionName);
        return out;
    }
    // Uses the service's own lookup, so an unknown name gives null and a board title gives a new
    // record on each call.
    PromotionDataManager::PromotionPtr Named(const char* name) { return promotions->GetPromotionWithName(name); }
};

TEST_F(CataloguesTest, PromotionsAreBuiltInUnlockOrderKeepingDocumentOrderOnTies) {
    LoadFixtureWorld();
    EXPECT_EQ(Names(promotions->AllPromotionData()), (std::vector<std::string>{"FirstA", "FirstB", "Second", "Third"}));
    auto third = Named("Third");
    // The document holds the year as a number, while the record keeps it as text.
    EXPECT_EQ(third->promotionFoundedYear, "1999");
    EXPECT_EQ(third->promotionRegion, Enums::PromotionRegion::NORTH_AMERICA);
    EXPECT_EQ(third->promotionCountry, Enums::PromotionCountry::UNITED_STATES);
    // The document says nothing about happiness, so 100 is what a newly built promoter starts
    // with.
    EXPECT_EQ(third->PromoterHappiness(), 100);
    // The unknown roster name is skipped; duplicates of a wrestler name resolve to the first.
    ASSERT_EQ(third->roster.size(), 2u);
    EXPECT_EQ(third->roster[0]->wrestlerData, wrestlers->GetWrestlerByName("Ada"));
    EXPECT_EQ(wrestlers->GetWrestlerByName("Ada"), wrestlers->AllWrestlerData()[0]);
    EXPECT_TRUE(third->roster[0]->isChampion);
    EXPECT_EQ(third->roster[1]->tagTeam, "Pair");
    // Names are matched with regard to case.
    EXPECT_EQ(wrestlers->GetWrestlerByName("ada"), nullptr);
    EXPECT_EQ(Named("FirstB")->eventWeekday, Enums::WeekDay::FRIDAY);
    EXPECT_EQ(Named("FirstB")->milesCost, 0);  // miles and salaries come from the designer data only
}

TEST_F(CataloguesTest, DesignerValuesArePickedByUnlockLevelAndShortListsKeepTheOldValue) {
    LoadFixtureWorld();
    PromotionsDeveloperJSONData dev;
    // The entry for unlock level n sits at index n - 1. Level 1 gets 10 and level 2 gets 20; level
    // 3 would need a third entry and keeps its old value.
    dev.milesCostPerLevel = {10, 20};
    dev.positionsSalariesPerLevel.opener = {100, 200, 300};
    dev.positionUnlockLevelsPerLevel.unlockMidCard = {4};
    // A value other than 0 shows that a list which is too short leaves the field alone and does
    // not clear it.
    Named("Third")->promotionUnlockMidCard = 9;
    promotions->LoadPromotionsDeveloperData(dev);
    EXPECT_EQ(Named("FirstA")->milesCost, 10);
    EXPECT_EQ(Named("FirstB")->milesCost, 10);
    EXPECT_EQ(Named("Second")->milesCost, 20);
    EXPECT_EQ(Named("Third")->milesCost, 0);
    EXPECT_EQ(Named("Third")->promotionSalaryOpener, 300);
    EXPECT_EQ(Named("Third")->promotionUnlockMidCard, 9);
    EXPECT_EQ(Named("FirstA")->promotionUnlockMidCard, 4);
}

TEST_F(CataloguesTest, UnlockingFollowsTheLevelAndNeverReverts) {
    LoadFixtureWorld();
    // One check per step, in this order, as the unlocked state carries over. Repeating level 1
    // unlocks nothing and empties the new list, jumping to level 3 brings in levels 2 and 3
    // together, and falling back to level 1 keeps all four unlocked.
    struct Step {
        int level;
        bool unlocksSomething;
        std::vector<std::string> newlyUnlocked;
        size_t unlockedTotal;
    };
    const Step steps[] = {
        {0, false, {}, 0},
        {1, true, {"FirstA", "FirstB"}, 2},
        {1, false, {}, 2},
        {3, true, {"Second", "Third"}, 4},
        {1, false, {}, 4},
    };
    for (const Step& s : steps) {
        player().level = s.level;
        // The check has to come first: it marks the promotions and refills the list of new ones
        // that the next line reads.
        EXPECT_EQ(promotions->CheckIfUnlockedNewPromotion(), s.unlocksSomething) << "level " << s.level;
        EXPECT_EQ(Names(promotions->GetPromotionsNewUnlocked()), s.newlyUnlocked) << "level " << s.level;
        EXPECT_EQ(promotions->GetPromotionsUnlocked().size(), s.unlockedTotal) << "level " << s.level;
    }
    EXPECT_EQ(Names(promotions->GetPromotionsByUnlockLevel(1)), (std::vector<std::string>{"FirstA", "FirstB"}));
}

TEST_F(CataloguesTest, TheCardPositionIsTheHighestOneTheLevelReaches) {
    PromotionData p;
    p.promotionUnlockLowerCard = 2;
    p.promotionUnlockMidCard = 4;
    p.promotionUnlockUpperCard = 6;
    p.promotionUnlockMainEvent = 8;
    // Thresholds are inclusive, so level 2 is already LOWER. Level 5 has passed 4 but not 6 and
    // stays MID, while levels above the last threshold stay MAIN.
    const std::pair<int, Enums::Position> cases[] = {
        {0, Enums::Position::OPENER}, {1, Enums::Position::OPENER}, {2, Enums::Position::LOWER},
        {5, Enums::Position::MID},    {6, Enums::Position::UPPER},  {8, Enums::Position::MAIN},
        {40, Enums::Position::MAIN},
    };
    for (auto [level, position] : cases)
        EXPECT_EQ(PromotionDataManager::PositionForLevel(p, level), position) << "level " << level;

    // Only unlocked promotions move.
    auto locked = std::make_shared<PromotionData>(p);
    auto open = std::make_shared<PromotionData>(p);
    open->isUnlocked = true;
    promotions->_allPromotionData = {locked, open};
    player().level = 5;
    promotions->UpdatePromotionPosition();
    EXPECT_EQ(open->playerPosition, Enums::Position::MID);
    // Level 5 would give MID here too; the locked promotion keeps the position it had.
    EXPECT_EQ(locked->playerPosition, Enums::Position::OPENER);
}

TEST_F(CataloguesTest, BoardTitlesAreFreshRecordsOtherUnknownNamesAreNone) {
    LoadFixtureWorld();
    auto a = Named("Tolvaro");
    auto b = Named("Tolvaro");
    ASSERT_NE(a, nullptr);
    // Each lookup of a board title builds another record, so a change written to one is not seen
    // by the next lookup. The catalogue itself does not grow, as the count of 4 at the end shows.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->promotionName, "Tolvaro");
    EXPECT_NE(Named("Tolvaro_mid"), nullptr);
    EXPECT_NE(Named("1on1 Multiplay"), nullptr);
    EXPECT_EQ(Named("tolvaro"), nullptr);
    EXPECT_EQ(Named("Nowhere"), nullptr);
    EXPECT_EQ(Named("Second"), promotions->AllPromotionData()[2]);
    EXPECT_EQ(promotions->AllPromotionData().size(), 4u);
}

TEST_F(CataloguesTest, PositionsRegionsAndHappinessRules) {
    LoadFixtureWorld();
    // Answers for a player with nothing unlocked: position 0, OPENER as the only inventory
    // position, and null for the highest promotion, which callers have to expect.
    EXPECT_EQ(promotions->GetPlayerHighestPosition(), 0);
    EXPECT_EQ(promotions->GetPlayerPositions(), (std::vector{Enums::InventoryPosition::OPENER}));
    EXPECT_EQ(promotions->GetHighestLevelPromotionUnlocked(), nullptr);
    for (const auto& p : promotions->AllPromotionData()) p->isUnlocked = true;
    Named("FirstA")->playerPosition = Enums::Position::UPPER;
    Named("Third")->playerIsChampion = true;
    EXPECT_EQ(promotions->GetPlayerHighestPosition(), 5);
    // The list follows catalogue order and names each position once: UPPER_CARD from FirstA, a
    // single OPENER for the promotions still at that position, and CHAMPION for the title held in
    // Third.
    EXPECT_EQ(promotions->GetPlayerPositions(),
              (std::vector{Enums::InventoryPosition::UPPER_CARD, Enums::InventoryPosition::OPENER,
                           Enums::InventoryPosition::CHAMPION}));
    EXPECT_EQ(promotions->GetHighestLevelPromotionUnlocked(), Named("Third"));
    EXPECT_EQ(promotions->GetAllRegions(), (std::vector{Enums::PromotionRegion::EUROPE, Enums::PromotionRegion::NORTH_AMERICA}));
    // Countries come in the order the sorted catalogue first shows them, not by their numbers:
    // FirstA brings 4, the United Kingdom, before FirstB brings 0, Germany. Second repeats Germany
    // and adds nothing.
    EXPECT_EQ(promotions->GetAllCountriesByRegion(Enums::PromotionRegion::EUROPE),
              (std::vector{Enums::PromotionCountry::UNITED_KINGDOM, Enums::PromotionCountry::GERMANY}));

    EXPECT_FALSE(promotions->HasScheduledPromotionDates());
    // A contract with days left is what counts as a scheduled date; being unlocked was not enough
    // above.
    Named("Second")->hasContract = true;
    Named("Second")->contractDays(2);
    EXPECT_TRUE(promotions->HasScheduledPromotionDates());
    EXPECT_EQ(Names(promotions->GetPromotionsWithContract()), (std::vector<std::string>{"Second"}));

    for (const auto& p : promotions->AllPromotionData()) p->PromoterHappiness(50);
    Named("FirstA")->noShowCount = 2;
    Named("FirstB")->noShowCount = 1;
    // Adds 60 to 50, and the happiness setter holds the resulting 110 to 100.
    promotions->ModifyPromotersHappinessWithoutContract(60, true);
    EXPECT_EQ(Named("FirstA")->PromoterHappiness(), 50);   // more than one no-show
    EXPECT_EQ(Named("FirstB")->PromoterHappiness(), 100);  // clamped
    EXPECT_EQ(Named("Second")->PromoterHappiness(), 50);   // under contract
    promotions->_cancelBookingPenalty = 70;
    promotions->ApplyBookingCancelationPenalty(*Named("Second"));
    // The penalty is held at the lower end as well: 50 - 70 would be -20.
    EXPECT_EQ(Named("Second")->PromoterHappiness(), 0);
}

TEST_F(CataloguesTest, AMissingOrMalformedDocumentLeavesAnEmptyCatalogue) {
    // A filled catalogue comes first, so the empty lists below show that a failed load drops the
    // old entries and does not keep them.
    LoadFixtureWorld();
    engine::LogCapture log;
    EXPECT_FALSE(promotions->LoadPromotionsInfoFromText("{\"Promotions\": [ broken"));
    EXPECT_TRUE(promotions->AllPromotionData().empty());
    EXPECT_FALSE(wrestlers->LoadWrestlersInfoFromText(""));
    EXPECT_TRUE(wrestlers->AllWrestlerData().empty());
    // The message names the document, which is how a broken file can be found from the log.
    EXPECT_TRUE(log.Contains("Promotions/PromotionsInfo"));
    // Queries on an empty catalogue answer nothing rather than failing.
    EXPECT_FALSE(promotions->CheckIfUnlockedNewPromotion());
    EXPECT_EQ(promotions->GetPlayerHighestPosition(), 0);
}

TEST_F(CataloguesTest, ASecondPromotionServiceWarnsWithItsOwnText) {
    engine::LogCapture log;
    scene->CreateObject("Again")->AddComponent<PromotionDataManager>();
    scene->CreateObject("Again2")->AddComponent<WrestlerDataManager>();
    // The expected text says PromoterDataManager, unlike the class name, and has to be matched as
    // written.
    EXPECT_TRUE(log.Contains("Multiple PromoterDataManager!"));
    EXPECT_TRUE(log.Contains("Multiple WrestlerDataManager!"));
    EXPECT_EQ(PromotionDataManager::instance, promotions);
}

// The world the game ships with, through the real readers.
TEST_F(CataloguesTest, TheShippedWorldLoadsAndHoldsTogether) {
    {
        // The capture covers only the two loads. Each line at warning level or above becomes a
        // failure of its own with its text, so one run shows every complaint about the shipped
        // documents.
        engine::LogCapture log;
        ASSERT_TRUE(wrestlers->LoadWrestlersInfo());
        ASSERT_TRUE(promotions->LoadPromotionsInfo());
        for (const auto& line : log.Lines())
            if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.text;
    }
    auto devText = engine::Resources::LoadText("LocalDeveloperDatabase/Promotions");
    ASSERT_TRUE(devText);
    auto dev = JsonFields::FromText<PromotionsDeveloperJSONData>(*devText, "Promotions");
    ASSERT_TRUE(dev);
    promotions->LoadPromotionsDeveloperData(*dev);

    const auto& all = promotions->AllPromotionData();
    ASSERT_FALSE(all.empty());
    ASSERT_FALSE(wrestlers->AllWrestlerData().empty());
    // Equal unlock levels pass, since the comparison is strict and is_sorted only objects to a
    // step down.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a->promotionUnlockLevel < b->promotionUnlockLevel;
    }));

    std::set<std::string> wrestlerNames;
    for (const auto& w : wrestlers->AllWrestlerData()) {
        EXPECT_FALSE(w->wrestlerName.empty());
        // A second wrestler with the same name could never be found by name, as the lookup returns
        // the first.
        EXPECT_TRUE(wrestlerNames.insert(w->wrestlerName).second) << "duplicate wrestler " << w->wrestlerName;
    }

    // Every roster name is a known wrestler: the built roster lost nobody.
    auto docText = engine::Resources::LoadText("Promotions/PromotionsInfo");
    // The raw document is read again next to the built catalogue, because building skips unknown
    // roster names and the loss only shows when both are compared.
    auto doc = JsonFields::FromText<PromotionsInfoJSONData>(*docText, "Promotions/PromotionsInfo");
    ASSERT_TRUE(doc);
    std::set<std::string> promotionNames;
    int highestUnlock = 0;
    for (const auto& p : doc->Promotions) {
        EXPECT_TRUE(promotionNames.insert(p.PromotionInfo.Name).second) << "duplicate " << p.PromotionInfo.Name;
        // Kept for the designer lists further down, which must reach this level.
        highestUnlock = std::max(highestUnlock, p.PromotionGameData.UnlockLevel);
        EXPECT_GE(p.PromotionGameData.UnlockLevel, 1) << p.PromotionInfo.Name;
        // Regions, countries and weekdays are plain integers in the document, so each is checked
        // against its enum here.
        EXPECT_TRUE(EnumIsDefined<Enums::PromotionRegion>(p.PromotionGameData.Region)) << p.PromotionInfo.Name;
        EXPECT_NE(p.PromotionGameData.Region, EnumToInt(Enums::PromotionRegion::NONE)) << p.PromotionInfo.Name;
        EXPECT_TRUE(EnumIsDefined<Enums::PromotionCountry>(p.PromotionGameData.Country)) << p.PromotionInfo.Name;
        EXPECT_TRUE(EnumIsDefined<Enums::WeekDay>(p.EventInfo.Weekday)) << p.PromotionInfo.Name;
        for (const auto& r : p.RosterInfo)
            EXPECT_TRUE(wrestlerNames.count(r.Name)) << r.Name << " of " << p.PromotionInfo.Name;
        auto built = promotions->GetPromotionWithName(p.PromotionInfo.Name);
        ASSERT_NE(built, nullptr);
        // Equal sizes mean that no roster entry was skipped during building.
        EXPECT_EQ(built->roster.size(), p.RosterInfo.size()) << p.PromotionInfo.Name;
        int champions = 0, midChampions = 0;
        for (const auto& r : p.RosterInfo) {
            champions += r.IsChampion;
            midChampions += r.IsMidTitleChampion;
        }
        EXPECT_LE(champions, 1) << p.PromotionInfo.Name;
        // Without a name for the mid title nobody may hold it; with one, at most one wrestler may.
        EXPECT_LE(midChampions, p.MidTitleName.empty() ? 0 : 1) << p.PromotionInfo.Name;
    }

    // Every designer array covers the highest unlock level, so no promotion keeps zeros.
    const auto covers = [&](const std::vector<int>& list, const char* what) {
        // Level n reads index n - 1, so a list needs at least as many entries as the highest
        // unlock level.
        EXPECT_GE(list.size(), static_cast<size_t>(highestUnlock)) << what;
    };
    covers(dev->milesCostPerLevel, "milesCostPerLevel");
    covers(dev->positionsSalariesPerLevel.opener, "opener");
    covers(dev->positionsSalariesPerLevel.lowerCard, "lowerCard");
    covers(dev->positionsSalariesPerLevel.midCard, "midCard");
    covers(dev->positionsSalariesPerLevel.upperCard, "upperCard");
    covers(dev->positionsSalariesPerLevel.mainEvent, "mainEvent");
    covers(dev->positionsSalariesPerLevel.champion, "champion");
    covers(dev->positionUnlockLevelsPerLevel.unlockLowerCard, "unlockLowerCard");
    covers(dev->positionUnlockLevelsPerLevel.unlockMidCard, "unlockMidCard");
    covers(dev->positionUnlockLevelsPerLevel.unlockUpperCard, "unlockUpperCard");
    covers(dev->positionUnlockLevelsPerLevel.unlockMainEvent, "unlockMainEvent");
    for (const auto& p : all) {
        EXPECT_GT(p->milesCost, 0) << p->promotionName;
        EXPECT_GT(p->promotionSalaryOpener, 0) << p->promotionName;
        // Card positions open in order, never before the promotion itself.
        EXPECT_LE(p->promotionUnlockLevel, p->promotionUnlockLowerCard) << p->promotionName;
        EXPECT_LE(p->promotionUnlockLowerCard, p->promotionUnlockMidCard) << p->promotionName;
        EXPECT_LE(p->promotionUnlockMidCard, p->promotionUnlockUpperCard) << p->promotionName;
        EXPECT_LE(p->promotionUnlockUpperCard, p->promotionUnlockMainEvent) << p->promotionName;
    }

    // A new player at level 1 sees the level-1 promotions.
    player().level = 1;
    EXPECT_TRUE(promotions->CheckIfUnlockedNewPromotion());
    // Nothing was unlocked before, so the new list must be as long as the full list of level-1
    // promotions.
    EXPECT_EQ(promotions->GetPromotionsNewUnlocked().size(), promotions->GetPromotionsByUnlockLevel(1).size());
}

TEST_F(CataloguesTest, TheShippedLevelProgressionIsUsable) {
    auto text = engine::Resources::LoadText("LocalDeveloperDatabase/Level Progression");
    ASSERT_TRUE(text);
    // Starts before the document is read, because reading it is what would log complaints; here
    // even a line below warning level counts.
    engine::LogCapture log;
    auto doc = JsonFields::FromText<LevelProgressionJSONData>(*text, "Level Progression");
    ASSERT_TRUE(doc);
    EXPECT_EQ(log.Lines().size(), 0u) << "the shipped document reads without complaints";
    levels->GetLoadedData(*doc);
    const auto& table = levels->_overRequiredToLevelUp;
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    // Together with the sorting check, a first entry above 0 means that no level comes for free.
    EXPECT_GT(table.front(), 0);
    // The first entry leads from level 1 to level 2, so a table of 3 entries ends at level 4.
    const int top = static_cast<int>(table.size()) + 1;  // the highest level the table reaches
    for (const auto& perk : levels->_levelupPerksList) {
        // Players start at level 1, which makes 2 the first level gained by levelling up.
        EXPECT_GE(perk.level, 2) << "a perk for a level nobody reaches by levelling";
        EXPECT_LE(perk.level, top) << "a perk beyond the table's levels";
        EXPECT_TRUE(EnumIsDefined<Enums::InventoryPosition>(EnumToInt(perk.inventoryPosition)));
    }
}

}  // namespace
