#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/Json.h"
#include "engine/Log.h"

using engine::LogCapture;
using engine::json::Json;
namespace ej = engine::json;

namespace {
enum class Position { OPENER = 0, MID_CARD = 2, MAIN_EVENT = 4 };

struct Title {
    std::string promotion;
    int count = 0;
    void FromJson(const Json& j) {
        ej::Read(j, "strPromotion", promotion);
        ej::Read(j, "nCount", count);
    }
    void ToJson(Json& j) const {
        ej::Write(j, "strPromotion", promotion);
        ej::Write(j, "nCount", count);
    }
    bool operator==(const Title&) const = default;
};

// A record through the free-function form of the convention.
struct Stats {
    float strength = 1.5f;
    std::vector<int> history;
    bool operator==(const Stats&) const = default;
};
void FromJson(const Json& j, Stats& s) {
    ej::Read(j, "strenghtReset", s.strength);  // the key differs from the field
    ej::Read(j, "history", s.history);
}
void ToJson(Json& j, const Stats& s) {
    ej::Write(j, "strenghtReset", s.strength);
    ej::Write(j, "history", s.history);
}

struct Player {
    std::string name = "Rookie";
    int money = 100;
    int64_t startTime = 0;
    float happiness = 50.0f;
    double ratio = 0.5;
    bool tutorial = true;
    Position position = Position::OPENER;
    std::vector<std::string> tags;
    std::vector<float> ratings;
    std::vector<Title> titles;
    Title current;
    Stats stats;
    void FromJson(const Json& j) {
        ej::Read(j, "strName", name);
        ej::Read(j, "nMoney", money);
        ej::Read(j, "nStartTime", startTime);
        ej::Read(j, "fHappiness", happiness);
        ej::Read(j, "dRatio", ratio);
        ej::Read(j, "bTutorial", tutorial);
        ej::Read(j, "position", position);
        ej::Read(j, "tags", tags);
        ej::Read(j, "ratings", ratings);
        ej::Read(j, "titles", titles);
        ej::Read(j, "current", current);
        ej::Read(j, "stats", stats);
    }
    void ToJson(Json& j) const {
        ej::Write(j, "strName", name);
        ej::Write(j, "nMoney", money);
        ej::Write(j, "nStartTime", startTime);
        ej::Write(j, "fHappiness", happiness);
        ej::Write(j, "dRatio", ratio);
        ej::Write(j, "bTutorial", tutorial);
        ej::Write(j, "position", position);
        ej::Write(j, "tags", tags);
        ej::Write(j, "ratings", ratings);
        ej::Write(j, "titles", titles);
        ej::Write(j, "current", current);
        ej::Write(j, "stats", stats);
    }
    bool operator==(const Player&) const = default;
};

class JsonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetPrinting(false); }
    void TearDown() override { engine::Log::SetPrinting(true); }
};
}  // namespace

TEST_F(JsonTest, RecordsRoundTripInDeclarationOrder) {
    Player p;
    p.name = "Vera \"La Roca\" \xC3\x91" "and\xC3\xBA";  // quotes and UTF-8 are escaped by the writer
    p.money = -5;
    p.startTime = 637379712000000000LL;
    p.happiness = 0.1f;
    p.position = Position::MAIN_EVENT;
    p.tags = {"a", "b"};
    p.ratings = {4.25f, 0.1f};
    p.titles = {{"Costa Norte", 2}, {"Liga Sur", 1}};
    p.current = {"Liga Sur", 1};
    p.stats.history = {3, 1};
    std::string text = ej::ToText(p);
    EXPECT_EQ(text.rfind("{\"strName\":", 0), 0u) << text;
    EXPECT_LT(text.find("\"nMoney\""), text.find("\"stats\""));
    EXPECT_NE(text.find("\"fHappiness\":0.1,"), std::string::npos) << text;  // not 0.10000000149
    EXPECT_NE(text.find("\"position\":4"), std::string::npos);

    auto back = ej::FromText<Player>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
}

TEST_F(JsonTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    LogCapture log;
    auto p = ej::FromText<Player>(R"({"strDuelID":"x","nMoney":7,"fHappiness":null})");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->money, 7);
    EXPECT_EQ(p->name, "Rookie");
    EXPECT_EQ(p->happiness, 50.0f);
    EXPECT_EQ(p->stats.strength, 1.5f);
    EXPECT_TRUE(p->titles.empty());
    EXPECT_TRUE(log.Lines().empty());  // nothing wrong, nothing logged
}

TEST_F(JsonTest, NumbersFromATreeDatabaseAreAccepted) {
    Json j = Json::parse(R"({"f":7,"i":7.0,"big":3000000000,"neg":-2.0,"list":[1,2.5,3]})");
    float f = 0;
    int i = 0, neg = 0;
    int64_t big = 0;
    std::vector<float> list;
    EXPECT_TRUE(ej::Read(j, "f", f));
    EXPECT_EQ(f, 7.0f);
    EXPECT_TRUE(ej::Read(j, "i", i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(ej::Read(j, "neg", neg));
    EXPECT_EQ(neg, -2);
    EXPECT_TRUE(ej::Read(j, "big", big));
    EXPECT_EQ(big, 3000000000LL);
    EXPECT_TRUE(ej::Read(j, "list", list));
    EXPECT_EQ(list, (std::vector<float>{1, 2.5f, 3}));

    // The same reader works on a plain (sorted) document.
    nlohmann::json plain = nlohmann::json::parse(R"({"nCount":3,"strPromotion":"X"})");
    Title t;
    t.FromJson(plain);
    EXPECT_EQ(t, (Title{"X", 3}));
    int count = 0;
    EXPECT_TRUE(ej::Read(plain, "nCount", count));
}

TEST_F(JsonTest, WrongTypesCountAsAbsentAndAreLoggedByKey) {
    Json j = Json::parse(R"({
        "strName": 12, "nMoney": "500", "nStartTime": 1.5, "fHappiness": true, "bTutorial": 0,
        "position": "MAIN", "tags": ["ok", 3], "ratings": {"a": 1}, "titles": [{"nCount": 1}, 5],
        "current": [1, 2], "stats": {"strenghtReset": "high", "history": [1, 2]}
    })");
    LogCapture log;
    Player p;
    p.FromJson(j);
    EXPECT_EQ(p, ([] {
                  Player expected;
                  expected.stats.history = {1, 2};  // the good field next to a bad one is read
                  return expected;
              })());
    for (const char* key : {"strName", "nMoney", "nStartTime", "fHappiness", "bTutorial", "position", "tags",
                            "ratings", "titles", "current", "strenghtReset"}) {
        std::string quoted = std::string(1, '"').append(key).append(1, '"');
        EXPECT_EQ(log.Count(quoted), 1) << key;
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Warning);

    // Out-of-range and fractional numbers for an int.
    Json n = Json::parse(R"({"a":3000000000,"b":7.5,"c":-2147483649,"d":1e300})");
    for (const char* key : {"a", "b", "c", "d"}) {
        int v = 42;
        EXPECT_FALSE(ej::Read(n, key, v)) << key;
        EXPECT_EQ(v, 42);
    }
    float tooBig = 1;
    EXPECT_FALSE(ej::Read(n, "d", tooBig));
    EXPECT_EQ(tooBig, 1.0f);
    // Reading from something that is not an object finds nothing.
    int v = 1;
    EXPECT_FALSE(ej::Read(Json::array({1}), "a", v));
}

// Text from outside may carry broken UTF-8; writing it must not throw.
TEST_F(JsonTest, BrokenUtf8IsReplacedWhenWritten) {
    Title t{"bad \xFF\xFE name", 1};
    std::string text;
    EXPECT_NO_THROW(text = ej::ToText(t));
    auto back = ej::FromText<Title>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->count, 1);
    EXPECT_EQ(back->promotion.rfind("bad ", 0), 0u);
}

TEST_F(JsonTest, ParseOrNullNeverThrows) {
    for (const char* bad : {"", "   \n", "{", "{\"a\":}", "{}x", "nul", "\xFF\xFE"}) {
        EXPECT_FALSE(ej::ParseOrNull(bad).has_value()) << bad;
    }
    ASSERT_TRUE(ej::ParseOrNull("7").has_value());
    EXPECT_EQ(*ej::ParseOrNull("7"), 7);
    auto doc = ej::ParseOrNull(R"({"z":1,"a":2})");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->begin().key(), "z");  // document order kept

    EXPECT_FALSE(ej::FromText<Player>("").has_value());
    EXPECT_FALSE(ej::FromText<Player>("[1,2]").has_value());
    EXPECT_FALSE(ej::FromText<Player>("{\"nMoney\":").has_value());
    EXPECT_EQ(ej::As<int>(Json(5)), 5);
    EXPECT_FALSE(ej::As<int>(Json("5")).has_value());
    EXPECT_FALSE(ej::As<std::string>(Json()).has_value());
}

// The game writes its own compact text; it must be the library's own dump to the byte, whatever
// the strings hold (escapes, UTF-8, broken UTF-8) and whatever the numbers are.
TEST_F(JsonTest, TheTextIsTheLibrarysCompactDump) {
    const Json docs[] = {
        Json(),
        Json(true),
        Json::array(),
        Json::object(),
        Json(std::numeric_limits<std::int64_t>::min()),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json::parse(R"({"z":[1,-2,0.1,-0.0,1e300,1234.5,42.0,3e-7],"a":{"":[],"b":{}}})"),
        Json(std::numeric_limits<double>::quiet_NaN()),
        Json(-std::numeric_limits<double>::infinity()),
        Json::array({"plain", "tab\there", "quote \" and \\ slash", "ctl \x01\x1f\x7f", "Борис Гром", "bad \xFF\xFE",
                     "cut \xD0", "/path/"}),
        Json{{"k\"ey", 1}, {"ключ", "значение"}, {"\n", nullptr}, {"bad\xC3", false}},
    };
    for (const Json& doc : docs)
        EXPECT_EQ(ej::Dump(doc), doc.dump(-1, ' ', false, Json::error_handler_t::replace)) << doc.dump(-1, ' ', true,
                                                                                                  Json::error_handler_t::replace);
}

namespace {
// Seasons of players, each with long lists of their own: long lists inside a long list, and one
// made on the spot while the record is written.
struct Season {
    std::vector<Player> players;
    std::vector<std::string> notes;
    void ToJson(Json& j) const {
        ej::Write(j, "players", players);
        ej::Write(j, "notes", notes);
        std::vector<int> made(300);
        for (int i = 0; i < 300; ++i) made[size_t(i)] = i * i;
        ej::Write(j, "made", made);
    }
    void FromJson(const Json& j) {
        ej::Read(j, "players", players);
        ej::Read(j, "notes", notes);
    }
    bool operator==(const Season&) const = default;
};
}  // namespace

// A record's long lists are written item by item, not built into its tree first, a very long one
// in parts on several threads: the text is the one the whole tree gives, at any depth, and it
// reads back as the same record.
TEST_F(JsonTest, LongListsAreWrittenAsTheirTreeWouldBe) {
    Season season;
    for (int i = 0; i < 9000; ++i) {
        Player p;
        p.name = i % 7 == 0 ? "Гнев толпы " + std::to_string(i) : "Vera \"the Bolt\" Kolt " + std::to_string(i);
        p.money = i * 37 - 5000;
        p.happiness = 0.1f * float(i);
        if (i % 1000 == 0 || i == 8999)
            for (int t = 0; t < 400; ++t) p.titles.push_back({"Harbor City Wrestling " + std::to_string(t), t});
        if (i == 1)
            for (int r = 0; r < 256; ++r) p.ratings.push_back(float(r) / 3.0f);
        p.tags = {"rookie", i % 2 ? "heel" : "face"};
        season.players.push_back(std::move(p));
    }
    for (int n = 0; n < 255; ++n) season.notes.push_back("short list " + std::to_string(n));  // one short of long
    const std::string text = ej::ToText(season);
    EXPECT_EQ(text, ej::detail::ToValue(season).dump(-1, ' ', false, Json::error_handler_t::replace));
    EXPECT_EQ(ej::FromText<Season>(text), season);
    // Nothing of the text being made leaks into a tree built afterwards.
    EXPECT_TRUE(ej::detail::ToValue(season)["players"].is_array());
}
