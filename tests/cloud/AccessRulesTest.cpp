/*
 * Makes calls on an EmbeddedCloud as a signed-in player, after a change of account and with nobody
 * signed in, and checks which reads, writes and removes it refuses. Data goes in through the Admin
 * calls, which the session's rules do not bind, and the player's calls are then made against it. A
 * refusal comes back as a faulted result with an error text, so the tests look at both.
 */
#include <gtest/gtest.h>

#include "engine/cloud/EmbeddedCloud.h"

using namespace engine;

namespace {

// Paths use "$me" for the signed-in user's id and "other" for someone else's.
struct RuleCase {
    const char* path;
    bool read;
    // Covers Remove as well as WriteJson: the loop holds both to this flag.
    bool write;
};

// Searches from the start after each replacement, so every "$me" goes, but an id that itself held
// "$me" would loop forever. With the id u1, "Users/$me/PlayerData" becomes "Users/u1/PlayerData".
std::string Expand(std::string path, const std::string& me) {
    for (std::size_t at; (at = path.find("$me")) != std::string::npos;) path.replace(at, 3, me);
    return path;
}

class AccessRules : public ::testing::Test {
protected:
    EmbeddedCloud cloud{":memory:"};
};

TEST_F(AccessRules, TableForASignedInPlayer) {
    ASSERT_TRUE(cloud.AdminWriteJson("Developer/Minigames", R"({"Speed":3})").IsCompletedSuccessfully());
    ASSERT_TRUE(cloud.AdminWriteJson("Users/other/PlayerData", R"({"money":5})").IsCompletedSuccessfully());
    const std::string me = cloud.SignInAnonymously().Result().UserId;

    // A right on a child does not reach up to its parent: the player may write
    // Leaderboard/2026_51/$me but not Leaderboard/2026_51.
    const RuleCase cases[] = {
        {"Users/$me", true, true},
        {"Users/$me/PlayerData", true, true},
        {"Users/$me/PlayerData/money", true, true},
        {"Users/other", false, false},
        {"Users/other/PlayerData", false, false},
        {"Users", false, false},
        {"Developer", true, false},
        {"Developer/Minigames", true, false},
        {"Leaderboard", true, false},
        {"Leaderboard/2026_51", true, false},
        {"Leaderboard/2026_51/$me", true, true},
        {"Leaderboard/2026_51/$me/fScore", true, true},
        {"Leaderboard/2026_51/other", true, false},
        {"Multiplay/Ranking/2026_51", true, false},
        {"Multiplay/Ranking/2026_51/$me", true, true},
        {"Multiplay/Ranking/2026_51/other", true, false},
        {"Multiplay/Ranking", true, false},
        {"Multiplay/Searching", true, false},
        {"Multiplay/Searching/0f8fad5b-d9cb-469f-a165-70867728950e", true, true},
        {"Multiplay/Searching/0f8fad5b-d9cb-469f-a165-70867728950e/strUser2ID", true, true},
        {"Multiplay/Playing", true, false},
        {"Multiplay/Playing/duel1/nUser2Score", true, true},
        {"Multiplay", false, false},
        {"Multiplay/Other/x", false, false},
        {"Secrets", false, false},
        {"users/$me", false, false},  // names are case-sensitive
    };
    for (const auto& c : cases) {
        const std::string path = Expand(c.path, me);
        // Reading where nothing is stored must still succeed: the player's own paths are empty at
        // this point, yet their rows expect true.
        auto r = cloud.Read(path);
        EXPECT_EQ(r.IsCompletedSuccessfully(), c.read) << "read " << path << ": " << r.Error();
        auto w = cloud.WriteJson(path, "1");
        EXPECT_EQ(w.IsCompletedSuccessfully(), c.write) << "write " << path << ": " << w.Error();
        // Also clears the 1 just written, so the Users/$me row leaves no plain value above the
        // Users/$me/PlayerData row that follows.
        auto rm = cloud.Remove(path);
        EXPECT_EQ(rm.IsCompletedSuccessfully(), c.write) << "remove " << path << ": " << rm.Error();
        // A call can fault for other reasons, such as a malformed path, so the text must show that
        // the access rules refused it.
        if (!c.write) {
            EXPECT_NE(w.Error().find("Permission denied"), std::string::npos) << w.Error();
        }
    }
    // Nothing refused changed the seeded data.
    EXPECT_EQ(cloud.AdminRead("Developer/Minigames").Result().Child("Speed").AsInt(), 3);
    // Needs the admin read, since this session may not read Users/other.
    EXPECT_EQ(cloud.AdminRead("Users/other/PlayerData").Result().Child("money").AsInt(), 5);
}

TEST_F(AccessRules, OwnerComesFromTheSessionNotFromThePathOrBody) {
    const std::string me = cloud.SignInAnonymously().Result().UserId;
    // A body that claims another owner still only lands where the session may write.
    auto t = cloud.WriteJson("Leaderboard/w1/other", R"({"uid":")" + me + R"(","fScore":99})");
    EXPECT_TRUE(t.IsFaulted());
    // Writing the whole board would overwrite everyone's entries.
    EXPECT_TRUE(cloud.WriteJson("Leaderboard/w1", R"({")" + me + R"(":{"fScore":1}})").IsFaulted());
    // After switching accounts the old id is someone else's.
    ASSERT_TRUE(cloud.WriteJson("Users/" + me + "/PlayerData", "{\"a\":1}").IsCompletedSuccessfully());
    // Creating the account also makes it the current session, which the two refusals below rely
    // on.
    ASSERT_TRUE(cloud.CreateUserWithEmailAndPassword("second@example.com", "123456").IsCompletedSuccessfully());
    EXPECT_TRUE(cloud.Read("Users/" + me + "/PlayerData").IsFaulted());
    EXPECT_TRUE(cloud.Remove("Users/" + me).IsFaulted());
}

TEST_F(AccessRules, NobodySignedInReadsOnlyDesignerData) {
    ASSERT_TRUE(cloud.AdminWriteJson("Developer/Leaderboard", R"({"Top":500})").IsCompletedSuccessfully());
    ASSERT_FALSE(cloud.CurrentUser());
    auto dev = cloud.Read("Developer/Leaderboard");
    ASSERT_TRUE(dev.IsCompletedSuccessfully()) << dev.Error();
    EXPECT_EQ(dev.Result().Child("Top").AsInt(), 500);
    for (const char* path : {"Users/anyone/PlayerData", "Leaderboard/w1", "Multiplay/Searching", "Developer/X"}) {
        auto w = cloud.WriteJson(path, "1");
        EXPECT_TRUE(w.IsFaulted()) << path;
    }
    // Developer/X is left out here because designer data can be read without signing in, though
    // not written.
    for (const char* path : {"Users/anyone/PlayerData", "Leaderboard/w1", "Multiplay/Searching"}) {
        auto r = cloud.Read(path);
        ASSERT_TRUE(r.IsFaulted()) << path;
        EXPECT_NE(r.Error().find("nobody is signed in"), std::string::npos) << r.Error();
    }
}

TEST_F(AccessRules, AdminCallsStillCheckPaths) {
    EXPECT_TRUE(cloud.AdminWriteJson("Developer//Minigames", "1").IsFaulted());
    EXPECT_TRUE(cloud.AdminRemove("Users/").IsFaulted());
    // Goes offline after the two bad paths, so their faults cannot come from the lost connection.
    cloud.SetOnline(false);
    EXPECT_TRUE(cloud.AdminWriteJson("Developer/Ad Reward", R"({"Cash":10})").IsCompletedSuccessfully())
        << "seeding is local and works offline";
}

}  // namespace
