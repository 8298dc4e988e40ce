// The server's memory of lately written entries: which entry a path lies in, which rows of an
// entry a write compares with, and that an entry is only handed out at the stamps it was made at.
#include <gtest/gtest.h>

#include "server/TreeCache.h"

using namespace cloudserver;

namespace {

// An entry is one player's whole subtree under Users, cut after two segments, or one row of a
// list, cut after three, so "Multiplay/Playing/d9/nUser1Score" becomes "Multiplay/Playing/d9". A
// path too short to name one entry gives "*". "Usersx/a/b" keeps three segments because the first
// segment must match as a whole, not as a prefix.
TEST(TreeCache, APathLiesInItsPlayersDataOrItsOneRowOfAList) {
    const std::pair<const char*, const char*> cases[] = {
        {"Users/u1", "Users/u1"},
        {"Users/u1/PlayerData/money", "Users/u1"},
        {"Users", "*"},
        {"Leaderboards/2026-52/u1", "Leaderboards/2026-52/u1"},
        {"Leaderboards/2026-52/u1/fScore", "Leaderboards/2026-52/u1"},
        {"Leaderboards/2026-52", "*"},
        {"Multiplay/Playing/d9/nUser1Score", "Multiplay/Playing/d9"},
        {"Multiplay", "*"},
        {"Usersx/a/b", "Usersx/a/b"},
    };
    for (const auto& [path, entry] : cases) EXPECT_EQ(TreeEntryOf(path), entry) << path;
}

TEST(TreeCache, AWriteSeesItsNodeAndWhatLiesBelowItOnly) {
    EntryImage image;
    // The sibling names surround the node's children in byte order: '-' sorts before '/' and '0'
    // after it, so "Users/u/a-b" comes between "Users/u/a" and "Users/u/a/x". A scan that stopped
    // at the first row outside the node would miss its children, and a bare prefix match would
    // wrongly take in a-b, a0 and ab.
    for (const char* path : {"Users/u/a", "Users/u/a-b", "Users/u/a/x", "Users/u/a/y/z", "Users/u/a0", "Users/u/ab", "Users/u/b"})
        image.Set(path, "1", "u");
    std::vector<std::string> seen;
    image.Each("Users/u/a", [&](const EntryImage::Row& row) { seen.push_back(row.path); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Users/u/a", "Users/u/a/x", "Users/u/a/y/z"}));
    image.Erase("Users/u/a/x");
    image.Set("Users/u/a/w", "2", "v");
    seen.clear();
    image.Each("Users/u/a", [&](const EntryImage::Row& row) { seen.push_back(row.path + "=" + row.value + ":" + row.owner); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Users/u/a=1:u", "Users/u/a/w=2:v", "Users/u/a/y/z=1:u"}));
}

TEST(TreeCache, AnEntryIsHandedOutOnlyAtItsStampsAndOnlyOnce) {
    TreeCache cache;
    // The two numbers are the entry's own stamp and that of the whole tree; both must match for
    // Take to hand the image out.
    auto made = [](long long entry, long long whole) {
        auto image = std::make_unique<EntryImage>();
        image->stamps = {entry, whole};
        image->Set("Users/u/a", "1", "u");
        return image;
    };
    cache.Put("Users/u", made(7, 1));
    EXPECT_EQ(cache.Take("Users/u", {8, 1}), nullptr) << "another stamp: another server or a write since";
    // Put again before each attempt, so that no check depends on whether a refused Take leaves the
    // image in the cache.
    cache.Put("Users/u", made(7, 1));
    EXPECT_EQ(cache.Take("Users/u", {7, 2}), nullptr) << "the whole tree changed";
    cache.Put("Users/u", made(7, 1));
    EXPECT_NE(cache.Take("Users/u", {7, 1}), nullptr);
    EXPECT_EQ(cache.Take("Users/u", {7, 1}), nullptr) << "a write holds it until it commits";
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(TreeCache, TheLeastRecentlyWrittenEntriesMakeRoom) {
    auto sized = [](std::size_t bytes) {
        auto image = std::make_unique<EntryImage>();
        image->stamps = {1, 0};
        image->Set("Users/u/a", std::string(bytes, 'x'), "u");
        return image;
    };
    TreeCache cache(1000);
    cache.Put("Users/a", sized(400));
    cache.Put("Users/b", sized(400));
    // Three values of 400 bytes come to at least 1200, over the limit of 1000, so the first one
    // put has to go. Users/b is not checked.
    cache.Put("Users/c", sized(400));
    EXPECT_LE(cache.bytes(), 1000u);
    EXPECT_EQ(cache.Take("Users/a", {1, 0}), nullptr);
    EXPECT_NE(cache.Take("Users/c", {1, 0}), nullptr);
    cache.Put("Users/huge", sized(5000));
    EXPECT_EQ(cache.Take("Users/huge", {1, 0}), nullptr) << "bigger than the whole cache";
}

}  // namespace
