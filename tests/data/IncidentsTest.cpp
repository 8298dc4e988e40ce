/*
 * Checks that designer values reach the accessors of IncidentDataManager, that the incident bank
 * loads complete, and that ChooseIncident picks sensibly from full, damaged and missing banks.
 * Most tests call the manager's static functions on a bank: either the English one, or a small one
 * glued together from Record strings and turned into a document by Parse. ChooseIncident takes a
 * bank pointer that may be null, a platform list whose order matters because a first incident is
 * looked for from its back, a first-incident flag, and the fixture's generator.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/IncidentDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {

using Json = engine::json::Json;

// A text that does not parse fails the test without ending it. The caller then gets a default Json
// instead of a dereferenced empty optional, so the checks after it still run.
Json Parse(const char* text) {
    auto doc = engine::json::ParseOrNull(text);
    EXPECT_TRUE(doc.has_value());
    return doc ? *doc : Json();
}

// A record whose question names it.
std::string Record(const std::string& q, const std::string& news = R"(["Paper"])") {
    // Both arguments are pasted in unescaped: q must hold no quotes or backslashes, and news must
    // be a whole JSON array with its brackets. Passing "[]" gives a record with no publications.
    return R"({"incidentDescription": ")" + q + R"(", "incidentText": "t", "first": "a", "second": "b", "third": "c", "news": )" +
           news + "}";
}

class IncidentsTest : public ::testing::Test {
protected:
    // The printing switch is shared by the whole program, so TearDown has to turn it back on.
    // LogCapture still sees messages while printing is off, and the warning checks below depend on
    // that.
    void SetUp() override { engine::Log::SetPrinting(false); }
    void TearDown() override { engine::Log::SetPrinting(true); }
    // gtest builds a new fixture object for each test, so the draws of one test do not depend on
    // how many another made.
    engine::Random random{5};
};

TEST_F(IncidentsTest, DesignerValuesLandInTheFieldsOfTheirOwnNames) {
    engine::Scene scene;
    auto* incidents = scene.CreateObject("Incidents")->AddComponent<IncidentDataManager>();
    scene.Start();
    // Within each group the numbers differ, so two fields filled from each other's names would
    // show up below.
    auto doc = engine::json::FromText<IncidentDeveloperJSONData>(
        R"({"positionRewardUnlockLevels": {"lowerCard": 2, "midCard": 4, "upperCard": 6, "mainEvent": 8, "champion": 12},
            "itemReward": {"miles": 150, "contract": 3, "referee": 1, "manager": 2}})");
    ASSERT_TRUE(doc.has_value());
    incidents->GetDeveloperData(*doc);
    EXPECT_EQ(incidents->IncidentUnlockLowerCard(), 2);
    EXPECT_EQ(incidents->IncidentUnlockMidCard(), 4);
    EXPECT_EQ(incidents->IncidentUnlockUpperCard(), 6);
    EXPECT_EQ(incidents->IncidentUnlockMainEvent(), 8);
    EXPECT_EQ(incidents->IncidentUnlockChampion(), 12);
    EXPECT_EQ(incidents->MilesReward(), 150);
    EXPECT_EQ(incidents->ContractReward(), 3);
    EXPECT_EQ(incidents->ManagerReward(), 2);
    EXPECT_EQ(incidents->RefereeReward(), 1);

    // The capture opens after the first manager has started, so the warning it finds comes from
    // the second one. The instance pointer must stay with the first.
    engine::LogCapture log;
    scene.CreateObject("Again")->AddComponent<IncidentDataManager>();
    EXPECT_TRUE(log.Contains("Multiple IncidentDataManager!"));
    EXPECT_EQ(IncidentDataManager::instance, incidents);
}

TEST_F(IncidentsTest, TheEnglishBankHasFifteenCompleteIncidentsOnEveryPlatform) {
    // The bank folders are spelt like the enumerators, Italino included, and these literals pin
    // that spelling.
    EXPECT_EQ(IncidentDataManager::BankPath(Enums::Lang::English), "JSON Files/English/incidents");
    EXPECT_EQ(IncidentDataManager::BankPath(Enums::Lang::Italino), "JSON Files/Italino/incidents");
    auto bank = IncidentDataManager::LoadBank(Enums::Lang::English);
    ASSERT_TRUE(bank);
    // One set serves all platforms, so a question repeated on a different platform is caught as
    // well.
    std::set<std::string> questions;
    for (const auto& platform : IncidentDataManager::DefaultPlatforms()) {
        const auto records = IncidentDataManager::PlatformIncidents(*bank, platform);
        EXPECT_GE(records.size(), 15u) << platform;
        // PlatformIncidents leaves out unusable records. A size equal to that of the raw array
        // therefore means none was dropped.
        EXPECT_EQ(records.size(), bank->at("Incidents").at(platform).size()) << platform << ": every record usable";
        for (const auto& r : records) {
            EXPECT_FALSE(r.incidentText.empty() || r.first.empty() || r.second.empty() || r.third.empty())
                << r.incidentDescription;
            EXPECT_FALSE(r.news.empty()) << r.incidentDescription;
            for (const auto& name : r.news)
                EXPECT_TRUE(engine::Resources::IsValidPath("Art/Logos/Publications/" + name)) << name;
            // insert reports false in second when the question is already in the set.
            EXPECT_TRUE(questions.insert(r.incidentDescription).second) << "repeated: " << r.incidentDescription;
        }
    }
    // The first incident ever is the eleventh of the last platform.
    auto first = IncidentDataManager::ChooseIncident(bank.get(), IncidentDataManager::DefaultPlatforms(), true, random);
    EXPECT_TRUE(first.isFirstIncident);
    EXPECT_EQ(first.platform, IncidentDataManager::DefaultPlatforms().back());
    // The index counts from zero, so 10 is the eleventh record. operator[] does not check it;
    // having at least 15 records on the platform is what keeps it in range.
    EXPECT_EQ(first.data.incidentDescription,
              IncidentDataManager::PlatformIncidents(*bank, first.platform)[10].incidentDescription);
    EXPECT_FALSE(first.publication.empty());
}

TEST_F(IncidentsTest, TheFirstIncidentNeedsNoElevenRecordsAndShortOrEmptyBanksNeverCrash) {
    const std::vector<std::string> platforms{"Video", "Posts", "Paper"};
    // One row per bank shape; platform and question are empty together when no incident is
    // expected. In the first row the wanted index 10 lies past Paper's two records, so the last
    // one, index 1 or p1, comes out. Rows with first set to false leave at most one usable record,
    // so their result does not depend on the generator.
    struct Case {
        const char* name;
        std::string bank;
        bool first;
        std::string platform;  // empty: no incident
        std::string question;
    } cases[] = {
        {"a short last platform gives its last record",
         R"({"Incidents": {"Video": [)" + Record("v0") + R"(], "Paper": [)" + Record("p0") + "," + Record("p1") + "]}}",
         true, "Paper", "p1"},
        {"an empty last platform hands the first incident to the one before",
         R"({"Incidents": {"Video": [)" + Record("v0") + R"(], "Posts": [)" + Record("s0") + R"(], "Paper": []}})", true,
         "Posts", "s0"},
        {"a missing last platform does the same",
         R"({"Incidents": {"Video": [)" + Record("v0") + "," + Record("v1") + "]}}", true, "Video", "v1"},
        {"no platform with records: no incident", R"({"Incidents": {"Video": [], "Paper": []}})", true, "", ""},
        {"an empty platform list: no incident", R"({"Incidents": {}})", false, "", ""},
        {"no Incidents member: no incident", R"({"Other": 1})", false, "", ""},
        {"records that are not objects or have no question are passed over",
         R"({"Incidents": {"Paper": [3, "x", {"incidentDescription": ""}, )" + Record("p0") + "]}}", true, "Paper", "p0"},
        {"a platform that is no list is passed over",
         R"({"Incidents": {"Video": {"a": 1}, "Posts": [)" + Record("s0") + R"(], "Paper": "none"}})", false, "Posts",
         "s0"},
    };
    for (const auto& c : cases) {
        Json bank = Parse(c.bank.c_str());
        auto choice = IncidentDataManager::ChooseIncident(&bank, platforms, c.first, random);
        EXPECT_EQ(choice.platform, c.platform) << c.name;
        EXPECT_EQ(choice.data.incidentDescription, c.question) << c.name;
        EXPECT_EQ(choice.data.IsEmpty(), c.platform.empty()) << c.name;
        // Even where the row asked for a first incident, a result without one must not claim to be
        // it.
        if (c.platform.empty()) {
            EXPECT_FALSE(choice.isFirstIncident) << c.name;
        }
    }
    // No bank at all, and an empty platform list.
    EXPECT_TRUE(IncidentDataManager::ChooseIncident(nullptr, platforms, true, random).data.IsEmpty());
    // The bank has a usable record here, but the platforms come from the caller's list, and with
    // none listed there is nothing to draw from.
    Json bank = Parse((R"({"Incidents": {"Paper": [)" + Record("p0") + "]}}").c_str());
    EXPECT_TRUE(IncidentDataManager::ChooseIncident(&bank, {}, false, random).data.IsEmpty());
    // A record without publications still makes an incident, with no publication.
    Json noNews = Parse((R"({"Incidents": {"Paper": [)" + Record("p0", "[]") + "]}}").c_str());
    auto choice = IncidentDataManager::ChooseIncident(&noNews, platforms, false, random);
    EXPECT_EQ(choice.data.incidentDescription, "p0");
    EXPECT_TRUE(choice.publication.empty());
}

TEST_F(IncidentsTest, LaterIncidentsAreDrawnFromEveryPlatformWithRecordsAndEveryRecord) {
    Json bank = Parse((R"({"Incidents": {"Video": [)" + Record("v0", R"(["A", "B"])") + "," + Record("v1") +
                       R"(], "Posts": [], "Paper": [)" + Record("p0") + "]}}")
                          .c_str());
    std::map<std::string, int> seen;
    std::set<std::string> publications;
    // Enough rounds for the shares to settle. Posts is listed but empty, so an empty choice in any
    // round would mean it had been drawn.
    for (int i = 0; i < 600; ++i) {
        auto choice = IncidentDataManager::ChooseIncident(&bank, {"Video", "Posts", "Paper"}, false, random);
        ASSERT_FALSE(choice.data.IsEmpty());
        EXPECT_FALSE(choice.isFirstIncident);
        ++seen[choice.data.incidentDescription];
        if (choice.data.incidentDescription == "v0") publications.insert(choice.publication);
    }
    // Paper holds one record and Video two, drawn platform first: about 1/2, 1/4, 1/4.
    EXPECT_EQ(seen.size(), 3u);
    // The margin is about five standard deviations, so chance hardly ever fails it. Drawing evenly
    // from all three records would put p0 near 200, outside the 240 to 360 allowed.
    EXPECT_NEAR(seen["p0"], 300, 60);
    EXPECT_NEAR(seen["v0"], 150, 50);
    // v0 comes up about 150 times, so both of its publications are as good as certain to appear.
    EXPECT_EQ(publications, (std::set<std::string>{"A", "B"}));
}

TEST_F(IncidentsTest, AMissingBankIsLoggedAndGivesNoIncident) {
    engine::LogCapture log;
    auto bank = IncidentDataManager::LoadBank(static_cast<Enums::Lang>(42));
    EXPECT_FALSE(bank);
    EXPECT_TRUE(log.Contains("[Incidents]"));
    // The failed load leaves bank.get() null, and that null goes straight into ChooseIncident, as
    // a caller that skips the check would do.
    EXPECT_TRUE(IncidentDataManager::ChooseIncident(bank.get(), IncidentDataManager::DefaultPlatforms(), true, random)
                    .data.IsEmpty());
}

}  // namespace
