// The database tree through the player's interface, run against both backends so that the test
// double keeps behaving like the embedded store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/FakeCloud.h"

using namespace engine;
using nlohmann::json;

namespace {

// One store under test, reached only through its two interfaces. owner holds the object as
// shared_ptr<void>; the right destructor still runs, because make_shared fixed it when the object
// was built. auth and db are plain pointers into that same object, so they are valid only while
// owner lives.
struct Backend {
    std::shared_ptr<void> owner;
    ICloudAuth* auth = nullptr;
    ICloudDatabase* db = nullptr;
};

struct BackendKind {
    const char* name;
    // A factory rather than a ready store: SetUp calls it for each test, so no test sees data left
    // by another.
    std::function<Backend()> make;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BackendKind. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BackendKind& kind, std::ostream* os) { *os << kind.name; }

Backend MakeEmbedded() {
    auto c = std::make_shared<EmbeddedCloud>(":memory:");
    return {c, c.get(), c.get()};
}
Backend MakeFake() {
    auto c = std::make_shared<FakeCloud>();
    return {c, c.get(), c.get()};
}

// Each TEST_P body below runs once per backend named in INSTANTIATE_TEST_SUITE_P. SetUp signs a
// guest in first, and most tests then work below that guest's own node through P().
class CloudTreeRules : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override {
        b = GetParam().make();
        auto user = b.auth->SignInAnonymously();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
        // uid.
        ASSERT_TRUE(user.IsCompletedSuccessfully()) << user.Error();
        uid = user.Result().UserId;
        root = "Users/" + uid;
    }
    std::string P(const std::string& rest) const { return root + "/" + rest; }
    void Write(const std::string& path, const std::string& text) {
        auto t = b.db->WriteJson(path, text);
        // ASSERT returns from this helper only, not from the calling test. A refused write is
        // reported with its path, and the caller goes on.
        ASSERT_TRUE(t.IsCompletedSuccessfully()) << path << ": " << t.Error();
    }
    DataSnapshot Read(const std::string& path) {
        auto t = b.db->Read(path);
        // ASSERT needs a function returning void, so this one uses EXPECT and still asks for
        // Result() after a failure.
        EXPECT_TRUE(t.IsCompletedSuccessfully()) << path << ": " << t.Error();
        return t.Result();
    }
    json ReadJson(const std::string& path) {
        auto s = Read(path);
        // A missing node has "" as its raw value, which json::parse would throw on. Turning it
        // into a null json makes a missing node show up as an ordinary mismatch.
        return s.Exists() ? json::parse(s.GetRawJsonValue()) : json();
    }

    Backend b;
    std::string uid, root;
};

TEST_P(CloudTreeRules, RecordRoundTripsWithArraysAndNumbers) {
    // The empty array is expected to come back, unlike an empty object, which the tree drops. The
    // second championship has no "won", so elements of one array may differ in shape.
    const json record = {{"playerName", "Rhea Vantor"},
                         {"money", 1250},
                         {"happiness", 72.5},
                         {"champion", true},
                         {"championships", json::array({{{"name", "Iron Crown"}, {"won", 3}}, {{"name", "Tag"}}})},
                         {"emptyList", json::array()},
                         {"nested", {{"a", {{"b", 1}}}}}};
    Write(P("PlayerData"), record.dump());
    EXPECT_EQ(ReadJson(P("PlayerData")), record);
    EXPECT_EQ(ReadJson(P("PlayerData/nested/a/b")), json(1));
    // An array element is addressed by its index as a path segment.
    EXPECT_EQ(ReadJson(P("PlayerData/championships/0/name")), json("Iron Crown"));
    // An index past the end, and a segment below a plain number, are both successful reads of
    // nothing and not faults; Read() would flag a fault.
    EXPECT_FALSE(Read(P("PlayerData/championships/7")).Exists());
    EXPECT_FALSE(Read(P("PlayerData/money/deeper")).Exists());

    // A whole-node read of the user's root holds the record as a child.
    auto node = Read(root);
    ASSERT_TRUE(node.Exists());
    EXPECT_EQ(node.Key(), uid);
    // Exactly one child also shows that signing in puts nothing of its own under the user's node.
    EXPECT_EQ(node.ChildrenCount(), 1u);
    EXPECT_EQ(node.Child("PlayerData").Child("money").AsInt(), 1250);
}

TEST_P(CloudTreeRules, BareNumberAtAFieldAndStringsJsonEncoded) {
    Write(P("Duel"), R"({"nUser1Score":0,"nUser2Score":0,"strUser2ID":""})");
    // The body is a JSON document, and a bare 7 is a complete one. It replaces this one field and
    // leaves its siblings as they were.
    Write(P("Duel/nUser2Score"), "7");
    auto s = Read(P("Duel/nUser2Score"));
    EXPECT_EQ(s.GetRawJsonValue(), "7");
    EXPECT_EQ(s.AsInt(), 7);
    EXPECT_EQ(ReadJson(P("Duel")), json::parse(R"({"nUser1Score":0,"nUser2Score":7,"strUser2ID":""})"));

    // A quote, a backslash, braces and a two-byte UTF-8 letter. AsString must give the same bytes
    // back, while the raw value must equal the escaped form that json itself produces.
    const std::string tricky = "Quote \" back\\slash {not json} \xC3\xA9";
    ASSERT_TRUE(b.db->WriteString(P("Duel/strUser2ID"), tricky).IsCompletedSuccessfully());
    auto str = Read(P("Duel/strUser2ID"));
    EXPECT_EQ(str.AsString(), tricky);
    EXPECT_EQ(str.GetRawJsonValue(), json(tricky).dump());
    // A string that looks like a number stays a string.
    ASSERT_TRUE(b.db->WriteString(P("Duel/strUser2Name"), "42").IsCompletedSuccessfully());
    EXPECT_EQ(Read(P("Duel/strUser2Name")).GetRawJsonValue(), "\"42\"");
}

TEST_P(CloudTreeRules, WritingAParentReplacesItsWholeSubtree) {
    Write(P("Show"), R"({"a":{"x":1,"y":2},"b":[1,2],"c":"keep?"})");
    Write(P("Show"), R"({"a":{"z":3}})");
    // A write is a replacement and not a merge: x, y, b and c are gone because the second body did
    // not name them.
    EXPECT_EQ(ReadJson(P("Show")), json::parse(R"({"a":{"z":3}})"));
    EXPECT_FALSE(Read(P("Show/a/x")).Exists());
    EXPECT_FALSE(Read(P("Show/b")).Exists());

    // A plain value replaced by a record, and a record by a plain value.
    Write(P("Show/a"), "5");
    EXPECT_EQ(ReadJson(P("Show")), json::parse(R"({"a":5})"));
    // The path runs through a node that holds 5. The number is dropped and the object "deep" is
    // created on the way to "er".
    Write(P("Show/a/deep/er"), R"("v")");
    EXPECT_EQ(ReadJson(P("Show")), json::parse(R"({"a":{"deep":{"er":"v"}}})"));
}

TEST_P(CloudTreeRules, NullAndRemoveDeleteAndEmptyParentsVanish) {
    Write(P("R/one/leaf"), "1");
    Write(P("R/two"), "2");
    ASSERT_TRUE(b.db->Remove(P("R/one/leaf")).IsCompletedSuccessfully());
    EXPECT_FALSE(Read(P("R/one")).Exists()) << "an object left without children is gone";
    EXPECT_EQ(Read(P("R")).ChildrenCount(), 1u);

    // Writing null deletes. "two" was the last child of R, so R disappears with it.
    Write(P("R/two"), "null");
    EXPECT_FALSE(Read(P("R")).Exists());
    // The raw value of a missing node is the empty string and not "null".
    EXPECT_EQ(Read(P("R")).GetRawJsonValue(), "");

    // Nulls and empty objects inside a record are not stored.
    Write(P("R"), R"({"a":null,"b":{},"c":{"d":null},"e":1})");
    // Dropping works from the inside out: "d" is null and goes, which leaves "c" empty, so "c"
    // goes as well. Only "e" remains.
    EXPECT_EQ(ReadJson(P("R")), json::parse(R"({"e":1})"));
    Write(P("R"), "{}");
    EXPECT_FALSE(Read(P("R")).Exists());

    // Removing what is not there succeeds and changes nothing.
    EXPECT_TRUE(b.db->Remove(P("Nothing/here")).IsCompletedSuccessfully());
    Write(P("K"), "1");
    // K holds a plain number, so nothing can exist below it. The removal must neither delete K nor
    // turn it into an object.
    EXPECT_TRUE(b.db->Remove(P("K/below/a/value")).IsCompletedSuccessfully());
    EXPECT_EQ(ReadJson(P("K")), json(1));
}

TEST_P(CloudTreeRules, SiblingsWithCommonPrefixesStayApart) {
    // "Data" must not catch "Data2" or "Data-x" when replaced or removed.
    Write(P("Data"), R"({"v":1})");
    Write(P("Data2"), R"({"v":2})");
    // In byte order '-' comes before '/' and '2' after it, so "Data-x" and "Data2" lie on either
    // side of "Data/v". A key range that is too wide at either end would take one of them along.
    Write(P("Data-x"), "3");
    Write(P("Data"), "9");
    ASSERT_TRUE(b.db->Remove(P("Data")).IsCompletedSuccessfully());
    EXPECT_EQ(ReadJson(root), json::parse(R"({"Data-x":3,"Data2":{"v":2}})"));
}

TEST_P(CloudTreeRules, ChildrenInByteOrderOfKeysAndArraysByIndex) {
    Write(P("Order"), R"({"b":1,"B":2,"a":3,"10":4,"9":5,"_":6})");
    auto kids = Read(P("Order")).Children();
    std::vector<std::string> keys;
    for (const auto& k : kids) keys.push_back(k.Key());
    // Plain byte comparison: digits, capitals, underscore, small letters. "10" comes before "9"
    // because '1' is less than '9'; object keys are not compared as numbers.
    EXPECT_EQ(keys, (std::vector<std::string>{"10", "9", "B", "_", "a", "b"}));
    EXPECT_EQ(kids[1].AsInt(), 5);

    // Eleven elements, so that an index with two digits exists. Sorted as text, "10" would follow
    // "1" and element 2 would be "p"; by index, element 2 is "z" and element 10 is "p".
    Write(P("List"), R"(["x","y","z","w","v","u","t","s","r","q","p"])");
    auto list = Read(P("List"));
    ASSERT_EQ(list.ChildrenCount(), 11u);
    EXPECT_EQ(list.Children()[10].Key(), "10");
    EXPECT_EQ(list.Children()[10].AsString(), "p");
    EXPECT_EQ(list.Children()[2].AsString(), "z");
    EXPECT_EQ(Read(P("Order/a")).ChildrenCount(), 0u);
}

TEST_P(CloudTreeRules, WritingBelowAnArrayTurnsItIntoAKeyedObject) {
    Write(P("Arr"), R"([{"n":1},{"n":2}])");
    // The indexes 0 and 1 are still without a gap after this write, yet the node is read back as
    // an object. Writing below an array is enough to change its form.
    Write(P("Arr/1/n"), "20");
    EXPECT_EQ(ReadJson(P("Arr")), json::parse(R"({"0":{"n":1},"1":{"n":20}})"));
    Write(P("Arr2"), "[1,2,3]");
    ASSERT_TRUE(b.db->Remove(P("Arr2/0")).IsCompletedSuccessfully());
    // The remaining elements keep their old indexes as keys; 2 and 3 do not move down to 0 and 1.
    EXPECT_EQ(ReadJson(P("Arr2")), json::parse(R"({"1":2,"2":3})"));
}

TEST_P(CloudTreeRules, BadBodiesAreRefusedAndLeaveTheNodeAlone) {
    Write(P("Keep"), R"({"v":1})");
    // The first three bodies are not JSON. The others parse but hold a key that cannot be a path
    // segment, at the top, in a nested object or inside an array, so the check has to walk the
    // whole body.
    for (const char* body : {"", "{", "not json", R"({"a/b":1})", R"({"a":{"..":1}})", R"({"":1})",
                             R"({"x":[{"bad#key":1}]})", R"({"$v":1})"}) {
        auto t = b.db->WriteJson(P("Keep"), body);
        EXPECT_TRUE(t.IsFaulted()) << body;
        EXPECT_FALSE(t.Error().empty());
    }
    // A hundred nested arrays are valid JSON, so only the depth limit can refuse this body.
    const std::string deep = std::string(100, '[') + "1" + std::string(100, ']');
    EXPECT_TRUE(b.db->WriteJson(P("Keep"), deep).IsFaulted()) << "nesting is capped";
    EXPECT_EQ(ReadJson(P("Keep")), json::parse(R"({"v":1})"));
}

TEST_P(CloudTreeRules, RefusedPathsFaultAtOnceWithTheReason) {
    // The doubled and trailing slashes are what a path built around an empty id looks like. They
    // must be refused and not be folded into a shorter path that names a larger node.
    for (const char* path : {"", "Users/", "Users//PlayerData", "Leaderboard//uid", "Users/../x", "Users/a?b"}) {
        for (auto t : {b.db->WriteJson(path, "1"), b.db->Remove(path), b.db->WriteString(path, "s")}) {
            EXPECT_TRUE(t.IsFaulted()) << path;
            EXPECT_NE(t.Error().find("Invalid cloud path"), std::string::npos) << t.Error();
        }
        auto r = b.db->Read(path);
        EXPECT_TRUE(r.IsFaulted()) << path;
    }
}

TEST_P(CloudTreeRules, WholeQueueNodeWithManyEntries) {
    // The queue lies outside the user's own node, so its full path is used instead of P().
    json big = json::object();
    for (int i = 0; i < 1500; ++i) {
        const std::string n = std::to_string(i);
        // The empty strUser2ID has to survive: an empty string is a stored value, unlike null.
        // Start times are 1000 + i, so d1499 holds 2499.
        big[std::string("d").append(n)] = {{"nStartTime", 1000 + i}, {"strUser1ID", std::string("u").append(n)}, {"strUser2ID", ""}};
    }
    // Players write the queue one entry at a time.
    for (auto it = big.begin(); it != big.end(); ++it) {
        auto t = b.db->WriteJson("Multiplay/Searching/" + it.key(), it.value().dump());
        ASSERT_TRUE(t.IsCompletedSuccessfully()) << t.Error();
    }
    auto q = Read("Multiplay/Searching");
    ASSERT_EQ(q.ChildrenCount(), 1500u);
    // Both sides are compared as parsed JSON, so spacing and key order in the raw text do not
    // matter.
    EXPECT_EQ(json::parse(q.GetRawJsonValue()), big);
    EXPECT_EQ(q.Child("d1499").Child("nStartTime").AsInt64(), 2499);
}

// The last argument turns the kind's name into the test name's suffix. gtest accepts only letters,
// digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Backends, CloudTreeRules,
                         ::testing::Values(BackendKind{"Embedded", MakeEmbedded}, BackendKind{"Fake", MakeFake}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataSnapshot, ConversionsReportFailure) {
    // A JSON text and what each conversion must yield; nullopt means that the conversion has to
    // report failure.
    struct Case {
        const char* json;
        std::optional<std::string> str;
        std::optional<std::int64_t> i64;
        std::optional<double> dbl;
        std::optional<bool> boolean;
    };
    // Integers convert only when nothing is lost: 4.0 gives 4, but 2.5 and 18446744073709551615,
    // which is above INT64_MAX, give nothing. A string may have spaces round its number but no
    // trailing letters. For bool, any number here other than 0 is true, while the string "12" is
    // not a bool though "True" is.
    const Case cases[] = {
        {"7", "7", 7, 7.0, true},
        {"-3", "-3", -3, -3.0, true},
        {"0", "0", 0, 0.0, false},
        {"2.5", "2.5", std::nullopt, 2.5, true},
        {"4.0", "4.0", 4, 4.0, true},
        {"\"12\"", "12", 12, 12.0, std::nullopt},
        {"\" 12 \"", " 12 ", 12, 12.0, std::nullopt},
        {"\"12abc\"", "12abc", std::nullopt, std::nullopt, std::nullopt},
        {"\"\"", "", std::nullopt, std::nullopt, std::nullopt},
        {"\"True\"", "True", std::nullopt, std::nullopt, true},
        {"true", "true", 1, 1.0, true},
        {"9223372036854775807", "9223372036854775807", INT64_MAX, 9223372036854775807.0, true},
        {"18446744073709551615", "18446744073709551615", std::nullopt, 18446744073709551615.0, true},
        {"1e300", "1e+300", std::nullopt, 1e300, true},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"{\"a\":1}", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        DataSnapshot s("k", json::parse(c.json));
        EXPECT_EQ(s.AsString(), c.str) << c.json;
        EXPECT_EQ(s.AsInt64(), c.i64) << c.json;
        EXPECT_EQ(s.AsDouble(), c.dbl) << c.json;
        EXPECT_EQ(s.AsBool(), c.boolean) << c.json;
    }
    // 3000000000 fits 64 bits but exceeds 2147483647, the largest 32-bit int. Likewise 1e300 is
    // far above the largest float, about 3.4e38. Both must report failure rather than wrap or
    // become infinite.
    EXPECT_EQ(DataSnapshot("k", json(3000000000LL)).AsInt(), std::nullopt);
    EXPECT_EQ(DataSnapshot("k", json(1e300)).AsFloat(), std::nullopt);
    // 0.5 is exact in binary, so comparing with == is sound here.
    EXPECT_EQ(DataSnapshot("k", json(0.5)).AsFloat(), 0.5f);
    EXPECT_FALSE(DataSnapshot().Exists());
    EXPECT_EQ(DataSnapshot().ChildrenCount(), 0u);
}

}  // namespace
