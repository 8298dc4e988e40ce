// What a run makes of the preference file in its data folder: what is on disk afterwards, what
// the career reads, whether saves are kept, and what the player is told.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <vector>

#include "app/GameRunner.h"
#include "engine/Log.h"
#include "engine/SqlitePreferenceStore.h"
#include "persistence/StorageNotice.h"

using namespace engine;

class PreferenceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("tolvaro_preffile_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        _file = _dir / "data" / "preferences.db";
    }
    void TearDown() override {
        StorageNotice::Set(StorageNotice::State::Kept);
        std::filesystem::remove_all(_dir);
    }
    std::filesystem::path _dir, _file;
};

namespace {
// Makes a file or folder unwritable in a way that also stops root (for whom permission bits do
// not count): the immutable attribute. Answers false where neither way is available.
bool MakeUnwritable(const std::filesystem::path& p, bool folder) {
    if (::geteuid() != 0) {
        using std::filesystem::perms;
        std::filesystem::permissions(p, folder ? perms::owner_read | perms::owner_exec : perms::owner_read);
        return true;
    }
    return std::system(("chattr +i '" + p.string() + "' 2>/dev/null").c_str()) == 0;
}
void MakeWritable(const std::filesystem::path& p) {
    if (::geteuid() == 0) std::system(("chattr -i '" + p.string() + "' 2>/dev/null").c_str());
    std::error_code ec;
    std::filesystem::permissions(p, std::filesystem::perms::owner_all, ec);
}
}  // namespace

// A preference file the game cannot use is never deleted nor written into: it is moved aside,
// and the game goes on with a fresh file, or says that nothing will be kept.
TEST_F(PreferenceFileTest, AnUnusableFileIsMovedAsideOrTheRunSaysNothingIsKept) {
    using How = SqlitePreferenceStore::Opened::How;
    // Root's unwritable file (immutable) cannot even be renamed: it is then read, not moved.
    const bool root = ::geteuid() == 0;
    auto writeGood = [&](const std::filesystem::path& file) {
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetString("DATA/PlayerSchedule", std::string(300000, 'S'));
        store->SetInt("FirstExecution", 2);
    };
    using Notice = StorageNotice::State;
    struct Case {
        const char* name;
        std::function<bool()> damage;  // false: this machine cannot set the case up
        How how;
        Notice notice;        // what the player is told
        bool asideKept;       // the unusable file is kept aside
        bool careerReadable;  // the stored value still reads
    };
    const std::vector<Case> cases = {
        {"empty file", [&] { std::ofstream(_file, std::ios::binary); return true; }, How::Kept, Notice::Kept, false, false},
        {"cut file",
         [&] {
             writeGood(_file);
             std::filesystem::resize_file(_file, std::filesystem::file_size(_file) / 3);
             return true;
         },
         How::SetAside, Notice::SetAside, true, false},
        {"garbage",
         [&] {
             std::ofstream garbage(_file, std::ios::binary);
             garbage << std::string(4096, '\x5A') << "this is not a database";
             return true;
         },
         How::SetAside, Notice::SetAside, true, false},
        {"wrong schema",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open(_file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount REAL)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return true;
         },
         How::SetAside, Notice::SetAside, true, false},
        {"folder instead of file",
         [&] {
             std::filesystem::create_directories(_file / "inside");
             return true;
         },
         How::SetAside, Notice::SetAside, true, false},
        {"read-only file",
         [&] {
             writeGood(_file);
             return MakeUnwritable(_file, false);
         },
         root ? How::ReadOnly : How::SetAside, root ? Notice::NotKept : Notice::SetAside, !root, true},
        {"read-only folder",
         [&] {
             writeGood(_file);
             return MakeUnwritable(_file.parent_path(), true);
         },
         How::ReadOnly, Notice::NotKept, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_file.parent_path());
        if (!c.damage()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": nothing on this machine makes a file unwritable for this user\n";
            MakeWritable(_file);
            MakeWritable(_file.parent_path());
            continue;
        }
        const auto sizeBefore = std::filesystem::is_regular_file(_file) ? std::filesystem::file_size(_file) : 0;

        LogCapture log;
        Log::SetPrinting(false);
        auto opened = OpenGamePreferences(_file.parent_path());
        Log::SetPrinting(true);
        ASSERT_NE(opened.store, nullptr);
        EXPECT_EQ(opened.how, c.how) << opened.reason;
        EXPECT_EQ(StorageNotice::state(), c.notice);
        EXPECT_EQ(StorageNotice::setAsideFile(), opened.setAside.string());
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

        MakeWritable(_file.parent_path());
        if (std::filesystem::is_regular_file(_file)) MakeWritable(_file);
        auto again = SqlitePreferenceStore::Open(_file);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetInt("Written", -1), opened.Keeps() ? 7 : -1);
        if (!opened.Keeps()) EXPECT_EQ(again->GetInt("FirstExecution", -1), 2) << "the career is still on disk";
    }

    // No file at all can be made where the folder should be (a regular file stands there): the
    // run is served from memory and every batch says nothing is kept.
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / "data");
    Log::SetPrinting(false);
    auto none = OpenGamePreferences(_file.parent_path());
    Log::SetPrinting(true);
    ASSERT_NE(none.store, nullptr);
    EXPECT_EQ(none.how, How::NotKept);
    EXPECT_EQ(StorageNotice::state(), StorageNotice::State::NotKept);
    none.store->BeginBatch();
    none.store->SetInt("Written", 7);
    EXPECT_TRUE(none.store->CommitBatch().IsFaulted());
    EXPECT_GT(none.store->WriteFailures(), 0u);
}
