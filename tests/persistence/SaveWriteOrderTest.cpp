#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SaveFixture.h"

namespace {

// A preference store that keeps every change in order, so a test can rebuild the store as it
// stood after any one of them: what a device killed at that moment finds on its next start. The
// changes of one batch land together, as in the store on disk: `Commits` lists the points a kill
// can fall between.
class JournalStore : public engine::PreferenceStore {
public:
    struct Change {
        std::string key;
        std::optional<engine::PreferenceValue> value;  // none: removed
    };
    std::optional<engine::PreferenceValue> Find(std::string_view key) const override { return _live.Find(key); }
    void Set(std::string_view key, engine::PreferenceValue value) override {
        _changes.push_back({std::string(key), value});
        _live.Set(key, std::move(value));
        if (!InBatch()) _commits.push_back(_changes.size());
    }
    bool HasKey(std::string_view key) const override { return _live.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        _changes.push_back({std::string(key), std::nullopt});
        _live.DeleteKey(key);
        if (!InBatch()) _commits.push_back(_changes.size());
    }
    // The change counts at which something was durable: after each write outside a batch and
    // after each batch.
    const std::vector<size_t>& Commits() const { return _commits; }
    void DeleteAll() override { ADD_FAILURE() << "not expected in these saves"; }
    void Save() override {}

    size_t Count() const { return _changes.size(); }
    // The store after the first n changes.
    engine::MemoryPreferenceStore After(size_t n) const {
        engine::MemoryPreferenceStore out;
        for (size_t i = 0; i < n && i < _changes.size(); ++i) {
            if (_changes[i].value) out.Set(_changes[i].key, *_changes[i].value);
            else out.DeleteKey(_changes[i].key);
        }
        return out;
    }

protected:
    void CommitWrites(engine::TaskSource<void> done) override {
        _commits.push_back(_changes.size());
        done.SetResult();
    }

private:
    engine::MemoryPreferenceStore _live;
    std::vector<Change> _changes;
    std::vector<size_t> _commits;
};

class SaveWriteOrderTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        engine::Preferences::SetCurrent(&journal);
        StartCloud();
    }
    void TearDown() override {
        engine::Preferences::SetCurrent(&prefs);
        SaveFixture::TearDown();
    }
    // Runs check on the store as it stood after each change from the first one on.
    void EveryStopFrom(size_t first, const std::function<void(engine::PreferenceStore&)>& check) {
        for (size_t n = first; n <= journal.Count(); ++n) {
            SCOPED_TRACE("killed after change " + std::to_string(n));
            engine::MemoryPreferenceStore at = journal.After(n);
            engine::Preferences::SetCurrent(&at);
            check(at);
            engine::Preferences::SetCurrent(&journal);
        }
    }
    // The same at the points a kill can fall between: the end of each write outside a batch and
    // of each batch.
    void EveryCommitFrom(size_t first, const std::function<void(engine::PreferenceStore&)>& check) {
        for (size_t n : journal.Commits()) {
            if (n < first) continue;
            SCOPED_TRACE("killed after change " + std::to_string(n));
            engine::MemoryPreferenceStore at = journal.After(n);
            engine::Preferences::SetCurrent(&at);
            check(at);
            engine::Preferences::SetCurrent(&journal);
        }
    }
    JournalStore journal;
};

// Read in the store that is current.
std::string PlayerText() { return AESEncryption::GetString("DATA/PlayerData"); }

TEST_F(SaveWriteOrderTest, ARecordNeverLooksSyncedWhileItsNewCopyIsNotInTheCloud) {
    // The last save reached the cloud: every record stored with its flag at 0.
    const char* records[] = {"PlayerData", "PlayerSchedule", "PromotionData", "ShowData"};
    player().playerName = "Old Name";
    saves->SaveData([](bool, const std::string&) {});
    saves->SaveShowData([](bool, const std::string&) {});
    for (const char* r : records) journal.SetInt(SaveManager::FlagKey(r), 0);
    std::vector<std::string> before;
    for (const char* r : records) {
        std::string key = SaveManager::LocalKey(r);
        before.push_back(r == std::string("PlayerData") ? journal.GetString(AESEncryption::Encrypt(key))
                                                        : journal.GetString(key));
    }
    const size_t start = journal.Count();

    // Offline now: the next save stays on the device.
    player().playerName = "New Name";
    player().matchOpponentList = {{"Northgate Pro", {"Ada Kestrel"}, {1}, {10}}};
    Answer a, b;
    saves->SaveData(a.Callback());
    saves->SaveShowData(b.Callback());
    ASSERT_TRUE(a.ok && b.ok);

    EveryStopFrom(start, [&](engine::PreferenceStore& store) {
        for (size_t i = 0; i < std::size(records); ++i) {
            std::string key = SaveManager::LocalKey(records[i]);
            std::string now = i == 0 ? store.GetString(AESEncryption::Encrypt(key)) : store.GetString(key);
            if (now != before[i])
                EXPECT_EQ(store.GetInt(SaveManager::FlagKey(records[i]), -1), 1)
                    << records[i] << ": a changed copy whose flag still says the cloud has it";
        }
    });
}

TEST_F(SaveWriteOrderTest, APlainPlayerCopyIsNeverGoneBeforeItsEncipheredCopyIsStored) {
    journal.SetString("DATA/PlayerData",
                      R"({"lastUpdateTimeString":"2026-03-01T10:00:00Z","playerName":"Old Save","money":12})");
    const size_t start = journal.Count();
    Answer a;
    saves->LoadData(a.Callback());
    RunUntil(a);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(player().playerName, "Old Save");
    EveryStopFrom(start, [&](engine::PreferenceStore&) {
        EXPECT_NE(PlayerText().find("Old Save"), std::string::npos) << "the career is on the device";
    });
}

// A store on a full disk: no change reaches the medium.
class FullDiskStore : public engine::MemoryPreferenceStore {
public:
    bool full = false;

protected:
    void CommitWrites(engine::TaskSource<void> done) override {
        if (full) done.SetError("database or disk is full");
        else done.SetResult();
    }
};

TEST_F(SaveWriteOrderTest, ASaveThatDidNotReachTheDeviceIsNoSuccess) {
    FullDiskStore disk;
    engine::Preferences::SetCurrent(&disk);
    disk.full = true;
    player().playerName = "Dax Harrow";
    engine::LogCapture log;
    struct Op {
        const char* name;
        void (SaveManager::*run)(SaveManager::Callback);
    };
    for (Op op : {Op{"player", &SaveManager::SaveData}, Op{"show", &SaveManager::SaveShowData},
                  Op{"daily", &SaveManager::SaveDailyChallengesData}}) {
        SCOPED_TRACE(op.name);
        Answer a;
        (saves->*op.run)(a.Callback());
        RunUntil(a);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.message, "Operation Failed");
    }
    EXPECT_TRUE(log.Contains("could not be stored on this device"));

    // Online, the cloud copy is written all the same, but the answer stays a failure.
    ConnectionState::SetConnected(true);
    Answer online;
    saves->SaveShowData(online.Callback());
    RunUntil(online);
    EXPECT_FALSE(online.ok);
    EXPECT_FALSE(cloud.Peek("Users/player-1/ShowData").is_null());
    EXPECT_EQ(disk.GetInt("CHECK/ShowData"), 1) << "the device copy is not the cloud's";

    disk.full = false;
    Answer later;
    saves->SaveShowData(later.Callback());
    RunUntil(later);
    EXPECT_TRUE(later.ok) << "earlier failures do not spoil a save that lands";
    engine::Preferences::SetCurrent(&journal);
}

}  // namespace

namespace {
class SaveWhileWaitingTest : public SaveFixture {};

TEST_F(SaveWhileWaitingTest, TheDeviceKeepsTheCopyThatReachedTheCloud) {
    StartCloud();
    ConnectionState::SetConnected(true);
    // The save first looks at the cloud copy, which answers a few frames later.
    cloud.SetPathBehaviour("Users/player-1/PlayerData", engine::FakeCloud::Behaviour::AfterFrames(3).Times(1));
    player().playerName = "Dax Harrow";
    player().money(100);
    Answer a;
    saves->SaveData(a.Callback());
    Frame();
    player().money(250);  // the career moves on while the save waits
    RunUntil(a);
    ASSERT_TRUE(a.ok) << a.message;
    EXPECT_EQ(cloud.Peek("Users/player-1/PlayerData")["money"], 250);
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("\"money\":250"), std::string::npos)
        << "a flag at 0 says the device holds the cloud's copy";
    EXPECT_EQ(prefs.GetInt("CHECK/PlayerData"), 0);
}
}  // namespace

namespace {
class SaveAccountSwitchTest : public SaveFixture {};

// A sign-in that answers after its time-out still switches the account: the career in play was
// never loaded for it, so its cloud career is left alone however old its stamp.
TEST_F(SaveAccountSwitchTest, ACareerNeverReplacesTheCloudCareerOfAnAccountItWasNotLoadedFor) {
    StartCloud();
    ConnectionState::SetConnected(true);
    AESEncryption::SetString("DATA/PlayerData",
                             R"({"lastUpdateTimeString":"2026-03-14T09:00:00Z","playerName":"Guest","money":5})");
    Answer load;
    saves->LoadData(load.Callback());
    RunUntil(load);
    ASSERT_TRUE(load.ok);
    ASSERT_EQ(player().playerName, "Guest");

    ASSERT_TRUE(cloud.Seed("Users/player-2/PlayerData",
                           R"({"lastUpdateTimeString":"2026-03-01T08:00:00Z","playerName":"Veteran","money":9000})"));
    cloud.SetCurrentUser(engine::CloudUser{"player-2", false, "vet@example.com"});
    Answer save;
    saves->SaveData(save.Callback());
    RunUntil(save);
    EXPECT_TRUE(save.ok);
    EXPECT_EQ(cloud.Peek("Users/player-2/PlayerData")["playerName"], "Veteran");
    EXPECT_EQ(prefs.GetInt("CHECK/PlayerData"), 1) << "the save stays on the device";

    // A new account with no career yet takes the one in play.
    cloud.SetCurrentUser(engine::CloudUser{"player-3", false, "new@example.com"});
    Answer fresh;
    saves->SaveData(fresh.Callback());
    RunUntil(fresh);
    EXPECT_TRUE(fresh.ok);
    EXPECT_EQ(cloud.Peek("Users/player-3/PlayerData")["playerName"], "Guest");
}
}  // namespace

// The player, schedule and promotions records of one save land together: killed at any moment,
// the device holds all three of the old save or all three of the new one.
TEST_F(SaveWriteOrderTest, TheThreeRecordsOfASaveAreNeverMixed) {
    auto storedPromotions = [&] {
        auto doc = engine::json::ParseOrNull(journal.GetString("DATA/PromotionData"));
        return doc ? doc->dump() : std::string();
    };
    player().playerName = "Old Save";
    Promotion("Harbor City Wrestling")->milesSpent = 1;
    Answer first;
    saves->SaveData(first.Callback());
    ASSERT_TRUE(first.ok);
    const std::string oldPromotions = storedPromotions();
    const size_t start = journal.Count();

    player().playerName = "New Save";
    Promotion("Harbor City Wrestling")->milesSpent = 2;
    player().scheduleData = ScheduleData{};
    Answer second;
    saves->SaveData(second.Callback());
    ASSERT_TRUE(second.ok);
    const std::string newPromotions = storedPromotions();
    ASSERT_NE(oldPromotions, newPromotions);

    EveryCommitFrom(start, [&](engine::PreferenceStore& store) {
        const std::string playerText = AESEncryption::GetString("DATA/PlayerData");
        auto doc = engine::json::ParseOrNull(store.GetString("DATA/PromotionData"));
        const std::string promotions = doc ? doc->dump() : std::string();
        const bool playerNew = playerText.find("New Save") != std::string::npos;
        EXPECT_EQ(promotions, playerNew ? newPromotions : oldPromotions) << "a career mixed from two saves";
    });
}
