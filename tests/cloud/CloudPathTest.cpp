/*
 * Checks the text rules for cloud paths and ids, and the text form of cloud errors, without
 * opening a store. Validate answers with an empty optional for a good path and a message for a bad
 * one; IsSafeId and IsGuid are narrower yes-or-no checks. A CloudError is flattened by ToText and
 * read back by Parse or InnermostMessage.
 */
#include <gtest/gtest.h>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"

using engine::CloudError;
using engine::CloudPath;

namespace {

struct PathCase {
    const char* path;
    bool ok;
};

TEST(CloudPath, ValidateTable) {
    // One character over the limit and a single segment, so depth cannot be what fails.
    const std::string longPath(CloudPath::MaxLength + 1, 'a');
    std::string deep;
    // The loop includes MaxDepth itself, giving one segment too many: a limit of 2 would make
    // "n/n/n".
    for (std::size_t i = 0; i <= CloudPath::MaxDepth; ++i) deep += (i ? "/n" : "n");
    const PathCase cases[] = {
        {"Users/abc-123_X/PlayerData", true},
        {"Leaderboard/2026_51/uid", true},
        {"Multiplay/Searching", true},
        {"Developer/Level Progression", true},  // blanks are fine inside a name
        {"Users/\xC3\xA9t\xC3\xA9", true},      // so is UTF-8
        {"", false},
        {"Users/", false},
        {"Users//PlayerData", false},
        {"Leaderboard//uid", false},
        {"/Users/abc", false},
        {"Users/./PlayerData", false},
        {"Users/../Developer", false},
        {"..", false},
        {"Users/a?b", false},
        {"Users/a#b", false},
        {"Users/a[0]", false},
        {"Users/a]", false},
        {"Users/$uid", false},
        {"Users/a\nb", false},
        {"Users/a\tb", false},
        {"Users/a\x7f", false},
    };
    for (const auto& c : cases) {
        auto why = CloudPath::Validate(c.path);
        EXPECT_EQ(!why.has_value(), c.ok) << "path \"" << CloudPath::Printable(c.path) << "\"";
        if (why) {
            EXPECT_NE(why->find("Invalid cloud path"), std::string::npos) << *why;
        }
    }
    // The length 9 is given because a plain literal would end at the NUL and test the valid path
    // "Users/a" instead.
    EXPECT_TRUE(CloudPath::Validate(std::string("Users/a\0b", 9)).has_value());
    EXPECT_TRUE(CloudPath::Validate(longPath).has_value());
    EXPECT_TRUE(CloudPath::Validate(deep).has_value());
}

TEST(CloudPath, MessageNamesTheFaultAndEscapesControlCharacters) {
    auto why = CloudPath::Validate("Users//PlayerData");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("\"Users//PlayerData\""), std::string::npos) << *why;
    EXPECT_NE(why->find("empty segment"), std::string::npos) << *why;

    auto ctrl = CloudPath::Validate("Users/a\nb");
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->find('\n'), std::string::npos) << "a log line must stay one line";
    // The newline must appear as four visible characters, a backslash and then x0A.
    EXPECT_NE(ctrl->find("\\x0A"), std::string::npos) << *ctrl;
}

TEST(CloudPath, SafeIdsAndGuids) {
    EXPECT_TRUE(CloudPath::IsSafeId("aZ09-_"));
    EXPECT_TRUE(CloudPath::IsSafeId("FAKE-BOT-638712345678901234"));
    // Stricter than Validate, which accepts blanks and UTF-8 inside a segment; here both are
    // refused, and so is a single dot.
    for (const char* bad : {"", "a/b", "..", "a.b", "a b", "a?b", "a#b", "\xC3\xA9", "a$"})
        EXPECT_FALSE(CloudPath::IsSafeId(bad)) << bad;
    EXPECT_FALSE(CloudPath::IsSafeId(std::string(129, 'a')));

    EXPECT_TRUE(CloudPath::IsGuid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_TRUE(CloudPath::IsGuid("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    // Each bad GUID has one fault: 35 characters instead of 36, a g that is not a hex digit, a
    // slash in place of a hyphen.
    EXPECT_FALSE(CloudPath::IsGuid("0f8fad5b-d9cb-469f-a165-70867728950"));
    EXPECT_FALSE(CloudPath::IsGuid("0f8fad5b-d9cb-469f-a165-70867728950g"));
    EXPECT_FALSE(CloudPath::IsGuid("0f8fad5b/d9cb-469f-a165-70867728950e"));
}

TEST(CloudError, TextRoundTripAndInnermostAtMostTwoLevels) {
    CloudError none{"Plain failure", {}};
    EXPECT_EQ(none.ToText(), "Plain failure");
    EXPECT_EQ(CloudError::InnermostMessage(none.ToText()), "Plain failure");

    CloudError one{"Sign-in failed", {"The password is wrong."}};
    EXPECT_EQ(CloudError::InnermostMessage(one.ToText()), "The password is wrong.");

    // The inner list runs from the outside in. Parse keeps all three, while InnermostMessage goes
    // down two levels unless told otherwise: outer, first, second, so "third" is not reached.
    CloudError three{"outer", {"first", "second", "third"}};
    CloudError parsed = CloudError::Parse(three.ToText());
    EXPECT_EQ(parsed.message, "outer");
    EXPECT_EQ(parsed.inner, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(CloudError::InnermostMessage(three.ToText()), "second");
    EXPECT_EQ(CloudError::InnermostMessage(three.ToText(), 1), "first");
    EXPECT_EQ(CloudError::InnermostMessage(three.ToText(), 0), "outer");
}

}  // namespace
