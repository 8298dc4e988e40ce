/*
 * Checks the sign-in service against a scripted fake cloud: requests run one at a time, time out
 * by frame time and end in a fixed text for each outcome. A test scripts how a cloud operation
 * ends, makes the request and steps frames until its Answer is filled, while CountOf tells whether
 * the cloud was reached at all. An operation without a script completes inside the request itself.
 * Requests are refused until StartCloud has run. The remaining tests cover cloud start-up,
 * duplicate services and what may appear in the log.
 */
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "engine/cloud/CloudError.h"
#include "engine/services/RecordingAnalytics.h"

namespace {

using Behaviour = engine::FakeCloud::Behaviour;
using engine::CloudOp;

// Adds nothing to SaveFixture; it only gives these tests a suite name of their own.
class AuthManagerTest : public SaveFixture {};

TEST_F(AuthManagerTest, RefusesBeforeTheCloudHasStarted) {
    Answer a;
    auth->SigninAnonymous(a.Callback());
    // A refusal is answered inside the call, with no frame in between, so callers must expect the
    // callback before the request returns.
    EXPECT_TRUE(a.called);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.message, "Operation Failed.");
    EXPECT_EQ(cloud.CountOf(CloudOp::SignInAnonymously), 0);
}

TEST_F(AuthManagerTest, OneOperationAtATime) {
    StartCloud();
    // The delay holds the first request open while the next two arrive; without a script it would
    // finish at once and they would not be refused.
    cloud.SetBehaviour(CloudOp::SignInAnonymously, Behaviour::AfterFrames(3));
    Answer first, second, reset;
    auth->SigninAnonymous(first.Callback());
    auth->SigninEmailAccount("a@b.example", "secret", second.Callback());
    auth->ResetPasswordAccount("a@b.example", reset.Callback());
    EXPECT_FALSE(first.called);
    EXPECT_TRUE(second.called);
    EXPECT_EQ(second.message, "Operation Failed.");
    EXPECT_EQ(reset.message, "Operation Failed.");
    EXPECT_EQ(cloud.CountOf(CloudOp::SignInWithEmail), 0) << "a refused request never reaches the cloud";
    EXPECT_TRUE(auth->IsBusy());
    // The current user is read at once while an operation runs.
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_EQ(auth->CurrentUser()->UserId, "player-1");

    RunUntil(first);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.message, "Signed In");
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(auth->IsBusy());
    ASSERT_TRUE(auth->CurrentUser());
}

TEST_F(AuthManagerTest, ACallThatNeverCompletesTimesOutAfterThirtySecondsOfFrameTime) {
    StartCloud();
    // The script is used up by one call, so the second request below gets the default behaviour
    // and succeeds.
    cloud.SetBehaviour(CloudOp::CreateUser, Behaviour::Never().Times(1));
    Answer a;
    auth->CreateEmailAccount("new@b.example", "secret1", a.Callback());
    // 29.9 s at 60 frames a second is 1794 frames. The 12 frames after the check add 0.2 s and
    // carry the wait to 30.1 s, just past the limit.
    Frames(int(29.9f * 60));
    EXPECT_FALSE(a.called) << "still waiting before 30 s";
    Frames(12);
    ASSERT_TRUE(a.called);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.message, "Account creation failed: timeout");

    Answer next;
    // Taken up although the cloud never finished the first call: the time-out alone makes the
    // service idle again.
    auth->CreateEmailAccount("new@b.example", "secret1", next.Callback());
    EXPECT_TRUE(next.called) << "an unscripted call completes within the request";
    EXPECT_EQ(next.message, "Account created successfully");
    EXPECT_FALSE(auth->IsBusy());
}

TEST_F(AuthManagerTest, ALateCompletionStillTakesEffect) {
    StartCloud();
    // With nobody signed in, a user who appears later can only come from the delayed completion.
    cloud.SetCurrentUser(std::nullopt);
    cloud.SetBehaviour(CloudOp::SignInAnonymously, Behaviour::AfterSeconds(45));
    Answer a;
    auth->SigninAnonymous(a.Callback());
    RunUntil(a, 31);
    EXPECT_EQ(a.message, "Sign in failed: timeout");
    EXPECT_FALSE(auth->CurrentUser());
    // The time-out came at about 30 s, so twenty more seconds reach about 50 s, past the
    // completion set for 45 s.
    Frames(20 * 60);
    EXPECT_TRUE(auth->CurrentUser()) << "the time limit is no cancellation";
}

TEST_F(AuthManagerTest, OutcomeTexts) {
    StartCloud();
    cloud.AddEmailUser("someone@b.example", "pw12345");
    auto link = engine::CloudCredential::FromEmail("a@b.example", "pw12345");
    struct Case {
        const char* name;
        CloudOp op;
        Behaviour behaviour;
        std::function<void(AuthManager::Callback)> call;
        bool ok;
        std::string message;
    };
    // The causes run from outermost to innermost and are flattened into one text, from which the
    // service has to pick the message again.
    const std::string twoDeep = engine::CloudError{"Sign-in failed", {"Network layer", "The password is wrong."}}.ToText();
    // The second cause is the deepest one reported: with Middle, Inner and Deepest the answer is
    // "Inner". An error without causes answers with its own message.
    const std::string threeDeep =
        engine::CloudError{"Outer", {"Middle", "Inner", "Deepest"}}.ToText();
    // Time-outs and cancellations carry no error text from the cloud, so the service supplies one
    // for each kind of request. Both ways of signing in share the same opening words.
    const Case cases[] = {
        {"error without cause", CloudOp::SignInAnonymously, Behaviour::Fail("No anonymous accounts"),
         [&](auto cb) { auth->SigninAnonymous(cb); }, false, "No anonymous accounts"},
        {"innermost of two causes", CloudOp::SignInWithEmail, Behaviour::Fail(twoDeep),
         [&](auto cb) { auth->SigninEmailAccount("a@b.example", "x", cb); }, false, "The password is wrong."},
        {"at most two levels down", CloudOp::SignInWithEmail, Behaviour::Fail(threeDeep),
         [&](auto cb) { auth->SigninEmailAccount("a@b.example", "x", cb); }, false, "Inner"},
        {"cancelled credential sign-in", CloudOp::SignInWithCredential, Behaviour::Cancel(),
         [&](auto cb) { auth->SigninWithCredential(link, cb); }, false, "Sign in failed: canceled"},
        {"cancelled link", CloudOp::LinkWithCredential, Behaviour::Cancel(),
         [&](auto cb) { auth->LinkWithCredential(link, cb); }, false, "Credential link failed: canceled"},
        {"reset e-mail", CloudOp::SendPasswordReset, Behaviour::AfterFrames(2),
         [&](auto cb) { auth->ResetPasswordAccount("someone@b.example", cb); }, true, "Reset Password Email Send successfully"},
        {"reset time-out", CloudOp::SendPasswordReset, Behaviour::Never(),
         [&](auto cb) { auth->ResetPasswordAccount("someone@b.example", cb); }, false, "Send Email failed: timeout"},
        {"link time-out", CloudOp::LinkWithCredential, Behaviour::Never(),
         [&](auto cb) { auth->LinkWithCredential(link, cb); }, false, "Credential link failed: timeout"},
        {"sign-in time-out", CloudOp::SignInWithEmail, Behaviour::Never(),
         [&](auto cb) { auth->SigninEmailAccount("a@b.example", "x", cb); }, false, "Sign in failed: timeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the script of the row before, which could otherwise still apply when two rows
        // use the same operation.
        cloud.ClearBehaviours();
        cloud.SetBehaviour(c.op, c.behaviour);
        Answer a;
        c.call(a.Callback());
        // Forty seconds exceed the limit of 30, so the rows that never complete get their time-out
        // answer here too.
        RunUntil(a, 40);
        ASSERT_TRUE(a.called);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.message, c.message);
        // Failure, cancellation and time-out must all free the service. A row that left it busy
        // would make the next one answer "Operation Failed."
        EXPECT_FALSE(auth->IsBusy());
    }
}

TEST_F(AuthManagerTest, ARequestFromInsideTheCallbackIsRefused) {
    StartCloud();
    Answer inner;
    bool outerCalled = false;
    // No script is set, so this callback runs inside the outer call, before SigninAnonymous has
    // returned.
    auth->SigninAnonymous([&](bool, const std::string&) {
        outerCalled = true;
        // The service still counts as busy while it calls back, so a follow-up request has to wait
        // until the callback is over.
        auth->SigninAnonymous(inner.Callback());
    });
    EXPECT_TRUE(outerCalled);
    EXPECT_EQ(inner.message, "Operation Failed.");
    EXPECT_EQ(cloud.CountOf(CloudOp::SignInAnonymously), 1);
    Answer after;
    auth->SigninAnonymous(after.Callback());
    EXPECT_TRUE(after.ok) << "idle again once the callback returned";
}

TEST_F(AuthManagerTest, CloudStartUpReportsOnceAndMarksPlay) {
    engine::RecordingAnalytics analytics;
    engine::Analytics::SetCurrent(&analytics);
    int calledBack = 0;
    std::vector<bool> reports;
    // The event reports the outcome, good or bad, whereas CallbackWhenInitialized runs its
    // function only after a successful start.
    cloudInit->initialized.AddListener([&](bool ok) { reports.push_back(ok); });
    cloudInit->CallbackWhenInitialized([&] { ++calledBack; });
    Frames(3);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(calledBack, 1);
    cloudInit->CallbackWhenInitialized([&] { ++calledBack; });
    EXPECT_EQ(calledBack, 2) << "at once once initialised";
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].event, "level_start");
    // Destroying the scene is what sends level_end, so it must happen while the recorder is still
    // current. The recorder is a local object and is unset afterwards.
    scene.reset();
    EXPECT_EQ(analytics.Events().back().event, "level_end");
    engine::Analytics::SetCurrent(nullptr);
}

TEST_F(AuthManagerTest, AFailedDependencyCheckLeavesTheCloudUninitialisedButTheServicesReady) {
    // The fixture has already built a scene, so it is dropped and built again below, for the new
    // status to be in place before start-up runs.
    scene.reset();
    cloud.SetDependencyStatus(engine::DependencyStatus::UnavailableMissing);
    engine::LogCapture log;
    BuildScene();
    int calledBack = 0;
    std::vector<bool> reports;
    cloudInit->initialized.AddListener([&](bool ok) { reports.push_back(ok); });
    cloudInit->CallbackWhenInitialized([&] { ++calledBack; });
    Frames(30);
    EXPECT_EQ(reports, std::vector<bool>{false});
    // A failed start leaves the waiting function uncalled, so code that must react to failure has
    // to listen to the event.
    EXPECT_EQ(calledBack, 0);
    EXPECT_FALSE(cloudInit->_isInitialized);
    // Sign-in and saving become ready even though the cloud did not start, so they do not stay
    // blocked by it.
    EXPECT_TRUE(auth->_isInitialized);
    EXPECT_TRUE(saves->_isInitialized);
    EXPECT_TRUE(log.Contains("UnavailableMissing") || log.Contains("Could not resolve"));
}

TEST_F(AuthManagerTest, ASecondServiceRemovesItself) {
    engine::LogCapture log;
    auto* extra = scene->CreateObject("AuthManager2")->AddComponent<AuthManager>();
    auto* extraSaves = scene->CreateObject("SaveManager2")->AddComponent<SaveManager>();
    // One frame gives the duplicates time to notice the existing instance and withdraw.
    Frame();
    EXPECT_EQ(AuthManager::instance, auth);
    EXPECT_EQ(SaveManager::instance, saves);
    // The pointers are compared but not followed, since the extra components may already have been
    // destroyed.
    EXPECT_NE(extra, auth);
    EXPECT_NE(extraSaves, saves);
    EXPECT_TRUE(log.Contains("Multiple AuthManager!"));
    EXPECT_TRUE(log.Contains("Multiple SaveManager!"));
}

}  // namespace

namespace {
// Whether a line printed by default (info and above) names the text.
bool PrintedLineNames(const engine::LogCapture& log, const std::string& text) {
    // Lines below Info are passed over, so an id logged at a lower level does not count as
    // printed.
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Info && line.text.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(AuthManagerTest, TheAccountIdStaysOutOfPrintedLogLines) {
    StartCloud();
    // Clearing the current user first means that the id checked below belongs to the guest who
    // signs in while the log is captured.
    cloud.SetCurrentUser(std::nullopt);
    engine::LogCapture log;
    Answer guest;
    auth->SigninAnonymous(guest.Callback());
    RunUntil(guest);
    ASSERT_TRUE(guest.ok);
    ASSERT_TRUE(auth->CurrentUser());
    const std::string uid = auth->CurrentUser()->UserId;
    // Shows that the sign-in did write to the log, so the missing id below is not just the result
    // of an empty capture.
    EXPECT_TRUE(log.Contains("[Auth] Signed in"));
    EXPECT_FALSE(PrintedLineNames(log, uid));
}
