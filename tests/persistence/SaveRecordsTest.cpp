/*
 * Checks that a career survives being saved and loaded, and that damaged save data loads in a
 * predictable way. A typical test fills live objects, copies them into a save record with SetData
 * or a sibling, turns the record into JSON text and back, then applies it with GetData and
 * compares the live state. Other tests start from hand-written JSON that is truncated, wrongly
 * typed or out of range. Live state is shared through the player, the promotion catalogue, the
 * shop, the challenges and the static SaveRecordLinks hooks, so tests blank or replace what they
 * compare before loading. Loading is expected to replace what was in memory, not add to it.
 */
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "data/ItemWardrobeData.h"
#include "engine/Json.h"
#include "persistence/BoostsStoreSaveJSONData.h"
#include "persistence/DailyChallengeJSONData.h"
#include "persistence/PlayerSaveJSONData.h"
#include "persistence/PlayerShowJSONData.h"
#include "persistence/PromotionSaveJSONData.h"
#include "persistence/ResetSaveJSONData.h"
#include "persistence/ScheduleSaveJSONData.h"

namespace {

using engine::json::FromText;
using engine::json::ToText;

// save form -> JSON -> save form
template <class R>
R ThroughJson(const R& record) {
    auto back = FromText<R>(ToText(record));
    // A non-fatal check, because ASSERT_TRUE cannot be used in a function that returns a value. If
    // reading fails, the test is marked failed here and value_or hands back a default record, so
    // the caller's later comparisons run without touching an empty optional.
    EXPECT_TRUE(back.has_value());
    return back.value_or(R{});
}

// Adds the sample data that several tests share. FillPlayer builds a full career out of Item and
// the catalogue promotions, so a field newly added to the player record needs a value there and a
// check in the round trip test.
class SaveRecordsTest : public SaveFixture {
protected:
    // Returns a new object on each call, so two items with the same name are still different
    // pointers. Tests rely on this when they compare shared pointers to prove that a load handed
    // back one particular item and not a lookalike.
    std::shared_ptr<ItemWardrobeData> Item(const std::string& name, bool used) {
        auto item = std::make_shared<ItemWardrobeData>();
        item->itemName = name;
        item->bought = true;
        item->used = used;
        return item;
    }

    // A career with something in every field the player record carries.
    void FillPlayer(PlayerData& p) {
        p.playerName = "Dax Harrow";
        p.playerSkinColor = Enums::SkinColor::Asian;
        p.playerSex = Enums::Sex::Female;
        p.playerLanguage = Enums::Lang::Italino;
        p.finisherName = "Harbor Drop";
        p.finisherType = Enums::MoveType::AERIAL;
        p.wrestlingStyle = Enums::WrestlingStyle::SHOWMAN;
        p.disposition = Enums::Disposition::HEEL;
        p.hasDoneTutorial = true;
        // Values differ from their neighbours on purpose: the four reset counters are 2, 1, 4 and
        // 3, and the currencies below are 5000, 320 and 3. If two fields were swapped on the way
        // through the record, equal values would hide it. Keep new values distinct and away from
        // the defaults.
        p._strength = 12.5f;
        p.strenghtReset = 2;
        p._technical = 7.25f;
        p.technicalReset = 1;
        p._speed = 3.0f;
        p.speedReset = 4;
        p._charisma = 9.75f;
        p.charismaReset = 3;
        p._promotersApproval = -4;
        p._wrestlersApproval = 11;
        p._fansApproval = 250;
        p._over = 1234;
        p.level = 6;
        p.money(5000);
        p.miles(320);
        p.tickets(3);
        // One different item in each of three inventories (contract 1, manager 2, referee 5), so a
        // mix-up of either the card position or the item kind shows.
        p.inventoryOpener.Contract(1);
        p.inventoryMainEvent.Manager(2);
        p.inventoryChampion.Referee(5);
        // The second title has no promotion, so there is no name to store for it. Saving must skip
        // the pair as a whole: names and counts are stored in separate lists, and a count of 9
        // left behind without a name would put the two lists out of step.
        p.championships = {{Promotion("Harbor City Wrestling"), 2}, {nullptr, 9}};
        p.midTitleChampionships = {{Promotion("Northgate Pro"), 1}};
        p.championshipIndex = 1;
        p.wardrobe = {Item("Storm Jacket", true), Item("Iron Mask", false)};
        // The outfit and mask point at the same objects the wardrobe owns, while the hair below is
        // an item outside the wardrobe. After a load the outfit must again be the wardrobe's own
        // object, whereas the hair has to be found from its saved name.
        p.equippedOutfit = p.wardrobe[0];
        p.equippedMask = p.wardrobe[1];
        p.equippedHair = Item("Braids", true);
        p.eventsDoneToday = {Promotion("Northgate Pro")};
        p.showTypeConsecutiveCount = 3;
        p.isConsecutiveShowType = Enums::PromotionType::PROMO;
        p.hasDoneIncident = true;
        p._strDoingLeaderboardWeek = "2026-11";
        p._strDoingMultiplayWeek = "2026-10";
        p.SetLeaderboardResults({{"2026-9", 88.5f, 3}});
        p.SetMultiplayboardResults({{"2026-8", 12.0f, 1}});
        // The last argument is the creation date. It is not written to the JSON, so this feud
        // comes back with DateTime::MinValue() in its place, which the round trip test expects.
        p.feuds = {FeudData("Vance Corder", "Harbor City Wrestling", 55.0f, 2, 1, 0, false, engine::DateTime(2026, 1, 2))};
    }
};

// Works in two halves: first the JSON text is inspected for its keys, order and shapes, then that
// text is loaded into a blank player and compared with what FillPlayer set. The first half matters
// on its own, because a key renamed in both writer and reader would still round trip but would no
// longer match existing saves.
TEST_F(SaveRecordsTest, PlayerRoundTripsThroughItsJsonWithTheExactKeys) {
    FillPlayer(player());
    PlayerSaveJSONData saved;
    {
        // The block keeps the log capture alive around SetData alone, so the message found must
        // come from saving the title without a promotion.
        engine::LogCapture log;
        saved.SetData(player());
        EXPECT_TRUE(log.Contains("Nil - continue")) << "a title without a promotion is left out";
    }
    const std::string text = ToText(saved);
    auto doc = engine::json::ParseOrNull(text);
    ASSERT_TRUE(doc);
    // The update time is stored as text under lastUpdateTimeString. The DateTime member stays out
    // of the JSON, which is why it reads back as MinValue further down while the string still
    // holds the moment.
    EXPECT_FALSE(doc->contains("lastUpdateTime"));
    // Several keys are spelled differently from the live members they carry: strengthReset holds
    // strenghtReset, approvalPromoter holds _promotersApproval and isConsecutiveMatch holds
    // isConsecutiveShowType. Renaming a member must leave its key as it is, or the value in
    // existing saves counts as missing and falls back to the default.
    for (const char* key : {"lastUpdateTimeString", "strengthReset", "approvalPromoter", "isConsecutiveMatch",
                            "strDoingMultiplayerWeek", "multiplayboardResults", "inventoryMiddleCard"})
        EXPECT_TRUE(doc->contains(key)) << key;
    EXPECT_EQ(doc->begin().key(), "lastUpdateTimeString") << "declaration order";
    EXPECT_EQ((*doc)["inventoryChampion"].dump(), R"({"_contract":0,"_manager":0,"_referee":5})");
    EXPECT_EQ((*doc)["championshipPromotion"].dump(), R"(["Harbor City Wrestling"])");
    EXPECT_EQ((*doc)["wardrobe"][0].dump(), R"({"name":"Storm Jacket","used":true})");
    EXPECT_EQ((*doc)["feuds"][0].size(), 7u) << "no creation date";
    EXPECT_EQ(saved.lastUpdateTimeString, "2026-03-14T10:00:00Z");

    PlayerSaveJSONData back = ThroughJson(saved);
    EXPECT_EQ(back.lastUpdateTime, engine::DateTime::MinValue());
    // A blank player takes the place of the filled one, so a value that passes below can only have
    // come from the record. The reference p is taken after this swap; one taken earlier would
    // still refer to the replaced object.
    players->playerData = std::make_shared<PlayerData>();
    back.GetData(player());

    PlayerData& p = player();
    EXPECT_EQ(p.playerName, "Dax Harrow");
    EXPECT_EQ(p.playerSkinColor, Enums::SkinColor::Asian);
    EXPECT_EQ(p.playerSex, Enums::Sex::Female);
    EXPECT_EQ(p.playerLanguage, Enums::Lang::Italino);
    EXPECT_EQ(p.finisherType, Enums::MoveType::AERIAL);
    EXPECT_EQ(p.wrestlingStyle, Enums::WrestlingStyle::SHOWMAN);
    EXPECT_EQ(p.disposition, Enums::Disposition::HEEL);
    EXPECT_TRUE(p.hasDoneTutorial);
    EXPECT_FLOAT_EQ(p._strength, 12.5f);
    EXPECT_EQ(p.strenghtReset, 2);
    EXPECT_FLOAT_EQ(p._charisma, 9.75f);
    EXPECT_EQ(p._promotersApproval, -4);
    EXPECT_EQ(p._fansApproval, 250);
    EXPECT_EQ(p._over, 1234);
    EXPECT_EQ(p.level, 6);
    EXPECT_EQ(p.money(), 5000);
    EXPECT_EQ(p.miles(), 320);
    EXPECT_EQ(p.tickets(), 3);
    EXPECT_EQ(p.inventoryOpener.Contract(), 1);
    EXPECT_EQ(p.inventoryMainEvent.Manager(), 2);
    EXPECT_EQ(p.inventoryChampion.Referee(), 5);
    // Two titles went in and one comes out, because the one without a promotion was skipped. Its
    // neighbour keeps its own count of 2.
    ASSERT_EQ(p.championships.size(), 1u);
    EXPECT_EQ(p.championships[0].promotion, Promotion("Harbor City Wrestling"));
    EXPECT_EQ(p.championships[0].count, 2);
    ASSERT_EQ(p.midTitleChampionships.size(), 1u);
    EXPECT_EQ(p.midTitleChampionships[0].count, 1);
    EXPECT_EQ(p.championshipIndex, 1);
    ASSERT_EQ(p.wardrobe.size(), 2u);
    EXPECT_EQ(p.wardrobe[0]->itemName, "Storm Jacket");
    EXPECT_TRUE(p.wardrobe[0]->used);
    EXPECT_FALSE(p.wardrobe[1]->used);
    ASSERT_TRUE(p.equippedOutfit && p.equippedMask && p.equippedHair);
    // Compares pointers, not names: a copy with the same name would fail. Sharing the object keeps
    // the worn outfit and the wardrobe entry from drifting apart when one of them changes.
    EXPECT_EQ(p.equippedOutfit, p.wardrobe[0]) << "the worn outfit is the owned item";
    EXPECT_EQ(p.equippedMask->itemName, "Iron Mask");
    EXPECT_EQ(p.equippedHair->itemName, "Braids");
    ASSERT_EQ(p.eventsDoneToday.size(), 1u);
    EXPECT_EQ(p.eventsDoneToday[0], Promotion("Northgate Pro"));
    EXPECT_EQ(p.showTypeConsecutiveCount, 3);
    EXPECT_EQ(p.isConsecutiveShowType, Enums::PromotionType::PROMO);
    EXPECT_TRUE(p.hasDoneIncident);
    EXPECT_EQ(p._strDoingLeaderboardWeek, "2026-11");
    EXPECT_EQ(p._strDoingMultiplayWeek, "2026-10");
    ASSERT_EQ(p.GetLeaderboardResults().size(), 1u);
    EXPECT_FLOAT_EQ(p.GetLeaderboardResults()[0].fScore, 88.5f);
    ASSERT_EQ(p.GetMultiplayboardResults().size(), 1u);
    EXPECT_EQ(p.GetMultiplayboardResults()[0].nRanking, 1);
    ASSERT_EQ(p.feuds.size(), 1u);
    EXPECT_EQ(p.feuds[0].opponentName, "Vance Corder");
    EXPECT_FLOAT_EQ(p.feuds[0].heatLevel, 55.0f);
    EXPECT_EQ(p.feuds[0].creationDate, engine::DateTime::MinValue());
}

// Replaces the lookup hooks with small catalogues to show where each restored item comes from. The
// hooks capture this test's locals by reference, so they can be called only while the test is
// running.
TEST_F(SaveRecordsTest, EquippedItemsComeFromTheWardrobeCatalogue) {
    auto outfit = Item("Storm Jacket", true);
    auto femaleHair = Item("Braids", true);
    auto beard = Item("Full Beard", true);
    std::vector<std::pair<std::string, bool>> marked;
    // The hook receives the saved name and used pairs, including a name it does not know, and
    // decides what the player owns. Two pairs go in and one item comes back, and that returned
    // list becomes the wardrobe as it stands.
    SaveRecordLinks::loadPlayerWardrobe = [&](const std::vector<std::pair<std::string, bool>>& saved) {
        marked = saved;
        return std::vector<std::shared_ptr<ItemWardrobeData>>{outfit};
    };
    SaveRecordLinks::itemByName = [&](const std::string& name) { return name == "Storm Jacket" ? outfit : nullptr; };
    // Answers only for Female, so the hair is found only if the saved sex (1 in the JSON below) is
    // what reaches the lookup. Were the blank player's default, Male, passed instead, the hair
    // would come back null.
    SaveRecordLinks::hairByName = [&](const std::string& name, Enums::Sex sex) {
        return name == "Braids" && sex == Enums::Sex::Female ? femaleHair : nullptr;
    };
    // itemByName above knows nothing but the jacket, so the "Full Beard" saved in the mask slot
    // can be found only here.
    SaveRecordLinks::beardByName = [&](const std::string& name, Enums::Sex) { return name == "Full Beard" ? beard : nullptr; };

    auto record = FromText<PlayerSaveJSONData>(
        R"({"playerSex":1,"wardrobe":[{"name":"Storm Jacket","used":true},{"name":"Gone Item","used":false}],)"
        R"("equippedOutfit":"Storm Jacket","equippedHair":"Braids","equippedMask":"Full Beard"})");
    ASSERT_TRUE(record);
    record->GetData(player());
    EXPECT_EQ(marked, (std::vector<std::pair<std::string, bool>>{{"Storm Jacket", true}, {"Gone Item", false}}));
    EXPECT_EQ(player().wardrobe, std::vector<std::shared_ptr<ItemWardrobeData>>{outfit});
    EXPECT_EQ(player().equippedOutfit, outfit);
    EXPECT_EQ(player().equippedHair, femaleHair) << "looked up among the hairs of the player's sex";
    EXPECT_EQ(player().equippedMask, beard) << "a mask name that is a beard's gives the beard back";

    // Loads onto the same player as before, whose slots are now filled. A name that matches
    // nothing and a key that is absent must both clear the slot; leaving it alone would carry an
    // item over from the previous career.
    auto bare = FromText<PlayerSaveJSONData>(R"({"equippedOutfit":"Nothing Like It","equippedMask":""})");
    bare->GetData(player());
    EXPECT_EQ(player().equippedOutfit, nullptr);
    EXPECT_EQ(player().equippedMask, nullptr);
    EXPECT_EQ(player().equippedHair, nullptr);
}

TEST_F(SaveRecordsTest, GameCalendarTravelsAsDayCounts) {
    // Three different numbers, so that current, next and last cannot be confused. SetData reads
    // them through the getter hooks, and GetData hands them back through the setter hooks.
    int current = 45, next = 49, last = 42;
    SaveRecordLinks::currentTotalDays = [&] { return current; };
    SaveRecordLinks::incidentNextTotalDays = [&] { return next; };
    SaveRecordLinks::incidentLastTotalDays = [&] { return last; };
    PlayerSaveJSONData saved;
    saved.SetData(player());
    EXPECT_EQ(saved.currentTotalDays, 45);
    std::vector<std::string> calls;
    // Both setters write into one list, so the comparison at the end checks the order between the
    // two hooks as well as their arguments. The first entry reads "incident 49 42", the next day
    // before the last one.
    SaveRecordLinks::setIncidentTotalDays = [&](int n, int l) { calls.push_back("incident " + std::to_string(n) + " " + std::to_string(l)); };
    SaveRecordLinks::setDateFromTotalDays = [&](int d) { calls.push_back("date " + std::to_string(d)); };
    ThroughJson(saved).GetData(player());
    EXPECT_EQ(calls, (std::vector<std::string>{"incident 49 42", "date 45"})) << "incident days first, then the date";
}

// Loading replaces what is in memory: loading the same record twice changes nothing more.
TEST_F(SaveRecordsTest, LoadingTwiceNeverDuplicatesTitlesRatingsOrPromotions) {
    FillPlayer(player());
    auto harbor = Promotion("Harbor City Wrestling");
    harbor->_showRatings = {4.0f, 3.0f};
    harbor->promotionPerformance = 1.75f;
    PlayerSaveJSONData p;
    p.SetData(player());
    PromotionSaveJSONData r;
    r.SetData();
    // Both texts are fixed before the loop, so the second pass loads the same input as the first.
    // A loader that appended would show up at once: ratings would grow from two to four and the
    // title list from one to two.
    const std::string playerText = ToText(p), promoText = ToText(r);

    for (int load = 0; load < 2; ++load) {
        FromText<PromotionSaveJSONData>(promoText)->GetData();
        FromText<PlayerSaveJSONData>(playerText)->GetData(player());
    }
    ASSERT_EQ(player().championships.size(), 1u);
    EXPECT_EQ(player().championships[0].count, 2) << "the stored count, not the stored count plus one";
    EXPECT_EQ(harbor->_showRatings, (std::vector<float>{4.0f, 3.0f}));
    EXPECT_FLOAT_EQ(harbor->promotionPerformance, 1.75f);
    EXPECT_EQ(promotions->GetPromotionsUnlocked().size(), 2u);

    // Another career's record: what the first one unlocked and won does not stay behind.
    auto other = FromText<PromotionSaveJSONData>(
        R"({"promotions":[{"promotionName":"Ironvale Grapple","showRatings":[5],"promoterHappiness":60}]})");
    ASSERT_TRUE(other);
    other->GetData();
    // The record names only Ironvale Grapple, so the unlocked list is that one promotion and
    // nothing else. Harbor loses its ratings and its unlock although the record says nothing about
    // it: absence counts as not part of this career.
    EXPECT_EQ(promotions->GetPromotionsUnlocked(), (std::vector<std::shared_ptr<PromotionData>>{Promotion("Ironvale Grapple")}));
    EXPECT_TRUE(harbor->_showRatings.empty());
    EXPECT_FALSE(harbor->isUnlocked);
}

TEST_F(SaveRecordsTest, PromotionRoundTripsWithChampionsMatchesAndContract) {
    auto harbor = Promotion("Harbor City Wrestling");
    harbor->hadContractBefore = true;
    harbor->milesSpent = 40;
    harbor->playerPosition = Enums::Position::UPPER;
    harbor->SetChampion("Milo Strand");
    harbor->SetMidTitleChampion("Vance Corder");
    harbor->_showRatings = {2.0f, 5.0f};
    harbor->promotionPerformance = 1.75f;
    // The first result is a real one and the second is blank. Only the first is written, so one
    // result is expected both in the record and after loading.
    harbor->_showResults = {{4.5f, "Milo Strand", 12, 1, true, 1}, {0, "", 0, 0, false, 0}};
    harbor->isFirstMatch = false;
    harbor->noShowCount = 1;
    harbor->promoterHappiness = 77;
    harbor->hasContract = true;
    harbor->hasPermissionToCancelBooking = true;
    harbor->contractPayPerMatch = 300;
    harbor->_contractDates = 6;
    harbor->_contractDatesLeft = 4;
    harbor->_contractDatesToSchedule = 3;
    harbor->contractPosition = Enums::Position::MID;
    harbor->matchWinCount = 5;
    harbor->matchLossCount = 2;
    PromotionData::MatchRecord best;
    best.score = 4.75f;
    best.opponent = harbor->roster[1]->wrestlerData;
    best.eventDate = PromotionSaveJSONData::DateFromTotalDays(20);
    best.eventName = "Harbor Nights";
    best.won = true;
    // Only the highest match is set and _lowestMatch is left missing, so both forms pass through
    // the record. The opponent is stored as a name and has to be tied to a roster member again on
    // load.
    harbor->_highestMatch = best;

    PromotionSaveJSONData saved;
    saved.SetData();
    ASSERT_EQ(saved.promotions.size(), 2u) << "the unlocked ones, in catalogue order";
    EXPECT_EQ(saved.promotions[0].wrestlerChampion, "Milo Strand");
    EXPECT_EQ(saved.promotions[0].showResults.size(), 1u) << "results of no kind are not kept";
    EXPECT_EQ(saved.promotions[0].lowestMatch.opponent, "") << "a missing match is stored blank";

    auto back = ThroughJson(saved);
    // A fresh object takes over the promotion's catalogue slot, so nothing checked below can be
    // left over from harbor, which stays alive only through the local pointer. Slot 0 is right
    // because harbor is also the first entry in the saved list, which follows catalogue order.
    // Just the mid title's name is copied by hand; its champion must come from the record.
    auto fresh = MakePromotion("Harbor City Wrestling", {"Vance Corder", "Milo Strand"}, false);
    fresh->midTitleName = harbor->midTitleName;
    promotions->_allPromotionData[0] = fresh;
    back.GetData();
    EXPECT_TRUE(fresh->isUnlocked);
    EXPECT_TRUE(fresh->hadContractBefore);
    EXPECT_EQ(fresh->milesSpent, 40);
    EXPECT_EQ(fresh->playerPosition, Enums::Position::UPPER);
    ASSERT_TRUE(fresh->PromotionChampion());
    EXPECT_EQ(fresh->PromotionChampion()->Name(), "Milo Strand");
    ASSERT_TRUE(fresh->MidTitleChampion());
    EXPECT_EQ(fresh->MidTitleChampion()->Name(), "Vance Corder");
    EXPECT_EQ(fresh->_showRatings, (std::vector<float>{2.0f, 5.0f}));
    ASSERT_EQ(fresh->_showResults.size(), 1u);
    EXPECT_EQ(fresh->_showResults[0].opponent, "Milo Strand");
    EXPECT_EQ(fresh->promoterHappiness, 77);
    EXPECT_TRUE(fresh->hasContract);
    EXPECT_EQ(fresh->contractPayPerMatch, 300);
    EXPECT_EQ(fresh->_contractDates, 6);
    EXPECT_EQ(fresh->_contractDatesLeft, 4);
    EXPECT_EQ(fresh->_contractDatesToSchedule, 3);
    EXPECT_EQ(fresh->contractPosition, Enums::Position::MID);
    EXPECT_EQ(fresh->matchWinCount, 5);
    ASSERT_TRUE(fresh->_highestMatch);
    EXPECT_FLOAT_EQ(fresh->_highestMatch->score, 4.75f);
    // Pointer equality again: the opponent must be the object in the new promotion's roster, not a
    // copy and not the one harbor's roster holds.
    EXPECT_EQ(fresh->_highestMatch->opponent, fresh->roster[1]->wrestlerData) << "the roster's own wrestler";
    EXPECT_EQ(PromotionData::TotalDaysFromDate(fresh->_highestMatch->eventDate), 20);
    EXPECT_EQ(fresh->_highestMatch->eventName, "Harbor Nights");
    // A missing match does not come back as missing. It is saved as a blank entry and loads as a
    // present match whose opponent is null, so code that reads it after a load has to check the
    // opponent as well.
    ASSERT_TRUE(fresh->_lowestMatch);
    EXPECT_EQ(fresh->_lowestMatch->opponent, nullptr);
}

TEST_F(SaveRecordsTest, ContractCountsOnLoad) {
    // D, L and S are the saved dates, dates left and dates to schedule; the remaining members are
    // what the live promotion must show after loading.
    struct Case {
        int D, L, S;
        bool contract;
        int dates, left, toSchedule;
    };
    const Case cases[] = {
        {6, 4, 5, true, 6, 4, 4},   // to schedule is at most what is left
        {6, 4, 2, true, 6, 4, 2},
        {5, 0, 3, false, 0, 0, 0},  // nothing left: no contract
        {0, 4, 3, false, 0, 4, 0},  // no dates: no contract
        {6, 4, -1, true, 6, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.D << "/" << c.L << "/" << c.S);
        PromotionSaveJSONData::Promotion entry;
        entry.promotionName = "Northgate Pro";
        // Both flags are saved as true in each case, so where they load as false it is the counts
        // that decided it. A contract needs dates and dates left both above zero. With 6/4/5 the
        // number to schedule drops to 4, the dates left, and with 6/4/-1 it rises to 0. With 0/4/3
        // the contract is gone, yet the 4 dates left are kept.
        entry.hasContract = true;
        entry.hasPermissionToCancelBooking = true;
        entry.contractDates = c.D;
        entry.contractDatesLeft = c.L;
        entry.contractDatesToSchedule = c.S;
        entry.GetData();
        auto p = Promotion("Northgate Pro");
        EXPECT_EQ(p->hasContract, c.contract);
        EXPECT_EQ(p->hasPermissionToCancelBooking, c.contract);
        EXPECT_EQ(p->_contractDates, c.dates);
        EXPECT_EQ(p->_contractDatesLeft, c.left);
        EXPECT_EQ(p->_contractDatesToSchedule, c.toSchedule);
    }
}

TEST_F(SaveRecordsTest, ScheduleAlwaysWritesSevenWeekdaysAndDropsUnknownNames) {
    // Weeks are looked up by number, and asking for one that does not exist creates it. That is
    // how week 5 comes into being below without a booking, and why the saved list is expected to
    // hold two weeks.
    auto& week = player().scheduleData.schedule[3];
    week.weekdays[2].slots[0] = Promotion("Northgate Pro");
    week.weekdays[2].slots[1] = Promotion("Harbor City Wrestling");
    player().scheduleData.schedule[5];  // a week with nothing booked
    ScheduleSaveJSONData saved;
    saved.SetSchedule(player());
    auto doc = engine::json::ParseOrNull(ToText(saved));
    ASSERT_TRUE(doc);
    ASSERT_EQ((*doc)["schedule"].size(), 2u);
    EXPECT_EQ((*doc)["schedule"][0]["weekdays"].size(), 7u);
    // An empty day is still written, with its number and an empty list. Days count from 0, so
    // index 6 is the last of the seven.
    EXPECT_EQ((*doc)["schedule"][1]["weekdays"][6].dump(), R"({"weekday":6,"promotions":[]})");
    EXPECT_EQ((*doc)["schedule"][0]["weekdays"][2]["promotions"].dump(), R"(["Northgate Pro","Harbor City Wrestling"])");

    player().scheduleData.schedule.clear();
    ThroughJson(saved).GetSchedule(player());
    ASSERT_EQ(player().scheduleData.schedule.size(), 2u);
    EXPECT_EQ(player().scheduleData.schedule[3].weekdays[2].slots[1], Promotion("Harbor City Wrestling"));

    // Unknown names fill nothing; a fourth name is dropped; a bad weekday or repeated week is skipped.
    auto odd = FromText<ScheduleSaveJSONData>(R"({"schedule":[
        {"week":1,"weekdays":[{"weekday":0,"promotions":["Gone Promotion","Northgate Pro","Northgate Pro","Northgate Pro","Harbor City Wrestling"]},
                              {"weekday":9,"promotions":["Northgate Pro"]}]},
        {"week":1,"weekdays":[{"weekday":1,"promotions":["Northgate Pro"]}]}]})");
    ASSERT_TRUE(odd);
    odd->GetSchedule(player());
    // Weeks 3 and 5 from the previous load are gone, and the two entries for week 1 make a single
    // week.
    ASSERT_EQ(player().scheduleData.schedule.size(), 1u);
    const auto& day0 = player().scheduleData.schedule[1].weekdays[0].slots;
    // The five saved names for this day are one unknown, Northgate three times, then Harbor. The
    // unknown name uses up no slot, so the Northgates take slots 0, 1 and 2 and Harbor finds no
    // room.
    EXPECT_EQ(day0[0], Promotion("Northgate Pro"));
    EXPECT_EQ(day0[2], Promotion("Northgate Pro"));
    // The weekday 1 booking sits in the second entry for week 1. The first entry wins and the two
    // are not merged, so this slot stays empty.
    EXPECT_EQ(player().scheduleData.schedule[1].weekdays[1].slots[0], nullptr);
}

TEST_F(SaveRecordsTest, SmallRecordsRoundTrip) {
    // Boosts shop.
    shop->_shopInfo = {{Enums::InventoryPosition::OPENER, {3, false}, {1, true}, {2, false}},
                       {Enums::InventoryPosition::CHAMPION, {0, true}, {4, false}, {5, true}}};
    shop->_milesInfo = {7, true};
    shop->_aeroplaneInfo = {2, false};
    auto boosts = ThroughJson(shop->SetSaveData());
    // Pins the start of the text: the key names, their order and the position written as a number,
    // not as a name.
    EXPECT_TRUE(ToText(boosts).starts_with(R"({"shopInfo":[{"position":0,"manager":{"itemQuantity":3,"itemBought":false},)"));
    // Emptied before loading, so the offers checked next come from the record and not from the
    // setup above.
    shop->_shopInfo.clear();
    shop->_milesInfo = {};
    shop->GetLoadedData(boosts);
    // Two saved positions: the shop is repaired to all six, the saved offers kept in place.
    ASSERT_EQ(shop->_shopInfo.size(), 6u);
    EXPECT_EQ(shop->_shopInfo[0].manager, (ShopBoostsDataManager::ItemInfo{3, false}));
    // CHAMPION was saved as the second entry but belongs at index 5. After the repair an entry's
    // index equals its position number, so code may index the shop by position.
    EXPECT_EQ(shop->_shopInfo[5].contract, (ShopBoostsDataManager::ItemInfo{5, true}));
    EXPECT_EQ(shop->_milesInfo, (ShopBoostsDataManager::ItemInfo{7, true}));

    // Daily challenges.
    challenges->_challengeWinMatch.ChallengeProgress(3);
    challenges->_challengeRespondIncident.hasRedeemed = true;
    auto daily = ThroughJson(challenges->SetSaveData());
    EXPECT_TRUE(ToText(daily).starts_with(R"({"ChallengeWinMatch":{"Progress":3,"HasRedeemed":false},)"));
    challenges->_challengeWinMatch.ChallengeProgress(0);
    challenges->_challengeRespondIncident.hasRedeemed = false;
    challenges->GetLoadedData(daily);
    EXPECT_EQ(challenges->_challengeWinMatch.ChallengeProgress(), 3);
    EXPECT_TRUE(challenges->_challengeRespondIncident.hasRedeemed);

    // Reset moments.
    ResetSaveJSONData reset;
    // The record keeps day, month, year, hour and minute but no seconds. The full text comparison
    // below would fail if a part were added or the order changed.
    reset.PreviousDate = ResetSaveJSONData::DateTimeInfo::From(engine::DateTime(2026, 3, 13));
    reset.PreviousHour = ResetSaveJSONData::DateTimeInfo::From(engine::DateTime(2026, 3, 14, 10, 45, 0));
    auto resetBack = ThroughJson(reset);
    EXPECT_EQ(ToText(resetBack), R"({"PreviousDate":{"day":13,"month":3,"year":2026,"hour":0,"minute":0},)"
                                 R"("PreviousHour":{"day":14,"month":3,"year":2026,"hour":10,"minute":45}})");
    EXPECT_EQ(resetBack.PreviousHour.ToDateTime()->Minute(), 45);

    // Show opponents.
    player().matchOpponentList = {{"Northgate Pro", {"Ada Kestrel", "Bruno Vale"}, {1, 2}, {100, 200}}};
    player().promoOpponentList = {{"Harbor City Wrestling", {"Milo Strand"}, {3}, {50}}};
    auto show = ThroughJson(PlayerShowJSONData::SetShowData(player()));
    player().matchOpponentList.clear();
    PlayerShowJSONData::GetShowData(player(), &show);
    ASSERT_EQ(player().matchOpponentList.size(), 1u);
    EXPECT_EQ(player().matchOpponentList[0].opponentReward, (std::vector<int>{100, 200}));
    EXPECT_EQ(player().promoOpponentList[0].opponentNames, (std::vector<std::string>{"Milo Strand"}));
    // A null record means there is no show data. It clears both lists, so opponents from an
    // earlier career are not left standing.
    PlayerShowJSONData::GetShowData(player(), nullptr);
    EXPECT_TRUE(player().matchOpponentList.empty());
    EXPECT_TRUE(player().promoOpponentList.empty());
}

// Damaged documents load with defaults (or as no record), never crash.
TEST_F(SaveRecordsTest, DamagedPlayerDocuments) {
    // readable says whether FromText should yield a record at all. Unreadable cases carry a null
    // check, which must not be called; the loop moves on to the next case before reaching it.
    struct Case {
        const char* name;
        const char* json;
        bool readable;
        std::function<void(const PlayerData&)> check;
    };
    const Case cases[] = {
        {"empty text", "", false, nullptr},
        {"truncated", R"({"playerName":"Dax","money":5)", false, nullptr},
        {"not an object", R"(["playerName"])", false, nullptr},
        {"missing keys keep the defaults", R"({"playerName":"Dax"})", true,
         [](const PlayerData& p) {
             EXPECT_EQ(p.playerName, "Dax");
             EXPECT_EQ(p.money(), 0);
             EXPECT_TRUE(p.championships.empty());
         }},
        {"wrong types count as missing", R"({"playerName":7,"money":"lots","level":2.5,"feuds":{"a":1},"wardrobe":[{"name":"x"},3]})", true,
         [](const PlayerData& p) {
             // A value of the wrong type is handled like a missing key, so one bad field does not
             // cost the rest of the record. 2.5 is not cut down to 2 for the level, and a list
             // containing one bad element is given up as a whole.
             EXPECT_EQ(p.playerName, "");
             EXPECT_EQ(p.money(), 0);
             EXPECT_EQ(p.level, 0);
             EXPECT_TRUE(p.feuds.empty());
             EXPECT_TRUE(p.wardrobe.empty()) << "a list with one bad element is not half read";
         }},
        {"negative currencies are raised to 0", R"({"money":-50,"miles":-1,"tickets":-3,"inventoryOpener":{"_contract":-4}})", true,
         [](const PlayerData& p) {
             EXPECT_EQ(p.money(), 0);
             EXPECT_EQ(p.miles(), 0);
             EXPECT_EQ(p.tickets(), 0);
             EXPECT_EQ(p.inventoryOpener.Contract(), 0);
         }},
        {"unknown enumeration values keep the default", R"({"playerSex":7,"playerLanguage":-1,"isConsecutiveMatch":99,"disposition":2})", true,
         [](const PlayerData& p) {
             EXPECT_EQ(p.playerSex, Enums::Sex::Male);
             EXPECT_EQ(p.playerLanguage, Enums::Lang::English);
             EXPECT_EQ(p.isConsecutiveShowType, Enums::PromotionType::UNKNOWN);
             // Value 2 is a known disposition and loads normally, which shows that the bad values
             // beside it do not spoil good ones in the same document.
             EXPECT_EQ(p.disposition, Enums::Disposition::HEEL);
         }},
        {"numbers too large for an int", R"({"money":99999999999,"over":1e40})", true,
         [](const PlayerData& p) {
             // These numbers do not fit an int, so they count as missing and give 0. That differs
             // from a number that fits but is too high, such as 2147483647, which is lowered to
             // the top of its range instead.
             EXPECT_EQ(p.money(), 0);
             EXPECT_EQ(p.Over(), 0);
         }},
        {"title lists of different lengths and unknown names",
         R"({"championshipCount":[3,1],"championshipPromotion":["Gone Promotion","Northgate Pro","Harbor City Wrestling"],"eventsDoneToday":["Gone","Northgate Pro"]})", true,
         [this](const PlayerData& p) {
             // Counts and names are paired by index before unknown names are removed. Index 0 (3,
             // "Gone Promotion") is dropped, index 1 gives Northgate with 1, and index 2 has a
             // name but no count. Filtering the names first would wrongly give Northgate the count
             // of 3. A failed ASSERT here leaves just this lambda, and the loop goes on.
             ASSERT_EQ(p.championships.size(), 1u);
             EXPECT_EQ(p.championships[0].promotion, Promotion("Northgate Pro"));
             EXPECT_EQ(p.championships[0].count, 1);
             EXPECT_EQ(p.eventsDoneToday.size(), 1u);
         }},
        {"feud heat out of range", R"({"feuds":[{"opponentName":"Rex","heatLevel":400}]})", true,
         [](const PlayerData& p) {
             ASSERT_EQ(p.feuds.size(), 1u);
             EXPECT_EQ(p.feuds[0].heatLevel, 100.0f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a blank player, so a default seen in a check is a real default and
        // not a value left by the case before.
        players->playerData = std::make_shared<PlayerData>();
        auto record = FromText<PlayerSaveJSONData>(c.json);
        ASSERT_EQ(record.has_value(), c.readable);
        if (!record) continue;
        record->GetData(player());
        c.check(player());
    }
}

TEST_F(SaveRecordsTest, DamagedOtherDocuments) {
    // Promoter happiness is kept within 0..100, an unknown position keeps the default.
    for (auto [happiness, expected] : {std::pair{130, 100}, {-5, 0}, {40, 40}}) {
        // The number is spliced into the JSON between two raw strings. 130 loads as 100, -5 as 0
        // and 40 unchanged, while position 12 matches no known one and leaves OPENER in place.
        auto r = FromText<PromotionSaveJSONData>(R"({"promotions":[{"promotionName":"Northgate Pro","promoterHappiness":)" +
                                                 std::to_string(happiness) + R"(,"playerPosition":12}]})");
        ASSERT_TRUE(r);
        r->GetData();
        EXPECT_EQ(Promotion("Northgate Pro")->promoterHappiness, expected);
        EXPECT_EQ(Promotion("Northgate Pro")->playerPosition, Enums::Position::OPENER);
    }
    // A promotion the catalogue no longer has is skipped; the others still load.
    auto gone = FromText<PromotionSaveJSONData>(
        R"({"promotions":[{"promotionName":"Closed Down Federation","milesSpent":5},{"promotionName":"Northgate Pro","milesSpent":8}]})");
    ASSERT_TRUE(gone);
    gone->GetData();
    EXPECT_EQ(Promotion("Northgate Pro")->milesSpent, 8);
    EXPECT_EQ(Promotion("Closed Down Federation"), nullptr);

    // A promotions record with a wrong-typed list changes nothing (it is no record of any career).
    const auto unlocked = promotions->GetPromotionsUnlocked();
    auto r = FromText<PromotionSaveJSONData>(R"({"promotions":"all of them"})");
    ASSERT_TRUE(r);
    // The document is a readable object, but its list is unusable. Treating that as an empty list
    // would lock each promotion, since a load forgets those it does not find, so the load must do
    // nothing instead.
    r->GetData();
    EXPECT_EQ(promotions->GetPromotionsUnlocked(), unlocked);

    // The two lines mark the boundary between kinds of damage: text that breaks off gives no
    // record, while complete JSON with a wrong-typed member gives a record whose member is empty.
    EXPECT_FALSE(FromText<ScheduleSaveJSONData>(R"({"schedule":[{"week":1,)"));
    EXPECT_TRUE(FromText<ScheduleSaveJSONData>(R"({"schedule":7})")->schedule.empty());

    // Boosts: a position outside the six card positions, a negative quantity.
    auto boosts = FromText<BoostsStoreSaveJSONData>(R"({"shopInfo":[{"position":6,"manager":{"itemQuantity":-3}}]})");
    ASSERT_TRUE(boosts);
    // Valid positions run from 0 to 5. The 6 is replaced while the text is being read, before the
    // shop sees the record, and so is the negative quantity.
    EXPECT_EQ(boosts->shopInfo[0].position, Enums::InventoryPosition::OPENER);
    EXPECT_EQ(boosts->shopInfo[0].manager.itemQuantity, 0);

    // Daily challenge progress beyond the goal is held to it.
    auto daily = FromText<DailyChallengeJSONData>(R"({"ChallengeWinMatch":{"Progress":500,"HasRedeemed":"yes"}})");
    ASSERT_TRUE(daily);
    challenges->GetLoadedData(*daily);
    // The goal of this challenge is 5, so 500 is brought down to it. "yes" is text and not a
    // boolean, so the redeemed flag stays false.
    EXPECT_EQ(challenges->_challengeWinMatch.ChallengeProgress(), 5);
    EXPECT_FALSE(challenges->_challengeWinMatch.hasRedeemed);

    // Reset parts that make no date.
    auto reset = FromText<ResetSaveJSONData>(R"({"PreviousDate":{"day":31,"month":2,"year":2026}})");
    ASSERT_TRUE(reset);
    // 31 February is rejected rather than rolled over into March. The second moment is absent from
    // the JSON, so its parts are zero, and month 0 and day 0 form no date either.
    EXPECT_EQ(reset->PreviousDate.ToDateTime(), std::nullopt);
    EXPECT_EQ(reset->PreviousHour.ToDateTime(), std::nullopt) << "all zero";

    // Show lists of different lengths are dropped, not indexed past their end.
    auto show = FromText<PlayerShowJSONData>(
        R"({"matchOpponentList":[{"promotion":"Northgate Pro","opponentNames":["A","B"],"opponentDifficulty":[1],"opponentReward":[1,2]},
                                 {"promotion":"Harbor City Wrestling","opponentNames":["C"],"opponentDifficulty":[1],"opponentReward":[2]}]})");
    ASSERT_TRUE(show);
    PlayerShowJSONData::GetShowData(player(), &*show);
    // The first entry has two names but one difficulty, so it is dropped whole; the second has one
    // of each and stays. Readers can therefore use a single index across the three lists.
    ASSERT_EQ(player().matchOpponentList.size(), 1u);
    EXPECT_EQ(player().matchOpponentList[0].promotion, "Harbor City Wrestling");
}

}  // namespace

// Extreme stored numbers load held to what a career can reach, so nothing later wraps around:
// a reward on top of the most money, a level-up from the highest level.
TEST_F(SaveRecordsTest, ExtremeStoredNumbersAreHeldToTheirRanges) {
    struct Case {
        const char* json;
        int money, level, over;
        float strength;
    };
    // Together the rows show the ranges: money and over from 0 to 1,000,000,000, level from 0 to
    // 10,000, strength from -1,000,000 to 1,000,000. The last row lies inside them and must load
    // unchanged, so a limit set too tight would fail as well.
    const Case cases[] = {
        {R"({"money":2147483647,"level":2147483647,"over":2147483647,"strength":3e38})", 1'000'000'000, 10'000,
         1'000'000'000, 1e6f},
        {R"({"money":-2147483648,"level":-2147483648,"over":-7,"strength":-3e38})", 0, 0, 0, -1e6f},
        {R"({"money":505,"level":12,"over":3400,"strength":41.5})", 505, 12, 3400, 41.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto record = engine::json::FromText<PlayerSaveJSONData>(c.json);
        ASSERT_TRUE(record);
        record->GetData(player());
        EXPECT_EQ(player().money(), c.money);
        EXPECT_EQ(player().level, c.level);
        EXPECT_EQ(player()._over, c.over);
        EXPECT_FLOAT_EQ(player()._strength, c.strength);
        // A reward on top stays a positive amount.
        player().money(player().money() + 1'000'000'000);
        // Starting from the highest money, the sum is 2,000,000,000, still below the largest
        // 32-bit int, 2,147,483,647. Raising the money limit would need this margin checked again,
        // because a sum that wraps turns negative.
        EXPECT_GT(player().money(), 0);
    }
}

namespace {

// Loading a promotions record looks every saved name up in the catalogue at once: a known one
// is applied, a board title's is known and kept nowhere, an unknown one is carried into the next
// record, and a catalogue promotion the record does not name is forgotten.
TEST_F(SaveRecordsTest, APromotionsRecordMatchesEachSavedNameToTheCatalogueOnce) {
    // These three are loose objects outside the catalogue and serve only to build the entries of
    // the record. They cover the three outcomes of a name lookup: known, unknown and board title.
    PromotionData harbor, gone, board;
    harbor.promotionName = "Harbor City Wrestling";
    harbor.milesSpent = 42;
    gone.promotionName = "Gone Federation";
    board.promotionName = std::string(PromotionDataManager::BoardTitleCompetition);
    PromotionSaveJSONData record;
    record.promotions = {PromotionSaveJSONData::Promotion(harbor), PromotionSaveJSONData::Promotion(gone),
                         PromotionSaveJSONData::Promotion(board)};
    record.GetData();

    auto* live = promotions->GetPromotionWithName("Harbor City Wrestling").get();
    EXPECT_TRUE(live->isUnlocked);
    EXPECT_EQ(live->milesSpent, 42);
    EXPECT_FALSE(promotions->GetPromotionWithName("Northgate Pro")->isUnlocked) << "not in the record: forgotten";
    // The unknown entry is kept in a static list, so it outlives the record that was loaded. Just
    // one entry is expected, because the board title is recognised and not carried along.
    ASSERT_EQ(PromotionSaveJSONData::unresolved.size(), 1u);
    EXPECT_EQ(PromotionSaveJSONData::unresolved[0].promotionName, "Gone Federation");

    PromotionSaveJSONData next;
    next.SetData();
    std::vector<std::string> names;
    for (const auto& p : next.promotions) names.push_back(p.promotionName);
    // The new record lists the unlocked catalogue promotions first and the carried entry after
    // them. Saving again therefore does not lose a promotion this catalogue does not know, while
    // Northgate, forgotten by the load, is not written.
    EXPECT_EQ(names, (std::vector<std::string>{"Harbor City Wrestling", "Gone Federation"}));
}

}  // namespace
