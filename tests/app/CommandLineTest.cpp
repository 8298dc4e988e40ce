/*
 * Checks how arguments become a CommandLine and how the default data folder follows the
 * environment. Parse reports a bad line through its error field, so the tests look at that before
 * trusting the config. The folder tests change variables of the whole process and therefore use a
 * fixture that puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameConfig.h"

namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    CommandLine c = CommandLine::Parse({"--headless", "--frames", "30", "--seed", "18446744073709551615",
                                        "--data-dir", "/tmp/x", "--screenshot", "shot.png", "--verbose",
                                        "--start-state", "HOME_STATE"});
    ASSERT_FALSE(c.error) << *c.error;
    EXPECT_FALSE(c.showHelp);
    EXPECT_TRUE(c.config.headless);
    EXPECT_EQ(c.config.frames, 30);
    // The largest unsigned 64-bit number, which would not survive parsing through a signed or
    // floating type.
    EXPECT_EQ(c.config.seed, 18446744073709551615ull);
    EXPECT_EQ(c.config.dataDir, "/tmp/x");
    EXPECT_EQ(c.config.screenshotPath, "shot.png");
    EXPECT_TRUE(c.config.verbose);
    EXPECT_EQ(c.config.startState, KStateManager::states::HOME_STATE);
}

TEST(CommandLineTest, DefaultsWithoutFlags) {
    CommandLine c = CommandLine::Parse({});
    EXPECT_FALSE(c.error);
    EXPECT_FALSE(c.config.headless);
    EXPECT_FALSE(c.config.frames);
    EXPECT_FALSE(c.config.seed);
    EXPECT_TRUE(c.config.dataDir.empty());
    EXPECT_EQ(c.config.startState, KStateManager::states::SPLASH_SCREEN_STATE);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).showHelp);
}

TEST(CommandLineTest, RejectsBadLines) {
    // Covers missing, empty, negative and non-numeric values, an unknown state, an unknown flag
    // and a word without dashes. "12x" checks that the whole value must be a number, not just its
    // start.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},          {"--frames", "-1"},      {"--frames", "12x"}, {"--frames", ""},
        {"--seed", "-3"},      {"--seed", "abc"},       {"--data-dir"},      {"--data-dir", ""},
        {"--screenshot"},      {"--start-state", "HOME"}, {"--window"},      {"headless"},
    };
    for (const auto& args : bad) {
        CommandLine c = CommandLine::Parse(args);
        EXPECT_TRUE(c.error.has_value()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

TEST(CommandLineTest, AnUnknownScreenListsTheValidOnesAndVersionIsKnown) {
    CommandLine c = CommandLine::Parse({"--start-state", "HOME"});
    ASSERT_TRUE(c.error);
    for (const char* name : {"HOME_STATE", "SPLASH_SCREEN_STATE", "LANGUAGE_STATE", "SETTINGS_STATE"})
        EXPECT_NE(c.error->find(name), std::string::npos) << *c.error;
    // The message also has to quote the rejected value as it was typed.
    EXPECT_NE(c.error->find("\"HOME\""), std::string::npos) << *c.error;
    CommandLine v = CommandLine::Parse({"--version"});
    EXPECT_FALSE(v.error);
    EXPECT_TRUE(v.showVersion);
}

// Saves both variables before a test and restores them afterwards, so a changed home folder does
// not leak into later tests of the same program.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string at once, because a later setenv may invalidate the pointer that
        // getenv returned.
        if (const char* x = std::getenv("XDG_DATA_HOME")) savedXdg = x;
        if (const char* h = std::getenv("HOME")) savedHome = h;
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", savedXdg);
        Restore("HOME", savedHome);
    }
    static void Restore(const char* name, const std::optional<std::string>& v) {
        // An empty optional means the variable was not set, so it is removed again instead of
        // being left as an empty string.
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> savedXdg, savedHome;
};

TEST_F(DataDirTest, FollowsTheUsersDataFolder) {
    // The last argument overwrites what the user's shell has set, which makes the expected paths
    // the same on every machine.
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/data/xdg/tolvaro"));
    // Unset, empty or relative values fall back to the home folder.
    for (const char* v : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", v, 1);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/tolvaro")) << v;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/tolvaro"));
}

}  // namespace
