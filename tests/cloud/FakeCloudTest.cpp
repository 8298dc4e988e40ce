/*
 * Checks the scripted test double: how a behaviour set for an operation or a path decides whether
 * a call succeeds, faults, is cancelled, waits or never answers. Delayed calls move only when Tick
 * is called, and their effect on the tree or the session comes at completion, not at the call.
 * Refused paths, access rules and the offline state are answered before any script. With no script
 * set, accounts are expected to give the same faults as the embedded store.
 */
#include <gtest/gtest.h>

#include "engine/cloud/CloudAccountRules.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/FakeCloud.h"

using namespace engine;
using B = FakeCloud::Behaviour;

namespace {

class FakeCloudTest : public ::testing::Test {
protected:
    // The user is set directly instead of through a sign-in, which gives the fixed id "u1" for the
    // paths below. The seeded money of 10 is the value that failed and lost writes must leave
    // alone.
    void SetUp() override {
        cloud.SetCurrentUser(CloudUser{"u1", true, ""});
        ASSERT_TRUE(cloud.Seed("Users/u1/PlayerData", R"({"money":10})"));
    }
    FakeCloud cloud;
};

TEST_F(FakeCloudTest, FailsPerKindAndPerPathTheLongestPathWinning) {
    cloud.SetBehaviour(CloudOp::Read, B::Fail("read broke"));
    cloud.SetPathBehaviour("Users/u1", B::Fail("user node broke"));
    // A path rule beats the rule for the operation, and the longest matching path beats a shorter
    // one. So Developer/Minigames gets "read broke", PlayerData gets "user node broke", and money
    // succeeds although both other rules would fail it.
    cloud.SetPathBehaviour("Users/u1/PlayerData/money", B::Succeed());

    EXPECT_EQ(cloud.Read("Developer/Minigames").Error(), "read broke");
    EXPECT_EQ(cloud.Read("Users/u1/PlayerData").Error(), "user node broke");
    // A path rule is not tied to an operation: it fails this write as well as the read above.
    EXPECT_EQ(cloud.WriteJson("Users/u1/ShowData", "{}").Error(), "user node broke");
    auto money = cloud.Read("Users/u1/PlayerData/money");
    ASSERT_TRUE(money.IsCompletedSuccessfully()) << money.Error();
    EXPECT_EQ(money.Result().AsInt(), 10);
    // A path rule does not catch a sibling that merely shares a prefix.
    cloud.SetPathBehaviour("Users/u1/Player", B::Fail("prefix"));
    // "Users/u1/Player" is longer than "Users/u1", so it would win here if paths were compared by
    // characters and not by whole segments.
    EXPECT_NE(cloud.Read("Users/u1/PlayerData").Error(), "prefix");

    // A failed write has no effect; clearing the scripts restores success.
    EXPECT_TRUE(cloud.WriteJson("Users/u1/PlayerData", R"({"money":99})").IsFaulted());
    cloud.ClearBehaviours();
    EXPECT_EQ(cloud.Read("Users/u1/PlayerData/money").Result().AsInt(), 10);

    // Faults may carry inner causes for the account service to unwrap.
    cloud.SetBehaviour(CloudOp::SignInWithEmail, B::Fail(CloudError{"outer", {"inner", "innermost"}}.ToText()));
    auto t = cloud.SignInWithEmailAndPassword("x@example.com", "whatever");
    EXPECT_EQ(CloudError::InnermostMessage(t.Error()), "innermost");
}

TEST_F(FakeCloudTest, TimesServesOnlyTheNextCalls) {
    // Times(1) is used up by the first write; the second finds no script left and succeeds.
    cloud.SetBehaviour(CloudOp::WriteJson, B::Fail("once").Times(1));
    EXPECT_TRUE(cloud.WriteJson("Users/u1/A", "1").IsFaulted());
    EXPECT_TRUE(cloud.WriteJson("Users/u1/A", "2").IsCompletedSuccessfully());
    EXPECT_EQ(cloud.Peek("Users/u1/A"), 2);
}

TEST_F(FakeCloudTest, NeverCompletesAndHasNoEffect) {
    cloud.SetBehaviour(CloudOp::WriteJson, B::Never().Times(1));
    auto lost = cloud.WriteJson("Users/u1/PlayerData", R"({"money":1})");
    // 3600 ticks of 1/60 s stand for a full minute of play.
    for (int i = 0; i < 3600; ++i) cloud.Tick(1.0f / 60.0f);
    EXPECT_FALSE(lost.IsDone());
    EXPECT_EQ(cloud.Peek("Users/u1/PlayerData/money"), 10);
    // A call that never answers is not counted as pending, so waiting for the count to reach zero
    // still ends.
    EXPECT_EQ(cloud.PendingCount(), 0u);
    // A lost write does not hold back the next one.
    EXPECT_TRUE(cloud.WriteJson("Users/u1/PlayerData", R"({"money":2})").IsCompletedSuccessfully());

    cloud.SetBehaviour(CloudOp::CheckDependencies, B::Never());
    EXPECT_FALSE(cloud.CheckDependencies().IsDone());
}

TEST_F(FakeCloudTest, AfterFramesCompletesOnTheNthTickAndTakesEffectThen) {
    // The write is held for three ticks and is applied by the third, so a read in between still
    // sees the old value.
    cloud.SetBehaviour(CloudOp::WriteJson, B::AfterFrames(3));
    auto t = cloud.WriteJson("Users/u1/PlayerData/money", "20");
    EXPECT_FALSE(t.IsDone());
    cloud.Tick();
    cloud.Tick();
    EXPECT_FALSE(t.IsDone());
    EXPECT_EQ(cloud.Peek("Users/u1/PlayerData/money"), 10) << "not applied before it completes";
    cloud.Tick();
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(cloud.Peek("Users/u1/PlayerData/money"), 20);

    // A delay can be combined with a fault: the error shows on the second tick and not at the
    // call.
    cloud.SetBehaviour(CloudOp::Read, B::Fail("late fault").Frames(2));
    auto r = cloud.Read("Users/u1/PlayerData");
    cloud.Tick();
    EXPECT_FALSE(r.IsDone());
    cloud.Tick();
    EXPECT_EQ(r.Error(), "late fault");
}

TEST_F(FakeCloudTest, ALateSignInStillSignsTheUserInAfterTheCallersTimeOut) {
    cloud.SetCurrentUser(std::nullopt);
    cloud.AddEmailUser("late@example.com", "hunter22");
    int changes = 0;
    cloud.UserChanged().AddListener([&](std::optional<CloudUser>) { ++changes; });
    // One second beyond the 30 s the loop below is willing to wait.
    cloud.SetBehaviour(CloudOp::SignInWithEmail, B::AfterSeconds(31.0f));
    auto t = cloud.SignInWithEmailAndPassword("late@example.com", "hunter22");

    float waited = 0;
    while (!t.IsDone() && waited < 30.0f) {  // the account service's 30 s limit
        cloud.Tick(0.1f);
        waited += 0.1f;
    }
    EXPECT_FALSE(t.IsDone());
    EXPECT_FALSE(cloud.CurrentUser());
    // About 30 s have passed. Eleven more steps of 0.1 s reach roughly 31.1 s, which leaves a
    // little room for float rounding.
    for (int i = 0; i < 11 && !t.IsDone(); ++i) cloud.Tick(0.1f);
    ASSERT_TRUE(t.IsCompletedSuccessfully()) << t.Error();
    ASSERT_TRUE(cloud.CurrentUser());
    EXPECT_EQ(cloud.CurrentUser()->Email, "late@example.com");
    // The caller gave up, but the sign-in went through: the user is set and listeners hear of it
    // exactly once.
    EXPECT_EQ(changes, 1);
}

TEST_F(FakeCloudTest, OverlappingWritesCompleteInCallOrder) {
    // Only the first write is delayed. The second has no script and would finish at once, but its
    // path lies below the first one's, so it waits. If it overtook, the whole-node write would
    // land last and leave money at 1 instead of 2.
    cloud.SetBehaviour(CloudOp::WriteJson, B::AfterFrames(5).Times(1));
    auto slow = cloud.WriteJson("Users/u1/PlayerData", R"({"money":1})");
    auto fast = cloud.WriteJson("Users/u1/PlayerData/money", "2");
    auto other = cloud.WriteJson("Users/u1/ShowData", "3");
    EXPECT_FALSE(fast.IsDone()) << "must not overtake the slower write to the same node";
    EXPECT_TRUE(other.IsCompletedSuccessfully()) << "an unrelated path is not held back";
    for (int i = 0; i < 5; ++i) cloud.Tick();
    EXPECT_TRUE(slow.IsCompletedSuccessfully());
    EXPECT_TRUE(fast.IsCompletedSuccessfully());
    EXPECT_EQ(cloud.Peek("Users/u1/PlayerData/money"), 2);
}

TEST_F(FakeCloudTest, CancelledCredentialSignIn) {
    cloud.SetBehaviour(CloudOp::SignInWithCredential, B::Cancel());
    auto t = cloud.SignInWithCredential(CloudCredential::FromEmail("a@example.com", "123456"));
    // Cancelled is a state of its own, apart from success and fault, and the user from SetUp stays
    // signed in.
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(cloud.CurrentUser()->UserId, "u1");
}

TEST_F(FakeCloudTest, RecordsCallsWithoutPasswords) {
    // Drops anything recorded before, so the indexes below start at the first call made here. The
    // tick that follows makes the recorded tick 1.
    cloud.ClearCalls();
    cloud.Tick();
    cloud.Read("Users/u1/PlayerData");
    cloud.WriteString("Users/u1/Name", "Rhea");
    cloud.CreateUserWithEmailAndPassword(" New@Example.com", "TopSecret1");
    cloud.Remove("Users//PlayerData");  // refused calls are recorded too
    const auto& calls = cloud.Calls();
    // Read, WriteString, Create and Remove, in call order; Tick is not recorded. An account call
    // has the normalised address as its target.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, CloudOp::Read);
    EXPECT_EQ(calls[0].target, "Users/u1/PlayerData");
    EXPECT_EQ(calls[0].tick, 1);
    EXPECT_EQ(calls[1].body, "Rhea");
    EXPECT_EQ(calls[2].target, "new@example.com");
    EXPECT_EQ(calls[3].op, CloudOp::Remove);
    EXPECT_EQ(cloud.CountOf(CloudOp::Read), 1);
    for (const auto& c : calls) {
        EXPECT_EQ(c.target.find("TopSecret1"), std::string::npos);
        EXPECT_EQ(c.body.find("TopSecret1"), std::string::npos);
    }
}

TEST_F(FakeCloudTest, OfflineAndPathChecksAnswerAtOnceWhateverTheScript) {
    // Under this script a read that got as far as the behaviour would never finish, so a fault
    // shows that the check came first.
    cloud.SetBehaviour(CloudOp::Read, B::Never());
    EXPECT_TRUE(cloud.Read("Users//x").IsFaulted());
    EXPECT_TRUE(cloud.Read("Users/u2/PlayerData").IsFaulted()) << "access rules are on by default";
    cloud.SetOnline(false);
    auto r = cloud.Read("Users/u1/PlayerData");
    ASSERT_TRUE(r.IsFaulted());
    EXPECT_NE(r.Error().find("offline"), std::string::npos);
    EXPECT_EQ(CloudError::InnermostMessage(cloud.SignInAnonymously().Error()), CloudAccountRules::Offline);

    cloud.SetOnline(true);
    cloud.ClearBehaviours();
    cloud.SetAccessRules(false);
    // Nothing was stored for u2, so this succeeds as a read of a missing node.
    EXPECT_TRUE(cloud.Read("Users/u2/PlayerData").IsCompletedSuccessfully());
}

TEST_F(FakeCloudTest, AccountsBehaveLikeTheEmbeddedStore) {
    // SetUp left u1 signed in; the account steps start from nobody.
    cloud.SetCurrentUser(std::nullopt);
    auto made = cloud.CreateUserWithEmailAndPassword("Pat@Example.com", "123456");
    ASSERT_TRUE(made.IsCompletedSuccessfully()) << made.Error();
    EXPECT_EQ(cloud.CurrentUser(), made.Result());
    EXPECT_EQ(CloudError::InnermostMessage(cloud.CreateUserWithEmailAndPassword("pat@example.com", "123456").Error()),
              CloudAccountRules::EmailInUse);
    // One character longer than the real password, so a comparison of just the beginning would let
    // it through.
    EXPECT_EQ(CloudError::InnermostMessage(cloud.SignInWithEmailAndPassword("pat@example.com", "1234567").Error()),
              CloudAccountRules::WrongPassword);
    EXPECT_EQ(CloudError::InnermostMessage(cloud.CreateUserWithEmailAndPassword("q@example.com", "12345").Error()),
              CloudAccountRules::WeakPassword);
    EXPECT_TRUE(cloud.SendPasswordResetEmail("PAT@example.com").IsCompletedSuccessfully());
    EXPECT_EQ(cloud.PasswordResetRequests(), std::vector<std::string>{"pat@example.com"});
    cloud.SignOut();
    auto guest = cloud.SignInAnonymously();
    ASSERT_TRUE(guest.IsCompletedSuccessfully());
    auto linked = cloud.LinkWithCredential(CloudCredential::FromEmail("g@example.com", "abcdef"));
    ASSERT_TRUE(linked.IsCompletedSuccessfully()) << linked.Error();
    EXPECT_EQ(linked.Result().UserId, guest.Result().UserId);
    cloud.SignOut();
    // Linking stored the password too: the former guest can leave and come back as an ordinary
    // e-mail user.
    EXPECT_TRUE(cloud.SignInWithEmailAndPassword("g@example.com", "abcdef").IsCompletedSuccessfully());
}

}  // namespace
