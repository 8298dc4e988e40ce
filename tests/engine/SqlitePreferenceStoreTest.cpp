/*
 * Drives the preference store against a real SQLite file and checks both what the store answers
 * and what reached the disk. The fixture gives each test a folder of its own, and the tests open
 * the store there, write, then flush or close it before looking at the file. The look goes either
 * through a reopened store or through a separate read-only SQLite connection, so the store's
 * in-memory values cannot hide a write that never landed. The tests cover round trips, batches, a
 * locked file and the move from small pages to large ones.
 */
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
        // Process id plus test name keep the folders apart when several test processes run at the
        // same time, so no test opens another's database.
        _dir = std::filesystem::temp_directory_path() /
               ("tolvaro_sqlprefs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder under a reused process id, and old rows in it would
        // change what the store loads.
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
        // SQLite hands out a handle even when opening fails, so the close stands outside the
        // success branch.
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
        // The store lives in this inner scope without a Flush. Its destruction at the closing
        // brace must therefore write whatever is still pending before the second Open reads the
        // file.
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
        // The same key is written as text and then as an integer. The later write has to replace
        // the kind as well as the value, which the two reads of "Retyped" below check.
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
    // The key exists but now holds an integer, so the string getter returns the caller's default
    // and does not convert the 9 to text.
    EXPECT_EQ(store->GetString("Retyped", "x"), "x");
    store->DeleteAll();
    // Closing first puts the deletion on disk. The next store starts from the file alone, so a
    // DeleteAll that cleared just the memory would show here.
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
    // The set and the delete of one key are queued before a single flush. They must be applied in
    // call order, or "Russian" would be left in the file.
    store->DeleteKey("Language");
    store->Flush();
    EXPECT_EQ(RawValue("Language"), "<none>");

    // The earlier writes have already synced, so the count is compared as a difference from here.
    const std::uint64_t before = store->SyncCount();
    store->BeginBatch();
    for (int i = 0; i < 24; ++i) store->SetInt("Key" + std::to_string(i), i);
    store->BeginBatch();  // nested: part of the outer one
    store->SetString("Inner", "yes");
    // This commit closes just the nested level. Its task is checked after the flush, because the
    // work is finished by the outer commit that follows.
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
    // In WAL mode an exclusive transaction still lets other connections read but keeps them from
    // writing, so the store's batch waits and then fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::SetPrinting(false);
    // A batch is used even for one key because CommitBatch returns a task, and its faulted state
    // shows the failure to the caller.
    store->BeginBatch();
    store->SetString("Locked", "x");
    Task<void> locked = store->CommitBatch();
    store->Flush();
    Log::SetPrinting(true);
    EXPECT_TRUE(locked.IsFaulted());
    EXPECT_EQ(store->WriteFailures(), 1u);
    EXPECT_EQ(store->GetString("Locked"), "x") << "the value still holds for this run";
    // The lock has to go before the next write. That write then succeeds, and the failure count
    // stays at 1 because it is a running total of failures.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->SetString("After", "y");
    store->Flush();
    EXPECT_EQ(store->WriteFailures(), 1u);
}

namespace {
// A pragma's value read from the file through a connection of its own.
std::string Pragma(const std::filesystem::path& file, const char* name) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}
}  // namespace

// A file written by an older game, with small pages, is moved to large pages (a long career's
// record is written in far fewer of them) and keeps every value, in WAL mode as before; a new
// file has large pages from the start.
TEST_F(SqlitePreferenceStoreTest, AnOlderFileWithSmallPagesMovesToLargePagesAndKeepsItsValues) {
    std::filesystem::create_directories(_file.parent_path());
    // 300 KiB fills 75 pages of 4096 bytes but fewer than 5 of 65536, so the record spans several
    // pages in either layout and has to be carried over whole.
    const std::string record(300 * 1024, 'C');
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
        // The page size is set before the first table and before WAL mode, because SQLite fixes it
        // once the database has content and does not change it while in WAL mode.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;"
                               "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                               "INSERT INTO preferences VALUES ('Level', 0, 7), ('Score', 1, 1234.5);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO preferences VALUES ('Record', 2, ?1)", -1, &st, nullptr);
        // SQLITE_STATIC makes SQLite read the string in place without a copy. That holds because
        // record outlives the statement.
        sqlite3_bind_text(st, 1, record.data(), int(record.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_EQ(Pragma(_file, "page_size"), "4096");
    {
        auto store = SqlitePreferenceStore::Open(_file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("Record"), record);
        // A write after the move shows that the converted file still takes changes, and the
        // reopened store below must read 8 in place of the old 7.
        store->SetInt("Level", 8);
        store->Flush();
    }
    EXPECT_EQ(Pragma(_file, "page_size"), "65536");
    EXPECT_EQ(Pragma(_file, "journal_mode"), "wal");
    {
        auto store = SqlitePreferenceStore::Open(_file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("Record"), record);
        EXPECT_EQ(store->GetInt("Level"), 8);
        EXPECT_FLOAT_EQ(store->GetFloat("Score"), 1234.5f);
    }

    const std::filesystem::path fresh = _dir / "fresh.db";
    {
        auto store = SqlitePreferenceStore::Open(fresh);
        ASSERT_NE(store, nullptr);
        store->SetString("Record", record);
        store->Flush();
    }
    EXPECT_EQ(Pragma(fresh, "page_size"), "65536");
}
