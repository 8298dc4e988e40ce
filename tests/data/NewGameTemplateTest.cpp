/*
 * Checks the values a new game starts from, in three steps. JSON text is read over a set of
 * built-in defaults, and a value that cannot be used leaves its default in place and is logged.
 * The shipped document is then compared with those defaults and with the prices of the first
 * shows, which come from other shipped tables. Last, the start values are placed in a scene as
 * live record and reset record, and the player service's Reset must carry them over without
 * counting a level gained.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/NewGameTemplate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/data/DataSceneFixture.h"

namespace {

// Parsing runs with exceptions off: unreadable text gives a discarded value and an absent resource
// gives null. Neither is an object, so callers test is_object() before they index into the result.
nlohmann::json Shipped(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

}  // namespace

TEST(NewGameTemplateDocument, KeysOverrideAndBadValuesKeepTheBuiltInOnes) {
    // Printing is global state, so it is switched back on at the end of the test. LogCapture still
    // receives the messages while printing is off.
    engine::Log::SetPrinting(false);
    const NewGameTemplate builtIn;
    {
        NewGameTemplate t = NewGameTemplate::FromText(
            R"({"money": 900, "miles": 40, "tickets": 0, "strength": 7.5, "level": 2, "over": 12,
                "boosts": {"champion": {"referee": 2}}})");
        EXPECT_EQ(t.money, 900);
        EXPECT_EQ(t.miles, 40);
        EXPECT_EQ(t.tickets, 0);
        EXPECT_EQ(t.level, 2);
        PlayerData r = t.ResetRecord();
        EXPECT_FLOAT_EQ(r.RawStrength(), 7.5f);
        // The whole-number reset value drops the fraction: 7.5 is stored as 7, while the raw stat
        // keeps 7.5.
        EXPECT_EQ(r.strenghtReset, 7);
        EXPECT_EQ(r.Over(), 12);
        EXPECT_EQ(r.inventoryChampion.Referee(), 2);
        EXPECT_EQ(r.inventoryOpener.Manager(), builtIn.boosts[0].manager) << "an untouched position keeps its boosts";
        // The text above gives no value for this stat, so the 3 does not come from it.
        EXPECT_EQ(r.technicalReset, 3);
    }
    struct Case {
        const char* text;
        // A fragment to be found in the log, not the full message.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"not json", "is not a readable JSON object"},
        {"[500, 200]", "is not a readable JSON object"},
        {R"({"money": "lots"})", "money"},
        {R"({"level": 0})", "below 1"},
        {R"({"boosts": [1, 2]})", "boosts is not an object"},
        {R"({"boosts": {"opener": 3}})", "boosts.opener is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each case, so a message from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        NewGameTemplate t = NewGameTemplate::FromText(c.text);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(t.money, builtIn.money);
        EXPECT_EQ(t.level, builtIn.level);
        EXPECT_EQ(t.boosts[0].contract, builtIn.boosts[0].contract);
    }
    // Negative amounts are written as 0 by the record.
    PlayerData r = NewGameTemplate::FromText(R"({"money": -5, "boosts": {"opener": {"manager": -2}}})").ResetRecord();
    EXPECT_EQ(r.money(), 0);
    EXPECT_EQ(r.inventoryOpener.Manager(), 0);
    engine::Log::SetPrinting(true);
}

TEST(NewGameTemplateDocument, TheShippedDocumentIsTheBuiltInStartAndPaysForTheFirstShow) {
    engine::Resources::ResetRoots();
    engine::LogCapture log;
    const NewGameTemplate shipped = NewGameTemplate::Load();
    // This check has to stand beside the comparisons below: a key that fell back would still
    // compare equal to the built-in value, and only the log would show it.
    EXPECT_FALSE(log.Contains("[New game]")) << "the shipped document reads cleanly";
    const NewGameTemplate builtIn;
    EXPECT_EQ(shipped.money, builtIn.money);
    EXPECT_EQ(shipped.miles, builtIn.miles);
    EXPECT_EQ(shipped.tickets, builtIn.tickets);
    EXPECT_EQ(shipped.level, builtIn.level);
    EXPECT_EQ(shipped.over, builtIn.over);
    EXPECT_FLOAT_EQ(shipped.strength, builtIn.strength);
    EXPECT_FLOAT_EQ(shipped.charisma, builtIn.charisma);
    // The six entries are the card positions, with the opener at index 0.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shipped.boosts[i].contract, builtIn.boosts[i].contract) << i;
        EXPECT_EQ(shipped.boosts[i].manager, builtIn.boosts[i].manager) << i;
        EXPECT_EQ(shipped.boosts[i].referee, builtIn.boosts[i].referee) << i;
    }

    // The first game week offers three level-1 shows; the start covers their travel, and the
    // money covers a manager bought on the spot for the first of them.
    const nlohmann::json promotions = Shipped("LocalDeveloperDatabase/Promotions");
    const nlohmann::json store = Shipped("LocalDeveloperDatabase/Boosts Store");
    ASSERT_TRUE(promotions.is_object() && store.is_object());
    // Entry 0 is the cost for level 1. With a cost of 10, the start would need at least 30 miles
    // for the three shows.
    const int trip = promotions["milesCostPerLevel"][0].get<int>();
    EXPECT_GE(shipped.miles, 3 * trip);
    // Rounded up so that a fractional price still counts as a whole unit of money: a multiplier of
    // 1.5 on a price of 25 gives 37.5, so 38 is required.
    const int managerOnTheSpot = static_cast<int>(std::ceil(store["managerShowStoreMultiplier"].get<float>() *
                                                            store["itemUnitPrices"]["manager"]["opener"].get<float>()));
    EXPECT_GE(shipped.money, managerOnTheSpot);
    EXPECT_GE(shipped.boosts[0].manager, 1);
    // Each date of a contract takes one contract boost; the first opener contract must be signable.
    const nlohmann::json rules = Shipped("Tuning/Negotiation");
    ASSERT_TRUE(rules.is_object());
    EXPECT_GE(shipped.boosts[0].contract, rules["datesOpener"].get<int>());
}

// A new game started on the player's first record: the start values arrive, and resetting to
// the template's over counts as no level gained (no level-up screen, no perks on a new game).
class NewGameFromTemplateTest : public DataSceneFixture {};

TEST_F(NewGameFromTemplateTest, ResetGivesTheStartValuesWithoutALevelUp) {
    SetLevelTable({12, 30, 54});
    const NewGameTemplate start;
    // Live and reset record are separate objects. Reset reads the second and writes the first, so
    // both must be in place before it runs.
    players->playerData = std::make_shared<PlayerData>(start.InitialLiveRecord());
    players->_resetData = std::make_shared<PlayerData>(start.ResetRecord());
    EXPECT_EQ(player().tickets(), start.tickets);  // a new game keeps tickets, so they start here

    players->Reset();
    EXPECT_EQ(player().level, 1);
    EXPECT_FALSE(player().hasLeveledUp);
    EXPECT_EQ(player().levelUpQuantity, 0);
    EXPECT_FALSE(levels->_gotPerks);
    // Level 1 needs the first table entry, 12, so the requirement was worked out again for the
    // level after the reset.
    EXPECT_EQ(player().OverToNextLevel(), 12);
    EXPECT_EQ(player().money(), start.money);
    EXPECT_EQ(player().miles(), start.miles);
    EXPECT_EQ(player().tickets(), start.tickets);
    // These counts are written out rather than read from the template, so changing the built-in
    // boosts means changing them here too.
    EXPECT_EQ(player().inventoryOpener.Manager(), 1);
    EXPECT_EQ(player().inventoryOpener.Contract(), 5);
    EXPECT_EQ(player().inventoryLowerCard.Contract(), 0);
}
