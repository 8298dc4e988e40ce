#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "engine/SqlitePreferenceStore.h"

using namespace engine;

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("tolvaro_sqlprefs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        _file = _dir / "data" / "preferences.db";  // the folder does not exist yet
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Reads one row straight from the file, through a connection of its own.
    std::string RawValue(const std::string& key) {
        sqlite3* db = nullptr;
        std::string out = "<none>";
        if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    std::filesystem::path _dir, _file;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    const std::string longKey(120, 'K');                         // enciphered key names are long hex
    const std::string longValue(1 << 20, 'A');                   // an enciphered record, twice its size
    const std::string utf8 = "\xC3\x91" "and\xC3\xBA \xD0\x96";  // "Ñandú Ж"
    {
        auto store = SqlitePreferenceStore::Open(_file);
        ASSERT_NE(store, nullptr);
        store->SetInt("FirstExecution", 2);
        store->SetInt("Min", std::numeric_limits<int>::min());
        store->SetFloat("DATALeaderboard/2020-41", 1234.5678f);
        store->SetFloat("Tiny", 1e-30f);
        store->SetString(longKey, longValue);
        store->SetString("Name", utf8);
        store->SetString("Empty", "");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        store->SetString("Retyped", "text");
        store->SetInt("Retyped", 9);
    }
    auto store = SqlitePreferenceStore::Open(_file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("FirstExecution"), 2);
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetFloat("DATALeaderboard/2020-41"), 1234.5678f);  // bit for bit
    EXPECT_EQ(store->GetFloat("Tiny"), 1e-30f);
    EXPECT_EQ(store->GetString(longKey), longValue);
    EXPECT_EQ(store->GetString("Name"), utf8);
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Retyped"), 9);
    EXPECT_EQ(store->GetString("Retyped", "x"), "x");
    store->DeleteAll();
    store.reset();
    EXPECT_FALSE(SqlitePreferenceStore::Open(_file)->HasKey("FirstExecution"));
}

// Each Set is committed before it returns: another connection sees it while the store is open,
// and the file is in WAL mode.
TEST_F(SqlitePreferenceStoreTest, EverySetIsCommittedAtOnce) {
    auto store = SqlitePreferenceStore::Open(_file);
    ASSERT_NE(store, nullptr);
    store->SetString("Language", "Italino");
    EXPECT_EQ(RawValue("Language"), "Italino");
    store->SetString("Language", "Russian");
    EXPECT_EQ(RawValue("Language"), "Russian");
    store->DeleteKey("Language");
    EXPECT_EQ(RawValue("Language"), "<none>");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableFileFallsBackToMemoryWithOneLogLine) {
    std::filesystem::create_directories(_file.parent_path());
    {
        std::ofstream garbage(_file, std::ios::binary);
        garbage << std::string(4096, '\x5A') << "this is not a database";
    }
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(_file, &error), nullptr);
    EXPECT_FALSE(error.empty());

    LogCapture capture;
    Log::SetPrinting(false);
    auto store = SqlitePreferenceStore::OpenOrFallback(_file);
    Log::SetPrinting(true);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(capture.Count("[Preferences]"), 1);
    EXPECT_TRUE(capture.Contains(_file.string()));
    store->SetInt("SoundToggle", 1);
    EXPECT_EQ(store->GetInt("SoundToggle"), 1);
    // The damaged file is left for inspection, not overwritten.
    EXPECT_GT(std::filesystem::file_size(_file), 4000u);

    // A path that can never be a file (its folder is a regular file) falls back the same way.
    LogCapture second;
    Log::SetPrinting(false);
    auto other = SqlitePreferenceStore::OpenOrFallback(_file / "inside.db");
    Log::SetPrinting(true);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(second.Count("[Preferences]"), 1);
}

TEST_F(SqlitePreferenceStoreTest, AWriteThatCannotReachTheFileIsCounted) {
    auto store = SqlitePreferenceStore::Open(_file);
    ASSERT_NE(store, nullptr);
    store->SetInt("Before", 1);
    EXPECT_EQ(store->WriteFailures(), 0u);
    // Another connection holds the write lock past the busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::SetPrinting(false);
    store->SetString("Locked", "x");
    Log::SetPrinting(true);
    EXPECT_EQ(store->WriteFailures(), 1u);
    EXPECT_EQ(store->GetString("Locked"), "x") << "the value still holds for this run";
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->SetString("After", "y");
    EXPECT_EQ(store->WriteFailures(), 1u);
}
