/*
 * Runs one set of rules against the in-memory and the SQLite preference stores: defaults for
 * absent keys, a single typed value per key, and deletion. A maker type builds the store, the
 * fixture holds it, and the typed tests see it through the PreferenceStore interface alone. A
 * separate test covers the process-wide current store and its fallback.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/MemoryPreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"

using namespace engine;

namespace {
// Gives a path in the temporary folder with no database left there by an earlier test. The process
// id in the folder name keeps test programs running at the same time apart.
std::filesystem::path FreshFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("tolvaro_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    // SQLite keeps its write-ahead log and shared-memory index beside the database, so they must
    // go too: a stale log could bring old data into the new file.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    return file;
}

struct MemoryMaker {
    static std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};
struct SqliteMaker {
    static std::unique_ptr<PreferenceStore> Make() {
        auto store = SqlitePreferenceStore::Open(FreshFile("typed.db"));
        EXPECT_NE(store, nullptr);
        return store;
    }
};
}  // namespace

// The rules every store keeps, whatever is behind it.
template <class Maker>
class PreferenceStoreTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one gets its own store, and
    // the SQLite file is removed before it is opened again.
    std::unique_ptr<PreferenceStore> store = Maker::Make();
};
using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PreferenceStoreTest, Makers);

TYPED_TEST(PreferenceStoreTest, AbsentKeysGiveDefaults) {
    // The fixture is a template here, so its member has to be reached through this->.
    PreferenceStore& s = *this->store;
    EXPECT_EQ(s.GetInt("FirstExecution"), 0);
    EXPECT_EQ(s.GetInt("FirstExecution", -1), -1);
    EXPECT_EQ(s.GetFloat("x"), 0.0f);
    EXPECT_EQ(s.GetString("x"), "");
    EXPECT_EQ(s.GetString("x", "none"), "none");
    EXPECT_FALSE(s.HasKey("x"));
}

TYPED_TEST(PreferenceStoreTest, OneKeyHoldsOneValueOfOneType) {
    PreferenceStore& s = *this->store;
    s.SetInt("Language", 3);
    EXPECT_EQ(s.GetInt("Language"), 3);
    EXPECT_TRUE(s.HasKey("Language"));
    // Read as another type: the default.
    EXPECT_EQ(s.GetFloat("Language", 9.5f), 9.5f);
    EXPECT_EQ(s.GetString("Language", "d"), "d");
    // Written as another type: replaced.
    s.SetString("Language", "Deutsch");
    EXPECT_EQ(s.GetString("Language"), "Deutsch");
    EXPECT_EQ(s.GetInt("Language", -7), -7);
    s.SetFloat("Language", 0.25f);
    EXPECT_EQ(s.GetFloat("Language"), 0.25f);
    EXPECT_TRUE(s.HasKey("Language"));
}

TYPED_TEST(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    PreferenceStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetFloat("b", 2.0f);
    s.SetString("c", "three");
    s.DeleteKey("b");
    // Deleting an absent key is allowed and must leave the others alone.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_TRUE(s.HasKey("a"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
    s.SetInt("a", 4);  // still usable afterwards
    EXPECT_EQ(s.GetInt("a"), 4);
    s.Save();
}

TEST(PreferencesTest, CurrentIsInMemoryUntilSet) {
    Preferences::SetCurrent(nullptr);
    PreferenceStore& fallback = Preferences::current();
    // Written to the fallback, to prove later that installing another store hides this value but
    // does not lose it.
    fallback.SetInt("PreferencesTestKey", 5);
    MemoryPreferenceStore mine;
    Preferences::SetCurrent(&mine);
    EXPECT_EQ(&Preferences::current(), &mine);
    EXPECT_FALSE(Preferences::current().HasKey("PreferencesTestKey"));
    Preferences::SetCurrent(nullptr);
    EXPECT_EQ(Preferences::current().GetInt("PreferencesTestKey"), 5);
    // The fallback outlives this test, so the key is removed to keep it from later tests in the
    // same process.
    Preferences::current().DeleteKey("PreferencesTestKey");
}
