// The tree-as-rows code both the embedded store and the server keep their tree with, over a
// table in memory that records what it is asked to change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <limits>
#include <map>

#include "engine/cloud/CloudTree.h"
#include "engine/cloud/CloudTreeRows.h"

using namespace engine;
using nlohmann::json;

namespace {

class MemoryRows final : public CloudRowTable {
public:
    struct Stored {
        std::string value, owner;
    };
    std::map<std::string, Stored> rows;
    std::map<std::string, long long> usage;
    std::vector<std::string> inserted, deleted, skipped;

    std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) override {
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (auto it = rows.find(paths[i]); it != rows.end()) return std::make_pair(i, it->second.value);
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> Range(const std::string& path) override {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& row : RangeOwned(path)) out.emplace_back(row.path, row.value);
        return out;
    }
    void ScanOwned(const std::string& path, const RowFn& fn) override {
        for (const auto& row : RangeOwned(path)) fn(row.path, row.value, row.owner);
    }
    std::vector<CloudRow> RangeOwned(const std::string& path) {
        std::vector<CloudRow> out;
        for (auto& [p, s] : rows)
            if (p == path || p.rfind(path + "/", 0) == 0) out.push_back({p, s.value, s.owner});
        return out;
    }
    void DeleteRows(const std::vector<std::string>& paths) override {
        for (auto& p : paths) {
            rows.erase(p);
            deleted.push_back(p);
        }
    }
    void InsertMany(const std::vector<std::pair<std::string, std::string>>& list, const std::string& owner) override {
        for (auto& [p, v] : list) {
            rows[p] = {v, owner};
            inserted.push_back(p);
        }
    }
    long long AddUsage(const std::string& owner, long long delta) override { return usage[owner] += delta; }
    void SkippedRow(const std::string& path) override { skipped.push_back(path); }

    void ClearLog() { inserted.clear(), deleted.clear(), skipped.clear(); }
};

using Segs = CloudTreeRows::Segments;

CloudRowLimits Limits(std::size_t rows, long long quota = 1000) {
    CloudRowLimits limits;
    limits.maxRowsPerWrite = rows;
    limits.quotaBytes = quota;
    return limits;
}

long long Bytes(const MemoryRows& t, const std::string& owner) {
    long long n = 0;
    for (auto& [p, s] : t.rows)
        if (s.owner == owner) n += static_cast<long long>(p.size() + s.value.size());
    return n;
}

}  // namespace

TEST(CloudTreeRows, ATreeBecomesOneRowPerValueAndReadsBackWhole) {
    MemoryRows t;
    json career = {{"name", "Rook"}, {"stats", {{"power", 7}, {"speed", 3}}}, {"belts", {"tag", "city"}}};
    CloudTreeRows::Write(t, {"Users", "u1", "career"}, career, "u1");
    EXPECT_EQ(t.rows.size(), 4u);  // name, two stats, the array whole
    EXPECT_EQ(t.rows.at("Users/u1/career/belts").value, R"(["tag","city"])");
    EXPECT_EQ(CloudTreeRows::Read(t, {"Users", "u1", "career"}), career);
    EXPECT_EQ(CloudTreeRows::Read(t, {"Users", "u1", "career", "stats", "speed"}), json(3));
    // Inside a stored array, read through its value.
    EXPECT_EQ(CloudTreeRows::Read(t, {"Users", "u1", "career", "belts", "1"}), json("city"));
    EXPECT_TRUE(CloudTreeRows::Read(t, {"Users", "u1", "nothing"}).is_null());
    EXPECT_EQ(Bytes(t, "u1"), t.usage["u1"]);
}

TEST(CloudTreeRows, ARepeatedSaveWritesOnlyWhatChangedAndKeepsTheCountsRight) {
    MemoryRows t;
    Segs at{"Users", "u1", "career"};
    CloudTreeRows::Write(t, at, {{"a", 1}, {"b", 2}, {"c", {{"d", 3}}}}, "u1");
    t.ClearLog();
    CloudTreeRows::Write(t, at, {{"a", 1}, {"b", 5}, {"e", 6}}, "u1");
    EXPECT_EQ(t.inserted, (std::vector<std::string>{"Users/u1/career/b", "Users/u1/career/e"}));
    EXPECT_EQ(t.deleted, (std::vector<std::string>{"Users/u1/career/c/d"}));
    EXPECT_EQ(Bytes(t, "u1"), t.usage["u1"]);
    // The same rows written for another owner move to its count.
    CloudTreeRows::Write(t, at, {{"a", 1}, {"b", 5}, {"e", 6}}, "u2");
    EXPECT_EQ(t.usage["u1"], 0);
    EXPECT_EQ(Bytes(t, "u2"), t.usage["u2"]);
    // Removing the node removes every row and gives the bytes back.
    CloudTreeRows::Write(t, at, nullptr, "u2");
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(t.usage["u2"], 0);
}

// Each value is stored as the text of its JSON, whatever its kind, and a save whose keys do
// not come in the order of their paths ("a b" and "a-b" sort before "a/...") still changes
// only what changed.
TEST(CloudTreeRows, ValuesAreStoredAsTheirJsonTextAndKeysInAnyOrderDiffRight) {
    const json values[] = {0, -7, 1234567890123LL, std::numeric_limits<std::uint64_t>::max(), true, false, 2.5, -0.1, 1e300,
                           "", "Rook", "a \"quoted\" word", "back\\slash", "tab\there", "caf\u00e9", "\x7f", "\x01",
                           json::array({1, "x"}), json::array()};
    for (const auto& v : values) {
        auto rows = CloudTreeRows::LeafRows({"Users", "u1", "v"}, v);
        ASSERT_EQ(rows.size(), 1u) << v.dump();
        EXPECT_EQ(rows[0].second, v.dump(-1, ' ', false, json::error_handler_t::replace)) << v.dump();
    }
    MemoryRows t;
    Segs at{"Users", "u1", "kit"};
    const json kit = {{"a", {{"x", 1}, {"y", 2}}}, {"a b", 3}, {"a-b", 4}, {"a0", 5}, {"b", "cape"}};
    CloudTreeRows::Write(t, at, kit, "u1");
    t.ClearLog();
    json changed = kit;
    changed["a"]["y"] = 9;
    changed["a-b"] = nullptr;
    changed["a c"] = 6;
    CloudTreeRows::Write(t, at, changed, "u1");
    EXPECT_EQ(t.inserted, (std::vector<std::string>{"Users/u1/kit/a c", "Users/u1/kit/a/y"}));
    EXPECT_EQ(t.deleted, (std::vector<std::string>{"Users/u1/kit/a-b"}));
    changed.erase("a-b");
    EXPECT_EQ(CloudTreeRows::Read(t, at), changed);
    EXPECT_EQ(Bytes(t, "u1"), t.usage["u1"]);
}

TEST(CloudTreeRows, WritingBelowAStoredValueRewritesItAsAWhole) {
    MemoryRows t;
    CloudTreeRows::Write(t, {"Users", "u1", "list"}, json::array({"x", "y"}), "u1");
    CloudTreeRows::Write(t, {"Users", "u1", "list", "1"}, "z", "u1");
    EXPECT_EQ(CloudTreeRows::Read(t, {"Users", "u1", "list"}), (json{{"0", "x"}, {"1", "z"}}));
    EXPECT_FALSE(t.rows.count("Users/u1/list"));
    CloudTreeRows::Write(t, {"Users", "u1", "name"}, "Rook", "u1");
    CloudTreeRows::Write(t, {"Users", "u1", "name", "first"}, "Ada", "u1");
    EXPECT_EQ(CloudTreeRows::Read(t, {"Users", "u1", "name"}), (json{{"first", "Ada"}}));
    EXPECT_EQ(Bytes(t, "u1"), t.usage["u1"]);
}

TEST(CloudTreeRows, LimitsAndDamagedRows) {
    MemoryRows t;
    const CloudRowLimits few = Limits(2);
    EXPECT_THROW(CloudTreeRows::Write(t, {"Users", "u1", "x"}, {{"a", 1}, {"b", 2}, {"c", 3}}, "u1", few),
                 CloudRowLimitError);
    EXPECT_TRUE(t.inserted.empty());
    const CloudRowLimits tiny = Limits(100, 40);
    EXPECT_THROW(CloudTreeRows::Write(t, {"Users", "u1", "x"}, {{"a", std::string(50, 'q')}}, "u1", tiny),
                 CloudRowLimitError);
    // Freeing room never trips the quota, even when the account is over it.
    EXPECT_NO_THROW(CloudTreeRows::Write(t, {"Users", "u1", "x"}, nullptr, "u1", tiny));
    // An account over its quota (the quota was lowered) still saves what does not grow it.
    MemoryRows over;
    CloudTreeRows::Write(over, {"Users", "u1", "x"}, {{"a", std::string(50, 'q')}}, "u1", Limits(100, 1000));
    EXPECT_NO_THROW(CloudTreeRows::Write(over, {"Users", "u1", "x"}, {{"a", std::string(50, 'r')}}, "u1", tiny));
    EXPECT_NO_THROW(CloudTreeRows::Write(over, {"Users", "u1", "x"}, {{"a", std::string(45, 'r')}}, "u1", tiny));
    EXPECT_THROW(CloudTreeRows::Write(over, {"Users", "u1", "x"}, {{"a", std::string(46, 'r')}}, "u1", tiny),
                 CloudRowLimitError);

    MemoryRows damaged;
    damaged.rows["Users/u1/x/a"] = {"1", "u1"};
    damaged.rows["Users/u1/x/b"] = {"{not json", "u1"};
    EXPECT_EQ(CloudTreeRows::Read(damaged, {"Users", "u1", "x"}), (json{{"a", 1}}));
    EXPECT_EQ(damaged.skipped, (std::vector<std::string>{"Users/u1/x/b"}));
    damaged.rows["Users/u1/y"] = {"[1,", "u1"};
    EXPECT_THROW(CloudTreeRows::Read(damaged, {"Users", "u1", "y", "0"}), CloudRowDamaged);
    // A damaged value under a write is replaced, not kept.
    CloudTreeRows::Write(damaged, {"Users", "u1", "y", "k"}, 5, "u1");
    EXPECT_EQ(CloudTreeRows::Read(damaged, {"Users", "u1", "y"}), (json{{"k", 5}}));
}

TEST(CloudTreeRows, TheOwnersOwnQuotaIsAskedOnlyPastTheSmallOne) {
    MemoryRows t;
    int asked = 0;
    long long own = 200;
    CloudRowLimits limits = Limits(100, 40);
    limits.quotaOf = [&](const std::string& who) {
        ++asked;
        EXPECT_EQ(who, "u1");
        return own;
    };
    CloudTreeRows::Write(t, {"Users", "u1", "x"}, {{"a", 1}}, "u1", limits);
    EXPECT_EQ(asked, 0);
    CloudTreeRows::Write(t, {"Users", "u1", "x"}, {{"a", std::string(50, 'q')}}, "u1", limits);
    EXPECT_EQ(asked, 1);
    own = 60;
    EXPECT_THROW(CloudTreeRows::Write(t, {"Users", "u1", "x"}, {{"a", std::string(80, 'q')}}, "u1", limits),
                 CloudRowLimitError);
    EXPECT_EQ(asked, 2);
}

TEST(CloudTreeRows, PreparedRowsServeOnlyWhenNothingAboveHoldsTheNode) {
    MemoryRows t;
    Segs at{"Users", "u1", "career"};
    json node{{"a", 1}, {"b", {{"c", 2}}}};
    auto prepared = CloudTreeRows::LeafRows(at, node);
    EXPECT_EQ(prepared, (CloudTreeRows::Rows{{"Users/u1/career/a", "1"}, {"Users/u1/career/b/c", "2"}}));
    CloudTreeRows::Write(t, at, node, "u1", {}, &prepared);
    EXPECT_EQ(CloudTreeRows::Read(t, at), node);
    EXPECT_EQ(Bytes(t, "u1"), t.usage["u1"]);
    // Below a stored array the rows made beforehand do not fit: the array is rewritten whole.
    CloudTreeRows::Write(t, {"Users", "u1", "list"}, json::array({"x", "y"}), "u1");
    Segs inside{"Users", "u1", "list", "1"};
    auto wrong = CloudTreeRows::LeafRows(inside, "z");
    CloudTreeRows::Write(t, inside, "z", "u1", {}, &wrong);
    EXPECT_EQ(CloudTreeRows::Read(t, {"Users", "u1", "list"}), (json{{"0", "x"}, {"1", "z"}}));
    EXPECT_EQ(Bytes(t, "u1"), t.usage["u1"]);
    EXPECT_THROW(CloudTreeRows::LeafRows(at, node, Limits(1)), CloudRowLimitError);
}

// Rows read straight from a save's text are the rows of the text parsed and pruned; where the
// text needs its tree to be judged, none are made and the caller parses it whole.
TEST(CloudTreeRows, RowsFromTextMatchTheParsedTreeOrAreLeftToIt) {
    const Segs at{"Users", "u1", "career"};
    struct Case {
        std::string text;
        bool fromText;
    };
    const Case cases[] = {
        {R"({"a":1,"b":{"c":"x y~\u007f","d":true,"e":false},"e":null,"f":{}})", false},  // an escape
        {"{\"a\":1,\"b\":{\"c\":\"x y~\x7f\",\"d\":true,\"e\":false},\"e\":null,\"f\":{}}", true},  // nulls and empty objects pruned
        {R"({"big":18446744073709551615,"f":0.1,"g":1e300,"h":-9223372036854775808,"i":-7,"k":1.0,"m":2E-3,"n":-0,"o":-0.0})", true},
        {R"({"over":18446744073709551616})", false},  // past 64 bits: the tree's (a float there)
        {R"({"under":-9223372036854775809})", false},
        {R"({"a":{"b":{}},"a-b":2,"a/":3})", false},  // a key the tree refuses
        {R"({"a":1,"a-b":{"x":1},"a0":2,"a~":{"y":{"z":3}}})", true},  // '-' and '0' either side of '/'
        {" \t\r\n{ \"a\" : 1 , \"b\" : \"c\" } \n", true},
        {R"("just text")", true},
        {"null", true},
        {"{}", true},
        {"17", true},
        {R"({"name":"Иван"})", false},  // past ASCII
        {"{\"a\":\"tab\there\"}", false},  // a control character: not JSON
        {R"({"b":1,"a":2})", false},          // keys out of order
        {R"({"a":1,"a":2})", false},          // a key given twice
        {R"({"a":{"b":1},"a":{"c":2}})", false},
        {R"({"list":[1,2,{"x":null}]})", false},  // arrays are the tree's
        {R"({"a":1,)", false},                // not JSON
        {R"({"a":1} trailing)", false},
        {R"({"a":01})", false},
        {R"({"a":1.})", false},
        {R"({"a":.5})", false},
        {R"({"a":+1})", false},
        {R"({"a":1e})", false},
        {R"({"a":tru})", false},
        {R"({"a" 1})", false},
        {R"({"":1})", false},
        {"", false},
        {"\xEF\xBB\xBF{}", false},            // a byte-order mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto rows = CloudTreeRows::LeafRowsOfText(at, c.text);
        EXPECT_EQ(rows.has_value(), c.fromText);
        if (!rows) continue;
        EXPECT_EQ(*rows, CloudTreeRows::LeafRows(at, CloudTree::Prune(json::parse(c.text))));
    }
    // Nesting past the tree's limit, and more rows than a write may carry, are the tree's to refuse.
    std::string deep;
    for (int i = 0; i <= CloudTree::MaxNesting; ++i) deep += "{\"k\":";
    deep += "1" + std::string(CloudTree::MaxNesting + 1, '}');
    EXPECT_FALSE(CloudTreeRows::LeafRowsOfText(at, deep));
    EXPECT_FALSE(CloudTreeRows::LeafRowsOfText(at, R"({"a":1,"b":2,"c":3})", Limits(2)));
    EXPECT_TRUE(CloudTreeRows::LeafRowsOfText(at, R"({"a":1,"b":2})", Limits(2)));
}

// Saves of many shapes, whole and cut short anywhere: whatever the reader answers is what the
// parsed tree makes, and it never answers for a text the parser refuses.
TEST(CloudTreeRows, RowsFromTextAgreeWithTheParserOnManySaves) {
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::function<json(int)> value = [&](int depth) -> json {
        switch (pick(depth > 3 ? 9 : 11)) {
            case 0: return nullptr;
            case 1: return pick(2) == 0;
            case 2: return static_cast<std::int64_t>(random()) - (1ll << 31);
            case 3: return static_cast<std::uint64_t>(random()) << pick(33);
            case 4: return std::ldexp(static_cast<double>(random()), pick(80) - 40) * (pick(2) ? 1 : -1);
            case 5: return static_cast<double>(pick(1000)) / 8;
            case 6: return std::string("Kit piece ") + std::to_string(pick(100));
            case 7: return std::string(pick(2) ? "say \"hi\"\n" : "Мара Ж");
            case 8: return json::array({pick(5), "x"});
            default: {
                json o = json::object();
                const int n = pick(6);
                for (int i = 0; i < n; ++i) o[std::string(1, static_cast<char>('a' + pick(26))) + std::to_string(pick(50))] = value(depth + 1);
                return o;
            }
        }
    };
    const Segs at{"Users", "u1", "save"};
    int answered = 0;
    for (int round = 0; round < 400; ++round) {
        json doc = json::object();
        for (int i = 0; i < 1 + pick(8); ++i) doc["k" + std::to_string(pick(30))] = value(0);
        const std::string text = round % 2 ? doc.dump() : doc.dump(pick(3) + 1);
        for (std::size_t cut : {text.size(), text.size() / 2, static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1))}) {
            const std::string part = text.substr(0, cut);
            SCOPED_TRACE(part);
            auto rows = CloudTreeRows::LeafRowsOfText(at, part);
            json parsed = json::parse(part, nullptr, false);
            if (parsed.is_discarded()) {
                EXPECT_FALSE(rows);
                continue;
            }
            if (!rows) continue;
            ++answered;
            EXPECT_EQ(*rows, CloudTreeRows::LeafRows(at, CloudTree::Prune(std::move(parsed))));
        }
    }
    // Most whole saves are read straight (those without arrays, escapes or text past ASCII).
    EXPECT_GT(answered, 60);
}

// A node given by its rows is made as a tree only when a stored value above it is rewritten.
TEST(CloudTreeRows, ANodeGivenByItsRowsIsMadeOnlyToRewriteAValueAbove) {
    MemoryRows t;
    int made = 0;
    const Segs at{"Users", "u1", "career"};
    const json node{{"a", 1}};
    auto make = [&] {
        ++made;
        return node;
    };
    auto rows = CloudTreeRows::LeafRows(at, node);
    CloudTreeRows::Write(t, at, make, "u1", {}, &rows);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(CloudTreeRows::Read(t, at), node);
    CloudTreeRows::Write(t, {"Users", "u1", "list"}, json::array({"x", "y"}), "u1");
    const Segs inside{"Users", "u1", "list", "1"};
    auto wrong = CloudTreeRows::LeafRows(inside, "z");
    CloudTreeRows::Write(t, inside, [&] { ++made; return json("z"); }, "u1", {}, &wrong);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(CloudTreeRows::Read(t, {"Users", "u1", "list"}), (json{{"0", "x"}, {"1", "z"}}));
}
