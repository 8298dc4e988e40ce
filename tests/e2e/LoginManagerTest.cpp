/*
 * Plays the login screen against a fake cloud: creating an account, signing in and out, resetting
 * a password and the offline notice. The fixture stands in for the save service with handlers that
 * note each save or load together with the user signed in at that moment, then answer at once. A
 * test opens a panel from the options, types, taps the button, lets the account service come to
 * rest and then reads the state, the labels and the noted calls. The point of many of them is
 * which account the progress went to, so the order of sign-in, load and save matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cloud/FakeCloud.h"
#include "persistence/AccountDataLink.h"
#include "persistence/AuthManager.h"
#include "shell/login/LoginCreateAccountManager.h"
#include "shell/login/LoginManager.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/CanvasGroup.h"
#include "ui/InputField.h"
#include "ui/RectMask.h"
#include "ui/RectMath.h"
#include "ui/Text.h"
#include "ui/Input.h"

using S = KStateManager::states;
using Behaviour = engine::FakeCloud::Behaviour;

namespace {

// Root of the paths built by P(). The sign-out question hangs beside this panel, not below it, so
// its buttons are clicked by their full path.
constexpr const char* Login = "Screens/Login/Panel";

// What the save service was asked to do, and by whom (the user signed in at the time).
struct AccountMoves {
    // In the order of the calls, each as "save:" or "load:" and the user id, or "none" when nobody
    // is signed in.
    std::vector<std::string> calls;
    // Read when a call comes in, so a test can turn one off after the game has started, as long as
    // it does so before the tap that leads to the call.
    bool uploadSucceeds = true;
    bool downloadSucceeds = true;
};

class LoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handlers answer inside the call itself, so no frames pass between a request and its
        // result. Tests that need a delay set it on the cloud instead.
        AccountDataLink::SetHandlers({
            .save = [this](AccountDataLink::Callback cb) {
                // Noted before the answer is given, because the answer may make the game switch
                // users, as a failed download does.
                moves.calls.push_back("save:" + CurrentUid());
                cb(moves.uploadSucceeds, moves.uploadSucceeds ? "Data saved successfully" : "Save data timeout");
            },
            .load = [this](AccountDataLink::Callback cb) {
                moves.calls.push_back("load:" + CurrentUid());
                cb(moves.downloadSucceeds, moves.downloadSucceeds ? "Data loaded successfully" : "Connection Failed");
            },
            .erase = {},
        });
    }
    void TearDown() override {
        // The game goes first, while the handlers it was given still exist. They point at this
        // fixture, so they are taken out before it is destroyed.
        game.harness.reset();
        AccountDataLink::ClearHandlers();
    }

    // Without a connection the screen shows its offline notice instead of the options. A test may
    // call this again to go on with a new game.
    void Start(bool connected = true) {
        game.Start(S::LOGIN_STATE, connected);
        game->Tick(0.1f);  // the cloud reports ready
    }
    // Safe to ask before there is a manager or a user: both cases answer "none", so a save made
    // too early shows up in the list under that name.
    static std::string CurrentUid() {
        auto user = AuthManager::instance ? AuthManager::instance->CurrentUser() : std::nullopt;
        return user ? user->UserId : std::string("none");
    }
    std::string P(const std::string& rest) { return std::string(Login) + "/" + rest; }
    // The frame lets the screen react before the test reads it. A failed assertion in here leaves
    // only this helper; the test goes on, with the message in its log.
    void Tap(const std::string& rest) {
        auto r = game->Click(P(rest));
        ASSERT_TRUE(r) << r.message;
        game->Frame();
    }
    // Runs no frame: the field's text can be read at once, but a test that looks at what is drawn
    // has to run one itself.
    void Type(const std::string& rest, const std::string& text) {
        auto r = game->Type(P(rest), text);
        ASSERT_TRUE(r) << r.message;
    }
    // Runs frames until the account service is idle again.
    void Settle() {
        // Running out of time is not an error here; the checks that follow will show it. The tick
        // afterwards lets the screen act on the answer. Where that starts another account request,
        // a test calls this twice.
        game->RunUntil([] { return AuthManager::instance && !AuthManager::instance->IsBusy(); }, 5.0f);
        game->Tick(0.1f);
    }
    // Shows whether a button is held back: 0.64 while the service is working, 1 when it can be
    // pressed. The path has to name an object with a CanvasGroup.
    float AlphaOf(const std::string& rest) {
        return game->scene().Find(P(rest))->GetComponent<ui::CanvasGroup>()->alpha;
    }

    ShellScreensGame game;
    AccountMoves moves;
};

TEST_F(LoginManagerTest, AGuestSeesTheAccountOptions) {
    Start();
    EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
    ASSERT_TRUE(game->IsShown(P("Options")));
    EXPECT_EQ(game->TextOf(P("Options/Status")), "Playing as: Guest");
    EXPECT_TRUE(game->IsShown(P("Options/CreateButton")));
    EXPECT_TRUE(game->IsShown(P("Options/LoginButton")));
    EXPECT_TRUE(game->IsShown(P("Options/ResetButton")));
    // Signing out is for e-mail accounts. A signed-in player sees the reverse: this button, but
    // not the one for creating an account.
    EXPECT_FALSE(game->IsShown(P("Options/LogoutButton")));
    EXPECT_FALSE(game->IsShown(P("Offline")));
}

// Five bad inputs on two panels make ten attempts, and the cloud must have seen none of them at
// the end.
TEST_F(LoginManagerTest, RejectedInputIsNeverSentAndThePasswordIsMasked) {
    Start();
    struct Case {
        const char* email;
        const char* password;
        const char* says;  // the warning names the field to fill in
    };
    const char* const noEmail = "Please enter your e-mail address.";
    const char* const noPassword = "Please enter a password.";
    const char* const noAt = "That e-mail address is missing its @.";
    // The address is checked before the password: with both empty, the warning asks for the
    // address. The two hints are treated differently when typed in. The password's counts as
    // nothing entered, while the address's is taken as text and fails for having no @.
    const Case rejected[] = {
        {"", "", noEmail},                                    // nothing typed
        {"champ@ring.test", "", noPassword},                  // the hint is never taken as the password
        {"champ@ring.test", "Enter your password", noPassword},  // nor typed in as one
        {"Enter your e-mail", "belt-2020", noAt},
        {"champ.ring.test", "belt-2020", noAt},
    };
    for (const char* panel : {"CreateAccount", "SignIn"}) {
        // The two panels name their submit button differently, so the path cannot be put together
        // from the panel's name.
        const std::string button = std::string(panel) == "SignIn" ? "SignIn/SigninButton" : "CreateAccount/CreateButton";
        const std::string open = std::string(panel) == "SignIn" ? "Options/LoginButton" : "Options/CreateButton";
        for (const Case& c : rejected) {
            SCOPED_TRACE(std::string(panel) + ": " + c.email + " / " + c.password);
            Tap(open);
            ASSERT_TRUE(game->IsShown(P(panel)));
            // The hints are hints: the fields start empty.
            EXPECT_EQ(game->TextOf(P(std::string(panel) + "/EmailInput")), "");
            // Later cases reopen a panel that was filled before, so this also shows that nothing
            // typed earlier is still there.
            EXPECT_EQ(game->TextOf(P(std::string(panel) + "/PasswordInput")), "");
            EXPECT_EQ(game->TextOf(P(std::string(panel) + "/PasswordInput/Placeholder")), "Enter your password");
            // An empty string means the field is not touched at all, which is how a player leaves
            // it.
            if (*c.email) Type(std::string(panel) + "/EmailInput", c.email);
            if (*c.password) Type(std::string(panel) + "/PasswordInput", c.password);
            Tap(button);
            EXPECT_TRUE(game->IsShown(P(std::string(panel) + "/Warning")));
            EXPECT_EQ(game->TextOf(P(std::string(panel) + "/Warning")), c.says);
            // Back to the options, where the next case looks for its open button.
            Tap(std::string(panel) + "/BackButton");
        }
    }
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::CreateUser), 0);
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInWithEmail), 0);

    // The password field shows one bullet per character, never the password, also in what is
    // drawn.
    Tap("Options/CreateButton");
    Type("CreateAccount/PasswordInput", "s3cret");
    // The field answers with the real text; its Text child holds what the player sees.
    EXPECT_EQ(game->TextOf(P("CreateAccount/PasswordInput")), "s3cret");
    const std::string shown = game->TextOf(P("CreateAccount/PasswordInput/Text"));
    // Six bullets for the six letters of "s3cret"; each is U+2022, three bytes in UTF-8.
    EXPECT_EQ(shown, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    game->Frame();
    // Goes through the finished draw list, so a password that reached the picture by some other
    // label would be found too.
    for (const auto& command : game->lastDrawList().commands)
        for (const auto& line : command.lines)
            for (const auto& run : line.runs) EXPECT_EQ(run.text.find("s3cret"), std::string::npos);
    // The reset panel checks its one field alike.
    Tap("CreateAccount/BackButton");
    Tap("Options/ResetButton");
    Type("ResetPassword/EmailInput", "nobody");
    Tap("ResetPassword/ResetButton");
    EXPECT_EQ(game->TextOf(P("ResetPassword/Warning")), "That e-mail address is missing its @.");
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SendPasswordReset), 0);
}

TEST_F(LoginManagerTest, CreatingAnAccountUploadsTheProgressToItAndGoesHome) {
    Start();
    Tap("Options/CreateButton");
    Type("CreateAccount/EmailInput", "champ@ring.test");
    Type("CreateAccount/PasswordInput", "belt-2020-gold");
    // The account service answers a few frames later; meanwhile the panel is busy.
    game->cloud().SetBehaviour(engine::CloudOp::CreateUser, Behaviour::AfterFrames(10));
    Tap("CreateAccount/CreateButton");
    EXPECT_FLOAT_EQ(AlphaOf("CreateAccount/CreateButton"), 0.64f);
    // The click is refused while the first request is under way. Together with the single
    // CreateUser call counted below, this shows that impatient tapping does not make a second
    // account.
    EXPECT_FALSE(game->Click(P("CreateAccount/CreateButton")));
    Settle();

    // The panel says the account is made, then home opens.
    EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game->IsShown(P("CreateAccount/Warning")));
    EXPECT_EQ(game->TextOf(P("CreateAccount/Warning")), "Account created! Your progress is now saved to it.");
    // The confirmation stays up for a fixed time; the extra tenth of a second carries the clock
    // past its end.
    game->Tick(LoginCreateAccountManager::ConfirmationSeconds + 0.1f);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    auto calls = game->cloud().CallsOf(engine::CloudOp::CreateUser);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, "champ@ring.test");
    auto user = AuthManager::instance->CurrentUser();
    ASSERT_TRUE(user && !user->IsAnonymous);
    // One save under the new account's id and no load: the progress goes up only once the account
    // is signed in, and nothing from the cloud replaces it.
    EXPECT_EQ(moves.calls, std::vector<std::string>{"save:" + user->UserId});
}

TEST_F(LoginManagerTest, AFailedUploadAfterCreationLeadsBackToTheOptions) {
    Start();
    // The account itself is still created; only the upload that follows fails.
    moves.uploadSucceeds = false;
    Tap("Options/CreateButton");
    Type("CreateAccount/EmailInput", "champ@ring.test");
    Type("CreateAccount/PasswordInput", "belt-2020-gold");
    Tap("CreateAccount/CreateButton");
    Settle();
    EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game->IsShown(P("Options")));
    // The new account stays signed in although the upload failed, so the options offer signing out
    // and no longer creating one. There is no confirmation and no way on to home.
    EXPECT_EQ(game->TextOf(P("Options/Status")), "Playing as: champ@ring.test");
    EXPECT_TRUE(game->IsShown(P("Options/LogoutButton")));
    EXPECT_FALSE(game->IsShown(P("Options/CreateButton")));
}

TEST_F(LoginManagerTest, TheServicesOwnErrorIsShownAndThePanelCanTryAgain) {
    Start();
    // Registers the account without signing it in, so the game is still a guest's.
    game->cloud().AddEmailUser("champ@ring.test", "belt-2020-gold");
    Tap("Options/LoginButton");
    Type("SignIn/EmailInput", "champ@ring.test");
    Type("SignIn/PasswordInput", "wrong-password");
    Tap("SignIn/SigninButton");
    Settle();
    EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game->IsShown(P("SignIn")));
    const std::string warning = game->TextOf(P("SignIn/Warning"));
    EXPECT_FALSE(warning.empty());
    // The wording belongs to the service, so the test asks only that there is some text and that
    // it is not the form's own warning about an empty password.
    EXPECT_NE(warning, "Please enter a password.");
    EXPECT_FLOAT_EQ(AlphaOf("SignIn/SigninButton"), 1.0f);
    EXPECT_TRUE(moves.calls.empty());
    // Passes with a guest or with nobody signed in; what must not happen is being on the e-mail
    // account after a wrong password.
    EXPECT_FALSE(AuthManager::instance->CurrentUser() && !AuthManager::instance->CurrentUser()->IsAnonymous);
}

TEST_F(LoginManagerTest, SigningInBringsTheAccountsProgressAndGoesHome) {
    Start();
    engine::CloudUser account = game->cloud().AddEmailUser("champ@ring.test", "belt-2020-gold");
    Tap("Options/LoginButton");
    Type("SignIn/EmailInput", "champ@ring.test");
    Type("SignIn/PasswordInput", "belt-2020-gold");
    Tap("SignIn/SigninButton");
    Settle();
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    // A load and no save: the guest's progress is not written to the account on the way in.
    EXPECT_EQ(moves.calls, std::vector<std::string>{"load:" + account.UserId});
}

// The download after a successful sign-in fails: the guest's progress is still on the device,
// so it must not stay signed in to the e-mail account, where the next save would overwrite
// the account's career in the cloud.
TEST_F(LoginManagerTest, AFailedDownloadAfterSignInNeverLeavesTheGuestsProgressOnTheAccount) {
    Start();
    engine::CloudUser account = game->cloud().AddEmailUser("champ@ring.test", "belt-2020-gold");
    moves.downloadSucceeds = false;
    Tap("Options/LoginButton");
    Type("SignIn/EmailInput", "champ@ring.test");
    Type("SignIn/PasswordInput", "belt-2020-gold");
    Tap("SignIn/SigninButton");
    Settle();
    // The failed download sets off a change to a new guest account, and the first wait may end
    // before that has begun.
    Settle();

    auto user = AuthManager::instance->CurrentUser();
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->IsAnonymous);
    EXPECT_NE(user->UserId, account.UserId);
    // The guest's progress went to the new guest account, never to the e-mail one.
    ASSERT_EQ(moves.calls.size(), 2u);
    // The order is the proof. The load ran while the e-mail account was signed in, and the save
    // came only after the guest had taken its place.
    EXPECT_EQ(moves.calls[0], "load:" + account.UserId);
    EXPECT_EQ(moves.calls[1], "save:" + user->UserId);
    EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game->IsShown(P("Options")));
    EXPECT_EQ(game->TextOf(P("Options/Status")), "Playing as: Guest");
}

// The same with the save service itself: the sign-in works but the download finds no
// connection. The account's career in the cloud stays as it was.
TEST_F(LoginManagerTest, WithTheSaveServiceTheAccountsCloudCareerSurvivesAFailedDownload) {
    // Taken out before the start, so the recorders from the set-up see nothing. The evidence is
    // the account's node in the cloud instead.
    AccountDataLink::ClearHandlers();
    Start();
    engine::CloudUser account = game->cloud().AddEmailUser("champ@ring.test", "belt-2020-gold");
    const std::string node = "Users/" + account.UserId + "/PlayerData";
    ASSERT_TRUE(game->cloud().Seed(node, R"({"playerName":"Kestrel Vane","level":12})"));
    // The whole node is kept for comparison, so a write that changes just one value would be
    // noticed.
    const auto before = game->cloud().Peek(node);
    Tap("Options/LoginButton");
    Type("SignIn/EmailInput", "champ@ring.test");
    Type("SignIn/PasswordInput", "belt-2020-gold");
    // Only now, after the form is filled: a game started without a connection shows the offline
    // notice and no form. The sign-in still gets through to the fake cloud, while the download
    // does not.
    ConnectionState::SetConnected(false);  // the connection drops just now
    Tap("SignIn/SigninButton");
    Settle();
    Settle();
    // Leaves time for a late save to arrive, so that the comparison below would catch it.
    game->Tick(2.0f);

    auto user = AuthManager::instance->CurrentUser();
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->IsAnonymous);
    EXPECT_NE(user->UserId, account.UserId);
    EXPECT_EQ(game->TextOf(P("Options/Status")), "Playing as: Guest");
    EXPECT_EQ(game->cloud().Peek(node), before);
}

TEST_F(LoginManagerTest, SigningOutKeepsTheProgressOnANewGuestAccount) {
    engine::CloudUser account;
    Start();
    account = game->cloud().AddEmailUser("champ@ring.test", "belt-2020-gold");
    // Signs the account in behind the form's back, so no download is noted and the list of calls
    // stays empty until the sign-out.
    game->cloud().SetCurrentUser(account);
    // Entering the screen again makes the options show the user who is signed in now.
    KStateManager::instance->SwitchState(S::LOGIN_STATE);
    game->Frame();
    EXPECT_EQ(game->TextOf(P("Options/Status")), "Playing as: champ@ring.test");
    ASSERT_TRUE(game->IsShown(P("Options/LogoutButton")));

    // A question first; No leaves everything as it was.
    Tap("Options/LogoutButton");
    ASSERT_TRUE(game->IsShown("Screens/Login/LogoutQuestion"));
    auto no = game->Click("Screens/Login/LogoutQuestion/Dialog/NoButton");
    ASSERT_TRUE(no) << no.message;
    game->Frame();
    EXPECT_FALSE(game->IsShown("Screens/Login/LogoutQuestion"));
    ASSERT_TRUE(AuthManager::instance->CurrentUser() && !AuthManager::instance->CurrentUser()->IsAnonymous);
    Tap("Options/LogoutButton");
    auto yes = game->Click("Screens/Login/LogoutQuestion/Dialog/YesButton");
    ASSERT_TRUE(yes) << yes.message;
    game->Frame();
    Settle();
    auto user = AuthManager::instance->CurrentUser();
    ASSERT_TRUE(user && user->IsAnonymous);
    // The save carries the guest's id, so it was made after the change of user. Saved before it,
    // the entry would name the e-mail account.
    EXPECT_EQ(moves.calls, std::vector<std::string>{"save:" + user->UserId});
    EXPECT_EQ(game->TextOf(P("Options/Status")), "Playing as: Guest");
    EXPECT_TRUE(game->IsShown(P("Options/CreateButton")));
    EXPECT_TRUE(game->IsShown(P("Options/LoginButton")));
    EXPECT_TRUE(game->IsShown(P("Options/ResetButton")));
    EXPECT_FALSE(game->IsShown(P("Options/LogoutButton")));
    // The way back is open again once the sign-out is done.
    EXPECT_FLOAT_EQ(AlphaOf("Options/BackButton"), 1.0f);
}

TEST_F(LoginManagerTest, APasswordResetShowsTheAnswerAndStays) {
    Start();
    game->cloud().AddEmailUser("champ@ring.test", "belt-2020-gold");
    Tap("Options/ResetButton");
    Type("ResetPassword/EmailInput", "champ@ring.test");
    Tap("ResetPassword/ResetButton");
    Settle();
    // Unlike a created account, a reset leads nowhere: the panel stays with the answer and its
    // button is free again.
    EXPECT_TRUE(game->IsShown(P("ResetPassword")));
    EXPECT_EQ(game->TextOf(P("ResetPassword/Warning")), "Reset Password Email Send successfully");
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SendPasswordReset), 1);
    EXPECT_FLOAT_EQ(AlphaOf("ResetPassword/ResetButton"), 1.0f);
}

TEST_F(LoginManagerTest, TheOfflineNoticeShowsTheKindAskedForAndOkStartsUpAgain) {
    Start(false);
    ASSERT_TRUE(game->IsShown(P("Offline")));
    EXPECT_FALSE(game->IsShown(P("Options")));
    // Kind 1 is asked for first and kind 0 after it, so each call has to change the title that was
    // there before.
    LoginManager::instance->GameIsOffline(1);
    game->Frame();
    EXPECT_EQ(game->TextOf(P("Offline/Card/Title")), "Connection needed");
    LoginManager::instance->GameIsOffline(0);
    game->Frame();
    EXPECT_EQ(game->TextOf(P("Offline/Card/Title")), "No connection");
    LoginManager::instance->GameIsOffline(7);  // an unknown kind keeps what is shown
    game->Frame();
    EXPECT_EQ(game->TextOf(P("Offline/Card/Title")), "No connection");
    EXPECT_EQ(game->TextOf(P("Offline/Card/OkButton")), "OK");
    Tap("Offline/Card/OkButton");
    EXPECT_EQ(game->CurrentState(), "SPLASH_SCREEN_STATE");

    // With a connection the options appear even when the screen was asked for its notice.
    InternetConnectionManager::instance->_connected = true;
    // Raises the request for the notice by hand while on the start-up screen. It still leads to
    // the login screen, but being connected decides what is shown there.
    InternetConnectionManager::instance->gameOffline.Invoke(0);
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game->IsShown(P("Options")));
}

// Both ways out are tried with the records loaded and not loaded, four runs in all, each in a
// newly started game.
TEST_F(LoginManagerTest, LeavingBeforeTheStartUpLoadedTheRecordsStartsUpAgainInsteadOfOpeningHome) {
    struct Way {
        const char* name;
        bool escape;
    };
    for (Way way : {Way{"back button", false}, Way{"escape", true}}) {
        for (bool pending : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (pending ? ", records not loaded" : ", records loaded"));
            Start();
            int restarts = 0;
            // Added after Start, because the listener has to sit on the login manager of this
            // run's game.
            LoginManager::instance->startUpRestartRequested.AddListener([&restarts] { ++restarts; });
            LoginManager::instance->SetStartUpPending(pending);
            if (way.escape) {
                Tap("Options/CreateButton");
                game->Key(ui::Key::Escape);  // the form closes first
                game->Frame();
                EXPECT_TRUE(game->IsShown(P("Options")));
                EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
                game->Key(ui::Key::Escape);
            } else {
                // The button leaves in one step, as no form is open that would have to close
                // first.
                Tap("Options/BackButton");
            }
            game->Frame();
            EXPECT_EQ(game->CurrentState(), pending ? "SPLASH_SCREEN_STATE" : "HOME_STATE");
            // The restart is asked for exactly once when the records are pending, and not at all
            // when home can open directly.
            EXPECT_EQ(restarts, pending ? 1 : 0);
        }
    }
}

TEST_F(LoginManagerTest, AnAccountMadeBeforeTheRecordsLoadedUploadsNothing) {
    Start();
    // The one difference from the ordinary creation of an account, which does end in an upload. It
    // has to be set before the form is sent.
    LoginManager::instance->SetStartUpPending(true);
    Tap("Options/CreateButton");
    Type("CreateAccount/EmailInput", "champ@ring.test");
    Type("CreateAccount/PasswordInput", "belt-2020-gold");
    Tap("CreateAccount/CreateButton");
    Settle();
    // The default records in memory are not uploaded over anything; the start-up loads first.
    EXPECT_TRUE(moves.calls.empty());
    // Reached without waiting for ConfirmationSeconds, which the ordinary way home needs.
    EXPECT_EQ(game->CurrentState(), "SPLASH_SCREEN_STATE");
}

TEST_F(LoginManagerTest, ALongAddressKeepsItsEndInViewWhileTyped) {
    Start();
    Tap("Options/CreateButton");
    const std::string address = "a.very.long.name.of.a.wrestling.champion.from.the.north@tolvaro-ring-federation.test";
    Type("CreateAccount/EmailInput", address);
    auto* label = game->scene().Find(P("CreateAccount/EmailInput/Text"))->GetComponent<ui::Text>();
    auto* field = game->scene().Find(P("CreateAccount/EmailInput"))->GetComponent<ui::InputField>();
    // Typing leaves the field focused, and the checks on the visible end depend on that.
    ASSERT_TRUE(field->isFocused());
    game->Frame();
    // Wider than the field: its end, where the caret is, is what shows; the field clips the rest.
    EXPECT_GT(label->preferredWidth(), ui::RectMath::Size(label->gameObject()).x);
    // Aligning to the right keeps the last letters inside the field and pushes the start of the
    // address out on the left, where the mask cuts it off.
    EXPECT_EQ(label->alignment, ui::TextAnchor::MiddleRight);
    EXPECT_NE(field->gameObject()->GetComponent<ui::RectMask>(), nullptr);
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-login-long-email.png"));
    // Done typing: the start of the address shows again.
    field->DeactivateInputField();
    // Changes within the call, with no frame in between. Only the view moves; the address itself
    // stays whole.
    EXPECT_EQ(label->alignment, ui::TextAnchor::MiddleLeft);
    EXPECT_EQ(field->text(), address);
}

// Makes pictures for a look by eye. The test asks only that each one could be written, not what it
// shows.
TEST_F(LoginManagerTest, ScreenshotsOfThePanels) {
    Start();
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-login-options.png"));
    Tap("Options/LoginButton");
    Type("SignIn/EmailInput", "champ@ring.test");
    Type("SignIn/PasswordInput", "belt-2020-gold");
    Tap("SignIn/SigninButton");  // no such account: the service's own text
    Settle();
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-login-signin.png"));
    Tap("SignIn/BackButton");
    Tap("Options/CreateButton");
    // Typed but not sent, so the picture shows a filled form without a warning.
    Type("CreateAccount/EmailInput", "champ@ring");
    Type("CreateAccount/PasswordInput", "belt-2020");
    game->Frame();
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-login-create.png"));
    // The first game is gone before the second starts, so nothing left open in it shows up in the
    // offline picture.
    game.harness.reset();
    Start(false);
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-login-offline.png"));
}

}  // namespace
