#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <vector>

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

// Each write reaches the file on the store's own thread: another connection sees it once the
// store has flushed, a batch lands whole, and the file is in WAL mode.
TEST_F(SqlitePreferenceStoreTest, WritesReachTheFileAndABatchIsOneTransaction) {
    auto store = SqlitePreferenceStore::Open(_file);
    ASSERT_NE(store, nullptr);
    store->SetString("Language", "Italino");
    store->Flush();
    EXPECT_EQ(RawValue("Language"), "Italino");
    store->SetString("Language", "Russian");
    store->DeleteKey("Language");
    store->Flush();
    EXPECT_EQ(RawValue("Language"), "<none>");

    const std::uint64_t before = store->SyncCount();
    store->BeginBatch();
    for (int i = 0; i < 24; ++i) store->SetInt("Key" + std::to_string(i), i);
    store->BeginBatch();  // nested: part of the outer one
    store->SetString("Inner", "yes");
    Task<void> inner = store->CommitBatch();
    EXPECT_EQ(store->GetString("Inner"), "yes") << "reads see the batch at once";
    Task<void> outer = store->CommitBatch();
    store->Flush();
    EXPECT_TRUE(inner.IsCompletedSuccessfully());
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_EQ(RawValue("Key23"), "23");
    EXPECT_EQ(RawValue("Inner"), "yes");
    EXPECT_EQ(store->SyncCount() - before, 1u) << "24 keys, one transaction, one sync";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, AWriteThatCannotReachTheFileIsCounted) {
    auto store = SqlitePreferenceStore::Open(_file);
    ASSERT_NE(store, nullptr);
    store->SetInt("Before", 1);
    store->Flush();
    EXPECT_EQ(store->WriteFailures(), 0u);
    // Another connection holds the write lock past the busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::SetPrinting(false);
    store->BeginBatch();
    store->SetString("Locked", "x");
    Task<void> locked = store->CommitBatch();
    store->Flush();
    Log::SetPrinting(true);
    EXPECT_TRUE(locked.IsFaulted());
    EXPECT_EQ(store->WriteFailures(), 1u);
    EXPECT_EQ(store->GetString("Locked"), "x") << "the value still holds for this run";
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->SetString("After", "y");
    store->Flush();
    EXPECT_EQ(store->WriteFailures(), 1u);
}

// A preference file the game cannot use is never deleted nor written into: it is moved aside,
// and the game goes on with a fresh file, or says that nothing will be kept.
TEST_F(SqlitePreferenceStoreTest, ADamagedFileIsMovedAsideAndTheStoreSaysWhetherItKeeps) {
    using How = SqlitePreferenceStore::Opened::How;
    const bool root = ::geteuid() == 0;
    auto writeGood = [&](const std::filesystem::path& file) {
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetString("DATA/PlayerSchedule", std::string(300000, 'S'));
        store->SetInt("FirstExecution", 2);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        How how;
        bool asideKept;      // the unusable file is kept aside
        bool careerReadable; // the stored value still reads
        bool needsNonRoot;   // permission bits do not stop root
    };
    const std::vector<Case> cases = {
        {"empty file", [&] { std::ofstream(_file, std::ios::binary); }, How::Kept, false, false, false},
        {"cut file",
         [&] {
             writeGood(_file);
             std::filesystem::resize_file(_file, std::filesystem::file_size(_file) / 3);
         },
         How::SetAside, true, false, false},
        {"garbage",
         [&] {
             std::ofstream garbage(_file, std::ios::binary);
             garbage << std::string(4096, '\x5A') << "this is not a database";
         },
         How::SetAside, true, false, false},
        {"wrong schema",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open(_file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount REAL)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         How::SetAside, true, false, false},
        {"folder instead of file", [&] { std::filesystem::create_directories(_file / "inside"); }, How::SetAside, true,
         false, false},
        {"read-only file",
         [&] {
             writeGood(_file);
             std::filesystem::permissions(_file, std::filesystem::perms::owner_read);
         },
         How::SetAside, true, true, true},
        {"read-only folder",
         [&] {
             writeGood(_file);
             std::filesystem::permissions(_file.parent_path(),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         How::ReadOnly, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && root) {
            std::cout << "[ SKIPPED  ] " << c.name << ": running as root, where permission bits do not stop writes\n";
            continue;
        }
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_file.parent_path());
        c.damage();
        const auto sizeBefore = std::filesystem::is_regular_file(_file) ? std::filesystem::file_size(_file) : 0;

        LogCapture log;
        Log::SetPrinting(false);
        auto opened = SqlitePreferenceStore::OpenForGame(_file);
        Log::SetPrinting(true);
        ASSERT_NE(opened.store, nullptr);
        EXPECT_EQ(opened.how, c.how);
        EXPECT_EQ(opened.Keeps(), c.how != How::ReadOnly);
        EXPECT_EQ(opened.store->GetInt("FirstExecution", -1), c.careerReadable ? 2 : -1);
        if (c.how != How::Kept) EXPECT_TRUE(log.Contains(_file.string())) << "one line names the file";

        if (c.asideKept) {
            ASSERT_FALSE(opened.setAside.empty());
            EXPECT_TRUE(std::filesystem::exists(opened.setAside));
            if (std::filesystem::is_regular_file(opened.setAside))
                EXPECT_EQ(std::filesystem::file_size(opened.setAside), sizeBefore) << "kept as it was";
        }
        // A write either reaches the disk for good or is refused and says so.
        opened.store->BeginBatch();
        opened.store->SetInt("Written", 7);
        Task<void> written = opened.store->CommitBatch();
        if (auto* sql = dynamic_cast<SqlitePreferenceStore*>(opened.store.get())) sql->Flush();
        EXPECT_EQ(written.IsCompletedSuccessfully(), opened.Keeps());
        EXPECT_EQ(opened.store->GetInt("Written"), 7) << "the run goes on with the value";
        opened.store.reset();

        std::filesystem::permissions(_file.parent_path(), std::filesystem::perms::owner_all);
        if (std::filesystem::is_regular_file(_file)) std::filesystem::permissions(_file, std::filesystem::perms::owner_all);
        auto again = SqlitePreferenceStore::Open(_file);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetInt("Written", -1), opened.Keeps() ? 7 : -1);
    }

    // No file at all can be made where the folder should be (a regular file stands there): the
    // run is served from memory and every batch says nothing is kept.
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / "data");
    Log::SetPrinting(false);
    auto none = SqlitePreferenceStore::OpenForGame(_file);
    Log::SetPrinting(true);
    ASSERT_NE(none.store, nullptr);
    EXPECT_EQ(none.how, How::NotKept);
    none.store->BeginBatch();
    none.store->SetInt("Written", 7);
    EXPECT_TRUE(none.store->CommitBatch().IsFaulted());
    EXPECT_GT(none.store->WriteFailures(), 0u);
}
