/*
 * Builds the login screen in code: a root with the manager, a menu, and in it the five panels,
 * each with its own component. Small helpers give the pages a common shape; the Build functions
 * use them, store the widgets in the component's fields and return the component for the manager
 * to keep. A button press calls its component, which raises events that LoginManager::KInitialize
 * connects, so the panel pointers must be set before that runs.
 */
#include "shell/login/LoginScreen.h"

#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/login/LoginCreateAccountManager.h"
#include "shell/login/LoginLoginManager.h"
#include "shell/login/LoginOfflineManager.h"
#include "shell/login/LoginOnlineOptionManager.h"
#include "shell/login/LoginResetPasswordManager.h"
#include "ui/InputField.h"
#include "ui/Widgets.h"

namespace {

using namespace screens;

// Field picks one of these limits by its password flag. The create and sign-in panels share it, so
// a password that fits when the account is made also fits when signing in.
constexpr int MaxEmailLength = 254;
constexpr int MaxPasswordLength = 128;
constexpr float FieldHeight = 120.0f;

// One of the login panels: a column filling the screen, hidden until its manager opens it.
engine::GameObject* LoginPage(ScreenBuildContext& ctx, engine::GameObject* menu, const char* name,
                              const char* titleKey) {
    engine::GameObject* page = Page(menu, 28.0f, {140.0f, 140.0f, 200.0f, 160.0f}, name);
    // The same title height on the pages built here lets their content start at the same place.
    Height(Title(page, ctx.key(titleKey))->gameObject(), 160.0f);
    return page;
}

ui::CanvasGroup* PageButton(engine::GameObject* page, const char* name, Key key, std::function<void()> onClick,
                            Tone tone = Tone::Primary) {
    ui::Button* button = Button(page, name, std::move(key), std::move(onClick), tone);
    Height(button->gameObject(), style::ButtonHeight);
    // The managers keep this group rather than the button: they show, hide or hold the button
    // through it.
    return button->gameObject()->AddComponent<ui::CanvasGroup>();
}

// The way back sits at the foot of the panel.
ui::CanvasGroup* BackAtFoot(ScreenBuildContext& ctx, engine::GameObject* page, std::function<void()> onClick) {
    // The flexible spacer takes the height left over and pushes the button down, so this must be
    // called after the rest of the page is built.
    Flex(Spacer(page, 0.0f));
    return PageButton(page, "BackButton", ctx.key("back"), std::move(onClick), Tone::Quiet);
}

ui::InputField* Field(ScreenBuildContext& ctx, engine::GameObject* page, const char* captionName,
                      const char* captionKey, const char* name, const char* hintKey, bool password) {
    Height(Label(page, captionName, ctx.key(captionKey), Left({style::type::Label}))->gameObject(), 60.0f);
    ui::InputField* field = ui::Widgets::CreateInputField(page, name);
    Height(field->gameObject(), FieldHeight);
    if (auto* hint = field->placeholder.Get<ui::Text>()) {
        hint->fontSize = style::type::Label;
        // The hint goes into the placeholder, not into the field's text, because LoginInput
        // refuses a value that equals it.
        Bind(hint, ctx.key(hintKey));
    }
    if (auto* text = field->textComponent.Get<ui::Text>()) {
        text->fontSize = style::type::Label;
        // Without rich text, markup tags typed by the player appear as plain characters.
        text->richText = false;
    }
    field->contentType = password ? ui::InputField::ContentType::Password : ui::InputField::ContentType::EmailAddress;
    // The flag sets type and limit together: true gives a password field of 128 characters, false
    // an e-mail field of 254.
    field->characterLimit = password ? MaxPasswordLength : MaxEmailLength;
    return field;
}

// A line for what the account service answers, shown as it comes.
ui::Text* Warning(engine::GameObject* page) {
    ui::Text* warning = Literal(page, "Warning", "", {style::type::Caption, style::Accent});
    Height(warning->gameObject(), 110.0f);
    // Stays hidden until a manager has a message; LoginInput::ShowWarning and HideWarning take
    // over from there.
    warning->gameObject()->SetActive(false);
    return warning;
}

LoginOnlineOptionManager* BuildOptions(ScreenBuildContext& ctx, engine::GameObject* menu) {
    engine::GameObject* page = LoginPage(ctx, menu, "Options", "mail_title");
    auto* m = page->AddComponent<LoginOnlineOptionManager>();
    // The component sits on the very page it shows and hides. The buttons are built on that page
    // too, which is why their callbacks can hold the plain pointer.
    m->_onlineOptionsScreen = page;
    // The status shows the account's e-mail address.
    m->_statusText = Literal(page, "Status", "", {style::type::Label, style::TextDim});
    Height(m->_statusText->gameObject(), 120.0f);
    // All the buttons are made here, and ShowStatus picks among them: a guest sees create, sign
    // in, reset and back, an e-mail account sees sign out and back.
    m->_createButton = PageButton(page, "CreateButton", ctx.key("create_account"), [m] { m->CreateButton(); });
    m->_logoutButton = PageButton(page, "LogoutButton", ctx.key("logout"), [m] { m->LogoutButton(); }, Tone::Danger);
    m->_loginButton = PageButton(page, "LoginButton", ctx.key("login"), [m] { m->LoginButton(); });
    m->_resetButton = PageButton(page, "ResetButton", ctx.key("reset_title"), [m] { m->ResetButton(); }, Tone::Quiet);
    m->_backButton = BackAtFoot(ctx, page, [m] { m->BackButton(); });
    return m;
}

// Uses the same field names, captions and hints as BuildSignIn; the equal names stay apart because
// each set has its own page.
LoginCreateAccountManager* BuildCreate(ScreenBuildContext& ctx, engine::GameObject* menu) {
    engine::GameObject* page = LoginPage(ctx, menu, "CreateAccount", "create_account");
    auto* m = page->AddComponent<LoginCreateAccountManager>();
    m->_createAccountScreen = page;
    m->_emailInputField = Field(ctx, page, "EmailTitle", "email_title", "EmailInput", "enter_email", false);
    m->_passwordInputField = Field(ctx, page, "PasswordTitle", "pass_title", "PasswordInput", "enter_pass", true);
    m->_warningText = Warning(page);
    m->_createButton = PageButton(page, "CreateButton", ctx.key("create"), [m] { m->CreateAccountButton(); });
    m->_backButton = BackAtFoot(ctx, page, [m] { m->BackButton(); });
    return m;
}

LoginLoginManager* BuildSignIn(ScreenBuildContext& ctx, engine::GameObject* menu) {
    engine::GameObject* page = LoginPage(ctx, menu, "SignIn", "login");
    auto* m = page->AddComponent<LoginLoginManager>();
    m->_loginScreen = page;
    m->_emailInputField = Field(ctx, page, "EmailTitle", "email_title", "EmailInput", "enter_email", false);
    m->_passwordInputField = Field(ctx, page, "PasswordTitle", "pass_title", "PasswordInput", "enter_pass", true);
    m->_warningText = Warning(page);
    // LoginLoginManager hands this group and _loginScreen to its base class through SendButton and
    // FormPanel, so both must be set.
    m->_signinButton = PageButton(page, "SigninButton", ctx.key("login"), [m] { m->LoginButton(); });
    m->_backButton = BackAtFoot(ctx, page, [m] { m->BackButton(); });
    return m;
}

LoginResetPasswordManager* BuildReset(ScreenBuildContext& ctx, engine::GameObject* menu) {
    engine::GameObject* page = LoginPage(ctx, menu, "ResetPassword", "reset_title");
    auto* m = page->AddComponent<LoginResetPasswordManager>();
    m->_resetPasswordScreen = page;
    // The only field of this panel: ResetButton passes no password to the check, and no password
    // field is set here.
    m->_emailInputField = Field(ctx, page, "EmailTitle", "email_title", "EmailInput", "enter_email", false);
    m->_warningText = Warning(page);
    m->_resetButton = PageButton(page, "ResetButton", ctx.key("reset"), [m] { m->ResetButton(); });
    m->_backButton = BackAtFoot(ctx, page, [m] { m->BackButton(); });
    return m;
}

LoginOfflineManager* BuildOffline(ScreenBuildContext& ctx, engine::GameObject* menu) {
    Dialog d = BuildDialog(menu, "Offline", 860.0f, "Card");
    // The notice replaces the whole screen, not a dim view of it.
    d.panel->GetComponent<ui::Image>()->color = style::Backdrop;
    auto* m = d.panel->AddComponent<LoginOfflineManager>();
    m->_offlineScreen = d.panel;
    // Title and description depend on the kind of notice; the manager writes them.
    m->_title = Literal(d.card, "Title", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(m->_title->gameObject(), 130.0f);
    m->_description = Literal(d.card, "Description", "", {style::type::Label, style::TextDim});
    // The description takes the card height that the title and the button leave.
    Flex(m->_description->gameObject());
    // OK raises goToSplashScreen, which the manager connects to OfflineOk; despite the event's
    // name, it can therefore lead back to the screen the player came from.
    Height(Button(d.card, "OkButton", ctx.key("ok_btn"), [m] { m->OkButton(); })->gameObject(), 130.0f);
    return m;
}

}  // namespace

LoginState* BuildLoginScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<LoginManager>();
    engine::GameObject* menu = Backdrop(root, "Panel");
    manager->_loginMenu = menu;
    manager->_onlineOptionManager = BuildOptions(ctx, menu);
    manager->_createAccountManager = BuildCreate(ctx, menu);
    manager->_loginManager = BuildSignIn(ctx, menu);
    manager->_resetPasswordManager = BuildReset(ctx, menu);
    manager->_offlineManager = BuildOffline(ctx, menu);
    {
        // Signing out asks first: the progress moves to a new guest account.
        LoginOnlineOptionManager* options = manager->_onlineOptionManager;
        // Built on the root, not in the menu. LogoutButton finds the panel stack through the
        // question's parent; under a parent without one, the press would sign out without asking.
        Dialog d = ConfirmDialog(root, "LogoutQuestion",
                                 {.title = ctx.key("logout_question_title"),
                                  .body = ctx.key("logout_question_description"),
                                  .yes = ctx.key("logout"),
                                  .no = ctx.key("logout_cancel"),
                                  .onYes = [options] { options->LogoutConfirmed(); },
                                  .onNo = [options] { options->LogoutCancelled(); }});
        options->_logoutQuestion = d.panel;
    }
    // Hidden once everything is in place; KOnEnable shows the menu on entry.
    menu->SetActive(false);
    // The manager is handed over fully wired, because KInitialize skips a panel pointer that is
    // still null and does not connect it on a later call.
    return ctx.CreateState<kLoginScreen>(manager);
}
