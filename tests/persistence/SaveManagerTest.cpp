/*
 * Checks how SaveManager moves a career between game memory, the device store and the cloud. A
 * save lands on the device with its CHECK flag at 1, and the flag falls to 0 when the cloud has
 * taken the record. A player load weighs the two copies by their stamps and puts unreadable ones
 * aside under BACKUP keys. The tests set up the connection state, the fake cloud's behaviour and
 * the stored copies, run an operation to its answer, then look at the answer, the stores, the log
 * and the recorded cloud calls. One test uses a real database file and a child process that is
 * killed.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>

#include "SaveFixture.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/SqlitePreferenceStore.h"
#include "persistence/PlayerSaveJSONData.h"
#include "persistence/PromotionSaveJSONData.h"
#include "persistence/CannedUserInfo.h"

namespace {

using Behaviour = engine::FakeCloud::Behaviour;
using engine::CloudOp;

// The helpers cover both places a player record can lie: the device store, and the cloud path of
// player-1, the user the fixture signs in.
class SaveManagerTest : public SaveFixture {
protected:
    // A player document as the cloud or the device holds it, stamped at that time.
    static std::string PlayerDocument(const std::string& name, const std::string& stamp, int money = 0) {
        // The text is joined without escaping, so name and stamp must hold no quotes or
        // backslashes. Money goes in as a bare number: 70 gives "money":70.
        return R"({"lastUpdateTimeString":")" + stamp + R"(","playerName":")" + name + R"(","money":)" +
               std::to_string(money) + "}";
    }
    // Goes through AESEncryption, so the record lies under an enciphered key and the plain key
    // DATA/PlayerData stays absent.
    void StoreLocalPlayer(const std::string& json) { AESEncryption::SetString("DATA/PlayerData", json); }
    void SeedCloudPlayer(const std::string& json) { ASSERT_TRUE(cloud.Seed("Users/player-1/PlayerData", json)); }
    // Taking a member pointer lets one helper run loads and saves alike. The check on called
    // matters because an Answer starts with ok false, which could otherwise pass for a real
    // refusal.
    Answer Run(void (SaveManager::*op)(SaveManager::Callback), float seconds = 200.0f) {
        Answer a;
        (saves->*op)(a.Callback());
        RunUntil(a, seconds);
        EXPECT_TRUE(a.called);
        return a;
    }
};

// Loads wait for the cloud's start-up (they may need it); saves never do: a career made while
// the cloud is still starting, or never starts, is on the device at once and goes up later.
TEST_F(SaveManagerTest, LoadsRefuseBeforeTheCloudHasStartedAndSavesGoToTheDeviceAtOnce) {
    cloud.SetBehaviour(CloudOp::CheckDependencies, Behaviour::Never());  // a server that never answers
    void (SaveManager::*loads[])(SaveManager::Callback) = {&SaveManager::LoadData, &SaveManager::LoadBoostStoreData,
                                                           &SaveManager::LoadDailyChallengesData,
                                                           &SaveManager::LoadResetData, &SaveManager::LoadShowData};
    // No frame runs in this loop, so each refusal has to arrive before the call returns.
    for (auto op : loads) {
        Answer a;
        (saves->*op)(a.Callback());
        EXPECT_TRUE(a.called);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.message, "Operation Failed");
    }
    EXPECT_EQ(prefs.Size(), 0u) << "a refused load touches neither store";

    // Pairs an operation with the record whose CHECK flag it must raise. SaveData writes further
    // records too, but PlayerData is the one looked at here.
    struct Save {
        const char* record;
        void (SaveManager::*run)(SaveManager::Callback);
    };
    player().playerName = "Juno Vale";
    for (Save save : {Save{"PlayerData", &SaveManager::SaveData}, Save{"BoostsStoreData", &SaveManager::SaveBoostStoreData},
                      Save{"DailyChallengesData", &SaveManager::SaveDailyChallengesData},
                      Save{"ShowData", &SaveManager::SaveShowData}}) {
        SCOPED_TRACE(save.record);
        Answer a;
        (saves->*save.run)(a.Callback());
        // One second is enough for a save that does not wait for the cloud. One that did wait
        // would run out of time, since the dependency check never answers.
        RunUntil(a, 1.0f);
        // Guards the point of the test: had the cloud started, the successes below would say
        // nothing about saving without it.
        ASSERT_FALSE(saves->_isInitialized) << "the cloud has still not started";
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.message, "Data saved successfully");
        EXPECT_EQ(prefs.GetInt(std::string("CHECK/") + save.record), 1) << "the cloud does not have it yet";
    }
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("Juno Vale"), std::string::npos);
    // An empty call list passes as well; what the loop rules out is a read or write sent before
    // the start-up is done.
    for (const auto& call : cloud.Calls()) EXPECT_EQ(call.op, CloudOp::CheckDependencies) << "nothing else asked of the cloud";
}

TEST_F(SaveManagerTest, AnOfflineSaveStaysLocalAndAnswersAtOnce) {
    StartCloud();
    // Gives the show record a name that can be searched for in the stored text.
    player().matchOpponentList = {{"Northgate Pro", {"Ada Kestrel"}, {1}, {10}}};
    Answer show;
    saves->SaveShowData(show.Callback());
    // No frame has run since the call, so the answer came from inside SaveShowData.
    ASSERT_TRUE(show.called) << "before the call returns";
    EXPECT_TRUE(show.ok);
    EXPECT_EQ(show.message, "Data saved successfully");
    EXPECT_TRUE(prefs.GetString("DATA/ShowData").find("Ada Kestrel") != std::string::npos);
    EXPECT_EQ(prefs.GetInt("CHECK/ShowData"), 1);

    player().playerName = "Dax Harrow";
    Answer all;
    saves->SaveData(all.Callback());
    ASSERT_TRUE(all.called);
    EXPECT_TRUE(all.ok);
    EXPECT_FALSE(prefs.HasKey("DATA/PlayerData")) << "the player record lies under its enciphered name";
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("Dax Harrow"), std::string::npos);
    EXPECT_EQ(prefs.GetInt("CHECK/PlayerData"), 1) << "its flag is a plain key";
    // SaveData stores three records. The player record is enciphered, while the schedule and the
    // promotions lie under plain keys.
    EXPECT_TRUE(prefs.HasKey("DATA/PlayerSchedule"));
    EXPECT_TRUE(prefs.HasKey("DATA/PromotionData"));
    EXPECT_EQ(cloud.CountOf(CloudOp::WriteJson), 0);
}

TEST_F(SaveManagerTest, AnOnlineSaveReachesTheCloudAndClearsTheFlags) {
    StartCloud();
    ConnectionState::SetConnected(true);
    // The load comes first because a save does not write over a cloud career that no load has
    // seen; without it the cloud would keep "Old" and the flag would stay at 1.
    SeedCloudPlayer(PlayerDocument("Old", "2026-03-14T09:00:00Z"));
    ASSERT_TRUE(Run(&SaveManager::LoadData).ok);
    EXPECT_EQ(player().playerName, "Old");
    player().playerName = "Dax Harrow";
    Answer a = Run(&SaveManager::SaveData);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.message, "Data saved successfully");
    EXPECT_EQ(cloud.Peek("Users/player-1/PlayerData")["playerName"], "Dax Harrow");
    std::vector<std::string> written;
    for (const auto& call : cloud.CallsOf(CloudOp::WriteJson)) written.push_back(call.target);
    // The order is part of the contract: the three records go up one after the other, so a failure
    // in one stops those behind it.
    EXPECT_EQ(written, (std::vector<std::string>{"Users/player-1/PlayerData", "Users/player-1/PlayerSchedule",
                                                 "Users/player-1/PromotionData"}));
    EXPECT_FALSE(cloud.Peek("Users/player-1/PromotionData").is_null());
    EXPECT_EQ(prefs.GetInt("CHECK/PlayerData"), 0);
    EXPECT_EQ(prefs.GetInt("CHECK/PromotionData"), 0);

    // Daily challenges are saved by their own operation and carry their own flag, apart from the
    // three records of SaveData.
    challenges->_challengeNewBooking.ChallengeProgress(2);
    Answer daily = Run(&SaveManager::SaveDailyChallengesData);
    EXPECT_TRUE(daily.ok);
    EXPECT_EQ(cloud.Peek("Users/player-1/DailyChallengesData")["ChallengeNewBooking"]["Progress"], 2);
    EXPECT_EQ(prefs.GetInt("CHECK/DailyChallengesData"), 0);
}

TEST_F(SaveManagerTest, ACloudTimeOutClearsTheConnectedStateAndLaterSavesStayLocal) {
    StartCloud();
    ConnectionState::SetConnected(true);
    // The write is left pending for good, so the save can only end through its own time-out.
    cloud.SetBehaviour(CloudOp::WriteJson, Behaviour::Never());
    Answer a;
    saves->SaveShowData(a.Callback());
    // 59.9 * 60 gives 3594 frames, which is 59.9 s of game time. The 12 frames further down add
    // 0.2 s and bring it to 60.1 s, just past the limit.
    Frames(int(59.9f * 60));
    EXPECT_FALSE(a.called) << "still waiting before 60 s";
    EXPECT_TRUE(ConnectionState::connected());
    Frames(12);
    ASSERT_TRUE(a.called);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.message, "Save data timeout");
    EXPECT_FALSE(ConnectionState::connected());
    // The failed answer concerns the cloud only; the raised flag marks the device's copy as still
    // owed to it.
    EXPECT_EQ(prefs.GetInt("CHECK/ShowData"), 1);

    // Drops the write that timed out, so the empty list at the end speaks of the later saves
    // alone.
    cloud.ClearCalls();
    Answer next;
    saves->SaveShowData(next.Callback());
    EXPECT_TRUE(next.called && next.ok);
    Answer player;
    saves->SaveData(player.Callback());
    EXPECT_TRUE(player.called && player.ok);
    EXPECT_TRUE(cloud.Calls().empty()) << "offline now: nothing reaches the cloud";
}

// Saves made while the cloud was away keep their flags up; when the connection check finds the
// cloud again they go up, the newest state only. A refusal is logged with its reason, and the
// copy waits for the next time rather than being sent again and again.
TEST_F(SaveManagerTest, WhatTheCloudMissedGoesUpWhenTheConnectionComesBack) {
    StartCloud();
    // Forgets the start-up calls, so that the checks below count only what the saves and the later
    // upload send.
    cloud.ClearCalls();
    ConnectionState::SetConnected(false);
    player().playerName = "Juno Vale";
    player().matchOpponentList = {{"Northgate Pro", {"Ada Kestrel"}, {1}, {10}}};
    EXPECT_TRUE(Run(&SaveManager::SaveData).ok);
    EXPECT_TRUE(Run(&SaveManager::SaveShowData).ok);
    player().playerName = "Juno Vale II";  // a later day: only this state goes up
    EXPECT_TRUE(Run(&SaveManager::SaveData).ok);
    EXPECT_TRUE(cloud.Calls().empty()) << "offline: nothing is sent";

    engine::LogCapture log;
    // The failure is tied to one path. The player record can therefore go up in the same round,
    // which shows that one refused record does not hold back the others.
    cloud.SetPathBehaviour("Users/player-1/ShowData", Behaviour::Fail("Cloud store error: disk I/O error"));
    // The change from false to true is what sets off the upload; no save is called from here on.
    ConnectionState::SetConnected(true);  // the check finds the cloud
    Frames(10);
    EXPECT_TRUE(log.Contains("[Save] the cloud did not take ShowData (Cloud store error: disk I/O error)"));
    EXPECT_EQ(prefs.GetInt("CHECK/ShowData"), 1);
    EXPECT_EQ(cloud.Peek("Users/player-1/PlayerData")["playerName"], "Juno Vale II");
    EXPECT_EQ(prefs.GetInt("CHECK/PlayerData"), 0);
    // 1800 frames are 30 s of game time with the connection up all along, time enough for a
    // repeated attempt to show.
    Frames(60 * 30);
    // Counts from the ClearCalls at the start, so the refused write is itself the one expected.
    int showWrites = 0;
    for (const auto& call : cloud.Calls())
        if (call.target == "Users/player-1/ShowData") ++showWrites;
    EXPECT_EQ(showWrites, 1) << "a refused copy is not hammered at the cloud";

    cloud.SetPathBehaviour("Users/player-1/ShowData", Behaviour::Succeed());
    // The state is already true, so it has to fall and rise again to count as a returning
    // connection.
    ConnectionState::SetConnected(false);
    ConnectionState::SetConnected(true);
    Frames(10);
    EXPECT_NE(cloud.Peek("Users/player-1/ShowData").dump().find("Ada Kestrel"), std::string::npos);
    EXPECT_EQ(prefs.GetInt("CHECK/ShowData"), 0);
}

TEST_F(SaveManagerTest, AFailedScheduleWriteEndsTheChainWithItsText) {
    StartCloud();
    ConnectionState::SetConnected(true);
    // The schedule is the second of three writes, so this one failure shows both sides: the record
    // before it has arrived and the one after it is never sent.
    cloud.SetPathBehaviour("Users/player-1/PlayerSchedule", Behaviour::Fail("Disk quota reached"));
    Answer a = Run(&SaveManager::SaveData);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.message, "Disk quota reached");
    EXPECT_FALSE(cloud.Peek("Users/player-1/PlayerData").is_null());
    EXPECT_TRUE(cloud.Peek("Users/player-1/PromotionData").is_null()) << "nothing after the failed write";
    // The player record did reach the cloud, yet its flag stays up because the chain did not
    // finish. The save as a whole is still owed.
    EXPECT_EQ(prefs.GetInt("CHECK/PlayerData"), 1);
    EXPECT_TRUE(ConnectionState::connected()) << "an error is no time-out";
}

TEST_F(SaveManagerTest, TheLaterPlayerCopyWinsAndTheLocalOneOnATie) {
    // An empty optional means that no copy is stored on that side. The name in the loaded career
    // tells which copy was taken.
    struct Case {
        const char* name;
        std::optional<std::string> local, server;
        bool ok;
        std::string message;
        std::string playerName;
    };
    // A server stamp of 10:05 beats a local 10:00, and equal stamps go to the local copy. An
    // unreadable server stamp loses to a readable local one, although its text also speaks of
    // 10:05. Stamps do not decide when only one copy exists, so a server copy without one is still
    // loaded.
    const Case cases[] = {
        {"server later", PlayerDocument("Local", "2026-03-14T10:00:00Z"), PlayerDocument("Server", "2026-03-14T10:05:00Z"),
         true, "Data loaded successfully", "Server"},
        {"equal stamps", PlayerDocument("Local", "2026-03-14T10:00:00Z"), PlayerDocument("Server", "2026-03-14T10:00:00Z"),
         true, "Data loaded successfully", "Local"},
        {"local later", PlayerDocument("Local", "2026-03-14T11:00:00Z"), PlayerDocument("Server", "2026-03-14T10:05:00Z"),
         true, "Data loaded successfully", "Local"},
        {"no local copy: the download", std::nullopt, PlayerDocument("Server", "2026-03-14T10:05:00Z"), true,
         "Data loaded successfully", "Server"},
        {"server stamp unreadable", PlayerDocument("Local", "2026-03-14T10:00:00Z"), PlayerDocument("Server", "14/03/2026 10:05"),
         true, "Data loaded successfully", "Local"},
        {"no local copy and a server copy without a stamp", std::nullopt, R"({"playerName":"Server"})", true,
         "Data loaded successfully", "Server"},
        {"neither", std::nullopt, std::nullopt, false, "Data do not exist", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case starts with an empty player name, so a name left by the case before
        // cannot pass for a loaded one. Both stores are emptied while no scene is alive.
        scene.reset();
        prefs.DeleteAll();
        cloud.Remove("Users/player-1");
        BuildScene();
        // The connected state stays false in this test, and the server cases still expect the
        // server copy: a load does not need that state raised to read the cloud.
        StartCloud();
        if (c.local) StoreLocalPlayer(*c.local);
        if (c.server) SeedCloudPlayer(*c.server);
        engine::LogCapture log;
        Answer a = Run(&SaveManager::LoadData);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(player().playerName, c.playerName);
        if (c.ok) {
            EXPECT_TRUE(log.Contains(c.playerName == "Server" ? "Loading server data!" : "Loading local data!"));
            // Both stamps are logged on each successful load, even when one side has no copy.
            EXPECT_TRUE(log.Contains("Server data timestamp : "));
            EXPECT_TRUE(log.Contains("Local data timestamp : "));
        }
    }
}

TEST_F(SaveManagerTest, PlayerLoadWithoutCloudLoadingOrWithACloudTimeOut) {
    StartCloud();
    // No local copy and cloud loading off: no cloud read at all.
    saves->useCloudLoad = [] { return false; };
    // The hook answers false, so the load has to settle the matter from the device alone, and the
    // empty store makes it fail.
    Answer a = Run(&SaveManager::LoadData);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.message, "Data do not exist");
    EXPECT_EQ(cloud.CountOf(CloudOp::Read), 0);

    // A local copy and a server read that never answers: the local copy, and offline after.
    saves->useCloudLoad = nullptr;
    // Raised beforehand so that the false seen after the load is the work of the time-out.
    ConnectionState::SetConnected(true);
    StoreLocalPlayer(PlayerDocument("Local", "2026-03-14T10:00:00Z", 70));
    cloud.SetPathBehaviour("Users/player-1/PlayerData", Behaviour::Never());
    Answer b = Run(&SaveManager::LoadData);
    EXPECT_TRUE(b.ok);
    EXPECT_EQ(player().playerName, "Local");
    EXPECT_EQ(player().money(), 70);
    EXPECT_FALSE(ConnectionState::connected());

    // No local copy and a time-out: the load fails.
    prefs.DeleteAll();
    // The path still never answers, and now there is no device copy to fall back on. The message
    // names the time-out rather than absent data, because the cloud's side is unknown.
    Answer c = Run(&SaveManager::LoadData);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.message, "Load data timeout");
}

TEST_F(SaveManagerTest, APlainPlayerCopyIsStoredEncipheredWhenItIsRead) {
    StartCloud();
    // Written straight to the preference store, past AESEncryption, so both the key and the text
    // are plain.
    prefs.SetString("DATA/PlayerData", PlayerDocument("Old Save", "2026-03-01T10:00:00Z", 12));
    Answer a = Run(&SaveManager::LoadData);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(player().playerName, "Old Save");
    // The load moves the record: the enciphered copy exists and the plain key is gone, so the
    // career is no longer readable in the store.
    EXPECT_FALSE(prefs.HasKey("DATA/PlayerData"));
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("Old Save"), std::string::npos)
        << "the career is still on the device after the plain copy went";
}

TEST_F(SaveManagerTest, LoadingReplacesTheCareerInMemory) {
    StartCloud();
    // One title and one rating are enough to show doubling, because a load that appended would add
    // to both.
    player().AddChampionship(Promotion("Northgate Pro"), 1);
    Promotion("Northgate Pro")->AddShowRating(4.0f);
    player().playerName = "Dax Harrow";
    Answer s;
    saves->SaveData(s.Callback());
    ASSERT_TRUE(s.ok);
    // The save is loaded twice over a career that already holds its contents. Appending would
    // leave two ratings of 4.0 after the first load and a third after the second, where one is
    // expected.
    for (int i = 0; i < 2; ++i) {
        Answer l = Run(&SaveManager::LoadData);
        ASSERT_TRUE(l.ok);
    }
    ASSERT_EQ(player().championships.size(), 1u);
    EXPECT_EQ(player().championships[0].count, 1);
    EXPECT_EQ(Promotion("Northgate Pro")->_showRatings, std::vector<float>{4.0f});
    // The fixture's world has two unlocked promotions and one locked, and loading must keep it so.
    EXPECT_EQ(promotions->GetPromotionsUnlocked().size(), 2u);
}

TEST_F(SaveManagerTest, AnUnreadableStoredRecordIsKeptAsideBeforeAnythingOverwritesIt) {
    StartCloud();
    // The closing brace is left out, so the text deciphers well but does not parse.
    const std::string damaged = R"({"playerName":"Dax Harrow","money":50)";
    StoreLocalPlayer(damaged);
    prefs.SetString("DATA/ShowData", "{\"matchOpponentList\":[");
    const std::string badCipher = std::string(64, 'F');
    engine::LogCapture log;
    // A show load answers success even when its record is unreadable, so the copy put aside is the
    // trace that remains of the damage.
    Answer show = Run(&SaveManager::LoadShowData);
    EXPECT_TRUE(show.ok);
    EXPECT_EQ(prefs.GetString("BACKUP/ShowData"), "{\"matchOpponentList\":[");

    Answer load = Run(&SaveManager::LoadData);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.message, "Data do not exist");
    // Read without deciphering: the copy put aside is the stored text itself, and deciphering it
    // gives the damaged record back.
    const std::string kept = prefs.GetString("BACKUP/PlayerData");
    EXPECT_EQ(AESEncryption::Decrypt(kept), damaged) << "the enciphered copy as it was stored";
    EXPECT_TRUE(log.Contains("BACKUP/PlayerData"));

    // The new game's save overwrites the record, not the copy kept aside.
    Answer save;
    // No frames are needed, since an offline save answers within the call.
    saves->SaveData(save.Callback());
    ASSERT_TRUE(save.ok);
    EXPECT_EQ(prefs.GetString("BACKUP/PlayerData"), kept);

    // An unreadable cloud copy is kept on the device before a save replaces it.
    prefs.DeleteAll();
    // This text parses as JSON but has a list for the name and an object for the money, so the
    // types must be checked as well as the syntax.
    ASSERT_TRUE(cloud.Seed("Users/player-1/PlayerData", R"({"playerName":["not","a","name"],"money":{"x":1}})"));
    cloud.SetPathBehaviour("Users/player-1/PlayerData", Behaviour::Succeed());
    Answer cloudCopy = Run(&SaveManager::LoadData);
    EXPECT_FALSE(cloudCopy.ok) << "a cloud copy of the wrong types is damaged, never a career of defaults";
    EXPECT_NE(prefs.GetString("BACKUP/Cloud/PlayerData").find(R"(["not","a","name"])"), std::string::npos);
    prefs.DeleteAll();
    // A bare string is valid JSON too, but it is no record.
    ASSERT_TRUE(cloud.Seed("Users/player-1/PlayerData", R"("just text")"));
    Answer broken = Run(&SaveManager::LoadData);
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.message, "Data do not exist");
    EXPECT_EQ(prefs.GetString("BACKUP/Cloud/PlayerData"), R"("just text")");

    // Cipher text that does not decipher is kept aside too.
    prefs.SetString(AESEncryption::Encrypt("DATA/PlayerData"), badCipher);
    // The cloud still holds the bare string, so neither side offers a career and the load has to
    // fail.
    Answer again = Run(&SaveManager::LoadData);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(prefs.GetString("BACKUP/PlayerData"), badCipher);
}

TEST_F(SaveManagerTest, AFreshGameIsNeverWrittenOverANewerCloudCareer) {
    StartCloud();
    // This stamp is four days older than the fixture's clock. What protects the copy below is that
    // no load has seen it, not a later date than the new career's.
    SeedCloudPlayer(PlayerDocument("Veteran", "2026-03-10T08:00:00Z", 9000));
    // The start-up load cannot reach the cloud, so the game starts a new career.
    cloud.SetPathBehaviour("Users/player-1/PlayerData", Behaviour::Never().Times(1));
    // Times(1) limits the silence to this first read, so the cloud answers as usual afterwards.
    Answer load = Run(&SaveManager::LoadData);
    EXPECT_EQ(load.message, "Load data timeout");
    players->Reset();
    player().playerName = "Rookie";

    // The network is back; the new career saves.
    ConnectionState::SetConnected(true);
    engine::LogCapture log;
    Answer save = Run(&SaveManager::SaveData);
    // Success here means the record is on the device; the cloud keeping its own copy is not
    // reported as a failure. The flag at 1 shows that the new career has not gone up.
    EXPECT_TRUE(save.ok);
    EXPECT_EQ(cloud.Peek("Users/player-1/PlayerData")["playerName"], "Veteran");
    EXPECT_TRUE(log.Contains("newer career"));
    EXPECT_EQ(prefs.GetInt("CHECK/PlayerData"), 1);
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("Rookie"), std::string::npos) << "saved on the device";

    // Once a load has seen the cloud copy, saves reach the cloud again.
    prefs.DeleteAll();
    Answer reload = Run(&SaveManager::LoadData);
    EXPECT_TRUE(reload.ok);
    EXPECT_EQ(player().playerName, "Veteran");
    // A changed sum, 9000 to 9100, tells the write of this save apart from the copy that was
    // already there.
    player().money(9100);
    Answer save2 = Run(&SaveManager::SaveData);
    EXPECT_TRUE(save2.ok);
    EXPECT_EQ(cloud.Peek("Users/player-1/PlayerData")["money"], 9100);
}

TEST_F(SaveManagerTest, OtherRecordLoads) {
    StartCloud();
    // Daily challenges: neither copy clears and saves them, and answers failure.
    challenges->_challengeWinMatch.ChallengeProgress(4);
    challenges->_challengeWinMatch.hasRedeemed = true;
    Answer daily = Run(&SaveManager::LoadDailyChallengesData);
    EXPECT_FALSE(daily.ok);
    EXPECT_EQ(daily.message, "Data loaded failed");
    EXPECT_EQ(challenges->_challengeWinMatch.ChallengeProgress(), 0);
    EXPECT_FALSE(challenges->_challengeWinMatch.hasRedeemed);
    EXPECT_TRUE(prefs.HasKey("DATA/DailyChallengesData")) << "the cleared record was saved";

    // Boosts: nothing found changes nothing; a cloud copy is used when there is no local one.
    shop->_milesInfo = {4, false};
    // The quantity of 4 must outlast the failed load. Unlike the daily challenges, boosts are not
    // cleared when no copy is found.
    Answer none = Run(&SaveManager::LoadBoostStoreData);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "Data loaded failed");
    EXPECT_EQ(shop->_milesInfo.itemQuantity, 4);
    ASSERT_TRUE(cloud.Seed("Users/player-1/BoostsStoreData", R"({"milesInfo":{"itemQuantity":9,"itemBought":true}})"));
    Answer fromCloud = Run(&SaveManager::LoadBoostStoreData);
    EXPECT_TRUE(fromCloud.ok);
    EXPECT_EQ(shop->_milesInfo.itemQuantity, 9);

    // Show: always succeeds; without a record the opponent lists are emptied.
    player().matchOpponentList = {{"Northgate Pro", {"Ada Kestrel"}, {1}, {10}}};
    // An empty result counts as success here, and the list filled just above shows that old
    // opponents do not linger.
    Answer show = Run(&SaveManager::LoadShowData);
    EXPECT_TRUE(show.ok);
    EXPECT_EQ(show.message, "Data loaded successfully");
    EXPECT_TRUE(player().matchOpponentList.empty());

    // Reset: through the daily-reset service.
    int initial = 0;
    ResetSaveJSONData loaded;
    // These hooks are static and capture locals of this test by reference. The fixture clears them
    // in TearDown, and nothing may call them once the test body has ended.
    SaveRecordLinks::resetInitialData = [&] { ++initial; };
    SaveRecordLinks::resetLoadedData = [&](const ResetSaveJSONData& r) { loaded = r; };
    // With no record, the load asks the service for its initial data once and still answers
    // failure.
    Answer reset = Run(&SaveManager::LoadResetData);
    EXPECT_FALSE(reset.ok);
    EXPECT_EQ(initial, 1);
    // With a record present, the other hook receives the parsed data; the minute 45 shows that the
    // stored text got through.
    prefs.SetString("DATA/ResetData", R"({"PreviousHour":{"day":14,"month":3,"year":2026,"hour":10,"minute":45}})");
    Answer reset2 = Run(&SaveManager::LoadResetData);
    EXPECT_TRUE(reset2.ok);
    EXPECT_EQ(loaded.PreviousHour.minute, 45);
}

TEST_F(SaveManagerTest, WithoutASignedInUserTheCloudIsLeftAlone) {
    StartCloud();
    // Signing out comes after the start-up, which leaves the services initialized but without a
    // user id to build a path from.
    cloud.SetCurrentUser(std::nullopt);
    cloud.ClearCalls();
    // The connection is up, so the absent user is the one thing that can hold the calls back.
    ConnectionState::SetConnected(true);
    Answer save = Run(&SaveManager::SaveData);
    EXPECT_TRUE(save.ok);
    Answer load = Run(&SaveManager::LoadShowData);
    EXPECT_TRUE(load.ok);
    EXPECT_TRUE(cloud.Calls().empty()) << "no path such as Users//PlayerData is ever formed";
}

TEST_F(SaveManagerTest, TheCannedDeveloperSaveCannotBeTurnedOnInARelease) {
#ifdef TOLVARO_DEBUG_BUILD
    // Debug builds: with the switch on, loads read neither store nor the cloud.
    auto dir = std::filesystem::temp_directory_path() / ("tolvaro_userinfo_" + std::to_string(::getpid()));
    // The process id in the name keeps test runs that overlap in time apart.
    std::filesystem::create_directories(dir);
    {
        // The stream is a temporary, so it is closed and the file fully written at the end of this
        // statement, before any load reads it.
        std::ofstream(dir / "UserInfo.json") << R"({"PlayerData":{"playerName":"Canned","money":777},)"
                                                R"("ShowData":{"matchOpponentList":[{"promotion":"Northgate Pro","opponentNames":["Ada Kestrel"],"opponentDifficulty":[1],"opponentReward":[5]}]}})";
    }
    engine::Resources::SetRoots({dir});
    CannedUserInfo::SetEnabled(true);
    StartCloud();
    cloud.ClearCalls();
    // Both stores get a valid player copy, so a load that fell through to either would show
    // "Local" or "Server" instead of "Canned".
    StoreLocalPlayer(PlayerDocument("Local", "2026-03-14T10:00:00Z"));
    SeedCloudPlayer(PlayerDocument("Server", "2026-03-14T11:00:00Z"));
    Answer a = Run(&SaveManager::LoadData);
    Answer show = Run(&SaveManager::LoadShowData);
    // The switch and the resource roots are global. They go back before the checks, because a
    // failing ASSERT leaves the test early and would hand them on to the next one.
    CannedUserInfo::SetEnabled(false);
    engine::Resources::ResetRoots();
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(player().playerName, "Canned");
    EXPECT_EQ(player().money(), 777);
    EXPECT_TRUE(show.ok);
    ASSERT_EQ(player().matchOpponentList.size(), 1u);
    EXPECT_TRUE(cloud.Calls().empty());
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("Local"), std::string::npos) << "the store is untouched";
#else
    // Checked while compiling: a release build in which the switch could be on would not build at
    // all.
    static_assert(!CannedUserInfo::Available, "the switch is compiled out of release builds");
    static_assert(!CannedUserInfo::Enabled());
    StartCloud();
    StoreLocalPlayer(PlayerDocument("Local", "2026-03-14T10:00:00Z"));
    Answer a = Run(&SaveManager::LoadData);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(player().playerName, "Local") << "the real save is loaded";
#endif
}

// A save whose callback reported success survives the process being killed at that moment.
TEST_F(SaveManagerTest, ASaveSurvivesAKillRightAfterItsCallback) {
    auto dir = std::filesystem::temp_directory_path() / ("tolvaro_save_kill_" + std::to_string(::getpid()));
    // Process ids are reused, so a directory left by an earlier run is removed before the database
    // is created.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "preferences.db";

    // The child gets its own copy of the fixture, so whatever it does to the career in memory
    // never reaches the parent. It must end through _exit or the signal, since returning from here
    // would run the rest of the test program a second time.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, because threads do not carry over into a child and an SQLite
        // connection must not be used across a fork.
        auto store = engine::SqlitePreferenceStore::Open(file);
        // The exit codes tell the failures apart: 3 the store did not open, 4 the challenges were
        // not saved, 5 the career was not saved, 6 no answer in time.
        if (!store) ::_exit(3);
        engine::Preferences::SetCurrent(store.get());
        Frame();
        player().playerName = "Dax Harrow";
        player().money(4321);
        challenges->_challengeNewBooking.ChallengeProgress(3);
        // Issued before the career's save; the kill comes in the later callback, and the parent
        // expects both records in the file.
        saves->SaveDailyChallengesData([](bool ok, const std::string&) {
            if (!ok) ::_exit(4);
        });
        saves->SaveData([](bool ok, const std::string&) {
            if (!ok) ::_exit(5);
            ::raise(SIGKILL);  // no destructor, no flush, nothing after the callback
        });
        // The store writes on its own thread: frames run until it reports (or 10 s pass).
        for (int i = 0; i < 1000; ++i) {
            // Frames advance game time only. The short sleep after each one gives the writing
            // thread real time to finish.
            Frame();
            ::usleep(10000);
        }
        ::_exit(6);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by signal is the expected end here, and a normal exit means that the child stopped at
    // one of its own codes.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto reopened = engine::SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(reopened);
    engine::Preferences::SetCurrent(reopened.get());
    // The parent's scene never saw the child's values, so the name and money checked below can
    // only have come from the file.
    StartCloud();
    Answer load = Run(&SaveManager::LoadData);
    EXPECT_TRUE(load.ok);
    EXPECT_EQ(player().playerName, "Dax Harrow");
    EXPECT_EQ(player().money(), 4321);
    Answer daily = Run(&SaveManager::LoadDailyChallengesData);
    EXPECT_TRUE(daily.ok);
    EXPECT_EQ(challenges->_challengeNewBooking.ChallengeProgress(), 3);
    // The in-memory store becomes current again before the database store is destroyed, so that
    // the global never points at a dead object. The directory is deleted after the store is
    // closed.
    engine::Preferences::SetCurrent(&prefs);
    reopened.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace

// A promotion the catalogue does not know (gone from it, or a catalogue that did not load) keeps
// its entry, its titles and its items through every later save.
TEST_F(SaveManagerTest, WhatTheCataloguesDoNotKnowIsCarriedThroughASave) {
    struct Case {
        const char* name;
        bool catalogueLoaded;
    };
    // In the first case one of the two stored promotions is unknown; in the second both are,
    // because the catalogue is empty.
    for (Case c : {Case{"a promotion gone from the catalogue", true}, Case{"a catalogue that did not load", false}}) {
        SCOPED_TRACE(c.name);
        prefs.DeleteAll();
        BuildScene();
        // Emptied after BuildScene has filled it and before the load, so the load meets a
        // catalogue with no entries.
        if (!c.catalogueLoaded) promotions->_allPromotionData.clear();
        StartCloud();
        // The two championship lists run in parallel: 2 titles belong to Harbor City Wrestling and
        // 1 to Vanished League.
        StoreLocalPlayer(R"({"lastUpdateTimeString":"2026-03-14T10:00:00Z","playerName":"Dax Harrow","money":55,)"
                         R"("championshipCount":[2,1],"championshipPromotion":["Harbor City Wrestling","Vanished League"]})");
        prefs.SetString("DATA/PromotionData",
                        R"({"promotions":[{"promotionName":"Harbor City Wrestling","milesSpent":7,"promoterHappiness":80},)"
                        R"({"promotionName":"Vanished League","milesSpent":9,"promoterHappiness":60,"noShowCount":2}]})");
        ASSERT_TRUE(Run(&SaveManager::LoadData).ok);
        // Going from 55 to 60 proves that the record read back below was written by this save and
        // is not the one stored above.
        player().money(60);
        ASSERT_TRUE(Run(&SaveManager::SaveData).ok);

        auto stored = engine::json::FromText<PromotionSaveJSONData>(prefs.GetString("DATA/PromotionData"));
        ASSERT_TRUE(stored);
        std::map<std::string, const PromotionSaveJSONData::Promotion*> byName;
        // The map points into stored->promotions, so stored must stay alive and unchanged while
        // the map is used.
        for (const auto& p : stored->promotions) byName[p.promotionName] = &p;
        // Asserted before the lookup, because operator[] on an absent name would insert a null
        // pointer.
        ASSERT_TRUE(byName.count("Vanished League")) << "the unknown promotion is kept";
        EXPECT_EQ(byName["Vanished League"]->milesSpent, 9);
        EXPECT_EQ(byName["Vanished League"]->noShowCount, 2);
        ASSERT_TRUE(byName.count("Harbor City Wrestling")) << "a catalogue that did not load erases nothing";
        EXPECT_EQ(byName["Harbor City Wrestling"]->milesSpent, 7);

        auto saved = engine::json::FromText<PlayerSaveJSONData>(AESEncryption::GetString("DATA/PlayerData"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->money, 60);
        auto& names = saved->championshipPromotion;
        auto at = std::find(names.begin(), names.end(), "Vanished League");
        ASSERT_NE(at, names.end()) << "the title in the unknown promotion is kept";
        // The position of the name gives its count in the other list: at index 1,
        // championshipCount[1] must be 1. Looking the name up first keeps the check free of any
        // fixed order.
        EXPECT_EQ(saved->championshipCount[static_cast<size_t>(at - names.begin())], 1);
        // An entry carried over and also written from the catalogue would appear twice, so the
        // known promotion is counted.
        EXPECT_EQ(std::count(names.begin(), names.end(), "Harbor City Wrestling"), 1) << "never twice";
    }
}

// A newer cloud copy replaces the device's career only when it is sound; the device's copy it
// replaces is kept once.
TEST_F(SaveManagerTest, ACloudCopyIsCheckedBeforeItReplacesTheCareer) {
    StartCloud();
    // Stamped 10:00, five minutes before every cloud copy below.
    const std::string local = PlayerDocument("Device Career", "2026-03-14T10:00:00Z", 505);
    struct Case {
        const char* name;
        std::string cloudCopy;
        bool taken;
    };
    // All cloud copies are stamped 10:05 and would win on time alone, so soundness is what
    // decides. Each damaged one has a single bad field; 9000000000, for example, is also beyond
    // the 2147483647 of a 32-bit int.
    const std::vector<Case> cases = {
        {"money as text", R"({"lastUpdateTimeString":"2026-03-14T10:05:00Z","playerName":"Cloud","money":"505"})", false},
        {"negative level", R"({"lastUpdateTimeString":"2026-03-14T10:05:00Z","playerName":"Cloud","level":-5})", false},
        {"money past any career", R"({"lastUpdateTimeString":"2026-03-14T10:05:00Z","playerName":"Cloud","money":9000000000})",
         false},
        {"a float where an int goes", R"({"lastUpdateTimeString":"2026-03-14T10:05:00Z","playerName":"Cloud","over":12.5})",
         false},
        {"name as a list", R"({"lastUpdateTimeString":"2026-03-14T10:05:00Z","playerName":["Cloud"]})", false},
        {"sound and newer", PlayerDocument("Cloud Career", "2026-03-14T10:05:00Z", 700), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the copies put aside by the case before, so the HasKey checks speak of this
        // case alone.
        prefs.DeleteAll();
        StoreLocalPlayer(local);
        // Reads the stored cipher text without deciphering it. The lookup works because encrypting
        // the same key gives the same text each time.
        const std::string localRaw = prefs.GetString(AESEncryption::Encrypt("DATA/PlayerData"));
        SeedCloudPlayer(c.cloudCopy);
        engine::LogCapture log;
        Answer a = Run(&SaveManager::LoadData);
        // The load succeeds in each case: a damaged cloud copy leaves the device's career to be
        // used.
        ASSERT_TRUE(a.ok);
        if (c.taken) {
            EXPECT_EQ(player().playerName, "Cloud Career");
            EXPECT_EQ(player().money(), 700);
            EXPECT_EQ(prefs.GetString("BACKUP/Replaced/PlayerData"), localRaw) << "the device's copy is kept";
            EXPECT_FALSE(prefs.HasKey("BACKUP/Cloud/PlayerData"));
        } else {
            EXPECT_EQ(player().playerName, "Device Career");
            EXPECT_EQ(player().money(), 505);
            // Both sides are compared as parsed JSON, so spacing and the order of keys in the kept
            // text make no difference.
            EXPECT_EQ(nlohmann::json::parse(prefs.GetString("BACKUP/Cloud/PlayerData")), nlohmann::json::parse(c.cloudCopy))
                << "the damaged copy is kept";
            EXPECT_TRUE(log.Contains("the cloud copy of the player is damaged"));
            // Nothing was replaced, so no second copy of the device's career is made.
            EXPECT_FALSE(prefs.HasKey("BACKUP/Replaced/PlayerData"));
        }
    }
}

// The player record is enciphered on the device: its text never reaches the log, not even with
// the most talkative log level an online save runs under.
TEST_F(SaveManagerTest, AnOnlineSaveNeverPrintsThePlayerRecord) {
    StartCloud();
    ConnectionState::SetConnected(true);
    // An unusual name that would be easy to find if any part of the record were printed.
    player().playerName = "Velvet Marrow Secret";
    // Debug lets through lines that the usual level holds back, so the capture sees more than an
    // ordinary run would print.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::LogCapture log;
    Answer a = Run(&SaveManager::SaveData);
    // The level is global, so it goes back before the ASSERT, which could leave the test early.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    ASSERT_TRUE(a.ok) << a.message;
    // Shows that the write was logged and captured; without this, an empty log would satisfy the
    // next check.
    EXPECT_TRUE(log.Contains("writing the player record to the cloud"));
    EXPECT_FALSE(log.Contains("Velvet Marrow Secret"));
}
