/*
 * Builds the login screen's object tree in code and wires it together. BuildLoginScreen makes the
 * root, the manager and the menu; five builders then each add one inactive panel with its
 * component, fill that component's widget pointers and return it for the manager to hold. Titles
 * and labels start with empty text, and the component gets pointers to them so that it can fill
 * them. Button clicks call the component's methods through lambdas holding a plain pointer, so the
 * component has to live as long as its buttons.
 */
#include "persistence/LoginScreen.h"

#include "engine/Scene.h"
#include "persistence/LoginCreateAccountManager.h"
#include "persistence/LoginLoginManager.h"
#include "persistence/LoginManager.h"
#include "persistence/LoginOfflineManager.h"
#include "persistence/LoginOnlineOptionManager.h"
#include "persistence/LoginResetPasswordManager.h"
#include "persistence/LoginState.h"
#include "screens/ScreenBuildContext.h"
#include "shell/ScreenParts.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace {

using P = ScreenParts;

constexpr int MaxEmailLength = 254;
constexpr int MaxPasswordLength = 128;

// The button is 800 wide at x 140, which leaves another 140 free on the right of the 1080 that
// Title spans. The canvas group is returned in place of the button, because that is what the
// components store.
ui::CanvasGroup* GroupButton(engine::GameObject* parent, std::string name, float y, ui::Color color,
                             std::function<void()> onClick, ui::Text** caption) {
    ui::Button* b = P::Button(parent, std::move(name), {140, y}, {800, 120}, color, std::move(onClick), caption);
    return P::Group(b->gameObject());
}

// Here y counts downwards from the parent's top edge. Anchors and pivot all sit in the top left
// corner, so y is negated for the position: 545 becomes -545, and the field covers 545 to 665.
ui::InputField* Field(engine::GameObject* parent, std::string name, float y, bool password) {
    ui::InputField* field = ui::Widgets::CreateInputField(parent, std::move(name));
    engine::GameObject* go = field->gameObject();
    go->rect.anchorMin = go->rect.anchorMax = {0.0f, 1.0f};
    go->rect.pivot = {0.0f, 1.0f};
    go->rect.anchoredPosition = {140, -y};
    go->rect.sizeDelta = {800, 120};
    if (auto* hint = field->placeholder.Get<ui::Text>()) hint->fontSize = 42;
    if (auto* text = field->textComponent.Get<ui::Text>()) {
        text->fontSize = 42;
        // Typed text is shown literally, so markup characters in an address or password do not
        // change how it looks.
        text->richText = false;
    }
    // The flag sets type and limit together: 128 characters for a password, 254 for an address.
    if (password) {
        field->contentType = ui::InputField::ContentType::Password;
        field->characterLimit = MaxPasswordLength;
    } else {
        field->contentType = ui::InputField::ContentType::EmailAddress;
        field->characterLimit = MaxEmailLength;
    }
    return field;
}

ui::Text* Warning(engine::GameObject* parent, float y) {
    ui::Text* warning = P::Label(parent, "Warning", "", 38, {90, y}, {900, 110}, P::Accent);
    warning->richText = false;  // messages from the account service are shown as they come
    // Starts hidden, so a component has to activate the object as well as set its text.
    warning->gameObject()->SetActive(false);
    return warning;
}

// Anchors in opposite corners with a zero sizeDelta stretch the panel over the whole menu,
// whatever its size. It starts inactive, so the panels do not show on top of one another.
engine::GameObject* PanelOf(engine::GameObject* menu, std::string name) {
    engine::GameObject* panel = menu->scene()->CreateObject(std::move(name), menu);
    panel->rect.anchorMin = {0.0f, 0.0f};
    panel->rect.anchorMax = {1.0f, 1.0f};
    panel->rect.sizeDelta = {0.0f, 0.0f};
    panel->SetActive(false);
    return panel;
}

ui::Text* Title(engine::GameObject* panel) {
    ui::Text* title = P::Label(panel, "Title", "", 72, {0, 260}, {1080, 140});
    title->bold = true;
    return title;
}

LoginOnlineOptionManager* BuildOptions(engine::GameObject* menu) {
    engine::GameObject* panel = PanelOf(menu, "Options");
    auto* m = panel->AddComponent<LoginOnlineOptionManager>();
    m->_onlineOptionsScreen = panel;
    m->_title = Title(panel);
    m->_statusText = P::Label(panel, "Status", "", 42, {90, 440}, {900, 120}, P::TextLight);
    m->_statusText->richText = false;  // the status shows the account's e-mail address
    // Create and Logout share the row at y 640, so they would cover each other if both were
    // visible.
    m->_createButton = GroupButton(panel, "CreateButton", 640, P::Accent, [m] { m->CreateButton(); }, &m->_create);
    m->_logoutButton = GroupButton(panel, "LogoutButton", 640, P::Danger, [m] { m->LogoutButton(); }, &m->_logout);
    m->_loginButton = GroupButton(panel, "LoginButton", 800, P::Accent, [m] { m->LoginButton(); }, &m->_login);
    m->_resetButton = GroupButton(panel, "ResetButton", 960, P::Muted, [m] { m->ResetButton(); }, &m->_reset);
    m->_backButton = GroupButton(panel, "BackButton", 1560, P::Muted, [m] { m->BackButton(); }, &m->_back);
    return m;
}

// The rows follow one another without overlap: address field 545 to 665, password title from 705,
// password field 780 to 900, warning 930 to 1040, button from 1080. Making one taller means moving
// those below it.
LoginCreateAccountManager* BuildCreate(engine::GameObject* menu) {
    engine::GameObject* panel = PanelOf(menu, "CreateAccount");
    auto* m = panel->AddComponent<LoginCreateAccountManager>();
    m->_createAccountScreen = panel;
    m->_create_title = Title(panel);
    m->_email_title = P::Label(panel, "EmailTitle", "", 40, {140, 470}, {800, 70}, P::TextLight, false);
    m->_emailInputField = Field(panel, "EmailInput", 545, false);
    m->_pass_title = P::Label(panel, "PasswordTitle", "", 40, {140, 705}, {800, 70}, P::TextLight, false);
    m->_passwordInputField = Field(panel, "PasswordInput", 780, true);
    m->_warningText = Warning(panel, 930);
    m->_createButton =
        GroupButton(panel, "CreateButton", 1080, P::Accent, [m] { m->CreateAccountButton(); }, &m->_create_btn);
    m->_backButton = GroupButton(panel, "BackButton", 1560, P::Muted, [m] { m->BackButton(); }, &m->_back_btn);
    return m;
}

// Uses the same rows as BuildCreate, so a layout change there has to be repeated here to keep the
// two forms alike.
LoginLoginManager* BuildSignIn(engine::GameObject* menu) {
    engine::GameObject* panel = PanelOf(menu, "SignIn");
    auto* m = panel->AddComponent<LoginLoginManager>();
    m->_loginScreen = panel;
    m->_login_title = Title(panel);
    m->_email_title = P::Label(panel, "EmailTitle", "", 40, {140, 470}, {800, 70}, P::TextLight, false);
    m->_emailInputField = Field(panel, "EmailInput", 545, false);
    m->_pass_title = P::Label(panel, "PasswordTitle", "", 40, {140, 705}, {800, 70}, P::TextLight, false);
    m->_passwordInputField = Field(panel, "PasswordInput", 780, true);
    m->_warningText = Warning(panel, 930);
    m->_signinButton = GroupButton(panel, "SigninButton", 1080, P::Accent, [m] { m->LoginButton(); }, &m->_login_btn);
    m->_backButton = GroupButton(panel, "BackButton", 1560, P::Muted, [m] { m->BackButton(); }, &m->_back_btn);
    return m;
}

// With no password rows the warning moves up to 700 and ends at 810, and the button follows at
// 850.
LoginResetPasswordManager* BuildReset(engine::GameObject* menu) {
    engine::GameObject* panel = PanelOf(menu, "ResetPassword");
    auto* m = panel->AddComponent<LoginResetPasswordManager>();
    m->_resetPasswordScreen = panel;
    m->_resetPassword_title = Title(panel);
    m->_email_title = P::Label(panel, "EmailTitle", "", 40, {140, 470}, {800, 70}, P::TextLight, false);
    m->_emailInputField = Field(panel, "EmailInput", 545, false);
    m->_warningText = Warning(panel, 700);
    m->_resetButton = GroupButton(panel, "ResetButton", 850, P::Accent, [m] { m->ResetButton(); }, &m->_reset_btn);
    m->_backButton = GroupButton(panel, "BackButton", 1560, P::Muted, [m] { m->BackButton(); }, &m->_back_btn);
    return m;
}

LoginOfflineManager* BuildOffline(engine::GameObject* menu) {
    engine::GameObject* panel = PanelOf(menu, "Offline");
    auto* m = panel->AddComponent<LoginOfflineManager>();
    m->_offlineScreen = panel;
    // The card is centred, with 90 free on each side of its 900. Its children are placed relative
    // to it, so the button at x 150 with width 600 is centred in the card.
    engine::GameObject* card = P::Box(panel, "Card", {90, 480}, {900, 860});
    card->AddComponent<ui::Image>()->color = P::Card;
    m->_title = P::Label(card, "Title", "", 60, {0, 60}, {900, 130});
    m->_title->bold = true;
    m->_description = P::Label(card, "Description", "", 42, {60, 220}, {780, 380});
    P::Button(card, "OkButton", {150, 660}, {600, 130}, P::Accent, [m] { m->OkButton(); }, &m->_ok_btn);
    return m;
}

}  // namespace

LoginState* BuildLoginScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Login");
    auto* manager = root->AddComponent<LoginManager>();
    engine::GameObject* menu = P::Panel(root, "Panel", P::Backdrop);
    manager->_loginMenu = menu;
    manager->_onlineOptionManager = BuildOptions(menu);
    manager->_createAccountManager = BuildCreate(menu);
    manager->_loginManager = BuildSignIn(menu);
    manager->_resetPasswordManager = BuildReset(menu);
    manager->_offlineManager = BuildOffline(menu);
    // The menu starts hidden as well as the panels in it, so a panel appears only when both are
    // active.
    menu->SetActive(false);

    auto* state = ctx.CreateState<LoginState>("LoginState");
    // LoginState::KInitialize attaches its listeners through this pointer, so it has to be set
    // before the state is initialized.
    state->loginManager = manager;
    return state;
}
