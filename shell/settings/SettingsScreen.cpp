/*
 * Builds the settings screen's objects and fills in the pointers SettingsManager works through.
 * BuildSettingsScreen creates the manager first, because the switch and button callbacks capture
 * it, then lays out the page from top to bottom and adds the credits, the dialogs and the rate-us
 * pop-up next to it under the same root. A tap goes from the widget's callback to a manager
 * method, except that the reset dialog answers through its own manager's event. The screen's state
 * is created last, from the finished manager.
 */
#include "shell/settings/SettingsScreen.h"

#include <memory>

#include "persistence/InternetConnectionManager.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/ads/RateUsManager.h"
#include "persistence/AuthManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/language/UILangText.h"
#include "shell/settings/SettingsCreditManager.h"
#include "shell/settings/SettingsResetConfirmManager.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Toggle.h"

namespace {

using namespace screens;

constexpr float Line = 92.0f;    // a switch row, a button
constexpr float Header = 44.0f;  // a small caption over a group

// One switch row: its title on the left, "off" - switch - "on" on the right.
ui::Toggle* SwitchRow(ScreenBuildContext& ctx, engine::GameObject* page, const char* name, const char* titleKey,
                      void (SettingsManager::*changed)(bool), SettingsManager* m) {
    // The three parts on the right have fixed widths, 100 + 150 + 100 = 350, and the title flexes
    // over what is left, so the switches line up from row to row whatever the length of a title.
    engine::GameObject* row = Height(Row(page, name, 16.0f, {36.0f, 24.0f, 10.0f, 10.0f}), Line);
    row->AddComponent<ui::Image>()->color = style::Surface;
    Flex(Label(row, "Title", ctx.key(titleKey), Left({style::type::Body}))->gameObject());
    Width(Label(row, "Off", ctx.key("turn_off"), {style::type::Caption, style::TextDim})->gameObject(), 100.0f);
    // Built in the on position; SetToggles puts in the real one when the screen is enabled. The
    // handler is a pointer to member, so the music row's call runs m->MusicToggleChanged(on). The
    // manager is captured as a plain pointer and has to outlive the row.
    ui::Toggle* toggle = Switch(row, "Toggle", true, [m, changed](bool on) { (m->*changed)(on); });
    Width(toggle->gameObject(), 150.0f);
    Width(Label(row, "On", ctx.key("turn_on"), {style::type::Caption, style::TextDim})->gameObject(), 100.0f);
    return toggle;
}

ui::Text* Caption(ScreenBuildContext& ctx, engine::GameObject* page, const char* name, const char* key) {
    ui::Text* label = Label(page, name, ctx.key(key), Left({style::type::Caption, style::Accent}));
    Height(label->gameObject(), Header);
    return label;
}

// The tone defaults to Quiet, so only the buttons that should stand out name one: saving passes
// Primary and the reset Danger.
ui::Button* Wide(engine::GameObject* page, const char* name, screens::Key key, std::function<void()> onClick,
                 Tone tone = Tone::Quiet) {
    ui::Button* button = Button(page, name, key, std::move(onClick), tone);
    Height(button->gameObject(), Line);
    return button;
}

SettingsCreditManager* BuildCredits(ScreenBuildContext& ctx, engine::GameObject* root, SettingsManager* m) {
    engine::GameObject* panel = Page(root, style::Gap, {90.0f, 90.0f, 80.0f, 100.0f}, "Credits");
    auto* credits = panel->AddComponent<SettingsCreditManager>();
    // The manager sits on the very object it switches, so Deactivate turns off its own object too.
    // SettingsManager therefore keeps a pointer to it and calls Activate from outside.
    credits->_creditScreen = panel;
    Title(panel, ctx.key("credit_title"));

    // The content is the part that moves, and Activate sets its position back to zero. The title
    // and the back button are added to the panel instead, so they stay in place while the list
    // scrolls.
    engine::GameObject* content = BuildScrollList(panel, "Scroll", 0.0f).content;
    credits->_creditContent = content;
    // Role captions come from the language documents; the names are ours and stay as they are.
    struct Entry {
        const char* name;
        const char* key;
        const char* people;
    };
    const Entry entries[] = {
        {"CreatedBy", "created_by_title", "Tolvaro Studio"},
        {"ProducedBy", "produced_by_title", "Maren Oddvik"},
        {"LeadDeveloper", "lead_developer", "Jonas Trevell"},
        {"Artwork", "artwork", "Ilsa Brandvoll, Pim Okoro"},
        {"Modeler", "3d_modeler", "Teo Varga"},
        {"QualityAssurance", "quality_assurance_led_title", "Rin Castellane"},
        {"Commentary", "commentary_title", "Duke Marrow"},
        {"Videography", "videography_title", "Sasha Quill"},
        {"Writers", "writers_title", "Elena Mirsk, Bo Hadley"},
        {"Photography", "photography_title", "Niko Aramsen"},
        // A line, not names: in the player's language.
        {"SpecialThanks", "special_thanks_title", nullptr},
    };
    // Each entry adds two labels, 70 high for the caption and 110 for the text under it. The
    // eleven entries take 11 * 180 = 1980 in height before any spacing, and a new entry adds 180
    // more.
    for (const Entry& e : entries) {
        Height(Label(content, std::string(e.name) + "Title", ctx.key(e.key), {style::type::Label, style::Accent,
                                                                               ui::TextAnchor::MiddleCenter, true})
                   ->gameObject(),
               70.0f);
        const TextStyle people{style::type::Label, style::Text, ui::TextAnchor::UpperCenter};
        // A null people selects the translated line and keeps the null pointer away from Literal.
        // The key is fixed here, so a second entry without names would show the same thanks.
        Height((e.people ? Literal(content, e.name, e.people, people)
                         : Label(content, e.name, ctx.key("special_thanks_people"), people))
                   ->gameObject(),
               110.0f);
    }
    Height(Button(panel, "BackButton", ctx.key("back_btn"), [m] { m->CreditsBackButton(); })->gameObject(),
           style::ButtonHeight);
    return credits;
}

SettingsResetConfirmManager* BuildResetConfirm(ScreenBuildContext& ctx, engine::GameObject* root) {
    // The dialog's manager lives on the dialog, which exists only once it is built.
    auto confirm = std::make_shared<SettingsResetConfirmManager*>(nullptr);
    // The callbacks are made before the manager exists, so they share a slot that is null now and
    // filled right after the dialog is built. The shared pointer keeps the slot alive once this
    // function returns: a local captured by reference would dangle, and a plain pointer captured
    // by value would stay null.
    Dialog d = ConfirmDialog(root, "ResetConfirm",
                             {.title = ctx.key("reset_your_game_title"),
                              .body = ctx.key("reset_game_description"),
                              .yes = ctx.key("yes_btn"),
                              .no = ctx.key("no_btn"),
                              .onYes = [confirm] { (*confirm)->YesButton(); },
                              .onNo = [confirm] { (*confirm)->NoButton(); }});
    *confirm = d.panel->AddComponent<SettingsResetConfirmManager>();
    (*confirm)->_confirmScreen = d.panel;
    // Nothing listens to the dialog yet: SettingsManager::KInitialize adds the listener through
    // the pointer returned here.
    return *confirm;
}

// The rate-us pop-up lies above every screen; the connection service shows it on its day.
RateUsManager* BuildRateUs(engine::GameObject* root) {
    Dialog d = BuildDialog(root, "RateUs", 640.0f);
    // The pop-up hangs under the settings root but has to show over other screens as well, so it
    // gets a canvas with an order of its own.
    d.panel->AddComponent<ui::Canvas>()->SetOrder(1200);
    auto* rate = d.panel->AddComponent<RateUsManager>();
    // These texts are looked up under the "RateUs" group, so ctx.key is not used: key("enjoy")
    // gives {"RateUs", "enjoy"}.
    const auto key = [](const char* k) { return screens::Key{"RateUs", k}; };
    Height(Label(d.card, "Enjoy", key("enjoy"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    Height(Label(d.card, "RateUsNow", key("rateusnow"), {style::type::Label, style::TextDim})->gameObject(), 200.0f);
    Height(Button(d.card, "RateUsButton", key("rateus_btn"), [rate] { rate->OnClick_RateUsBtn(); })->gameObject(),
           style::ButtonHeight);
    Height(Button(d.card, "MaybeLater", key("maybelater"), [rate] { rate->OnClick_MaybeLater(); }, Tone::Flat,
                  style::type::Caption)
               ->gameObject(),
           80.0f);
    return rate;
}

}  // namespace

SettingsMenuState* BuildSettingsScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    // Created before any widget, since the callbacks below capture m. They only store it, so the
    // members may still be null while the page is being built.
    auto* m = root->AddComponent<SettingsManager>();
    m->_panels = PanelStack::Of(root);

    engine::GameObject* page = Page(root, 12.0f, BarPadding(true, true));
    // The switched object is the page, not the root, so hiding the screen leaves the object that
    // carries the manager alone.
    m->_settingsScreen = page;
    TopBar top = BuildTopBar(page);
    m->_playerHeadline = top.player;
    m->_dateHeadline = top.date;
    Height(Title(page, ctx.key("setting_title"))->gameObject(), 100.0f);

    // _isActive is false until KOnEnable, so a change handler that fires while the rows are being
    // built returns at once.
    m->_soundToggle = SwitchRow(ctx, page, "Sound", "allsound_title", &SettingsManager::SoundToggleChanged, m);
    m->_musicToggle = SwitchRow(ctx, page, "Music", "music_title", &SettingsManager::MusicToggleChanged, m);
    m->_commentaryToggle =
        SwitchRow(ctx, page, "Commentary", "commentary_title", &SettingsManager::CommentaryToggleChanged, m);
    m->_fxToggle = SwitchRow(ctx, page, "Effects", "fx_title", &SettingsManager::FXToggleChanged, m);

    ui::Button* save = Wide(page, "SaveButton", ctx.key("save_changes_title"), [m] { m->SaveButton(); }, Tone::Primary);
    m->_saveButton = save->gameObject()->AddComponent<ui::CanvasGroup>();
    // Nothing can be unsaved yet; from here on KUpdate decides whether the button is shown.
    m->_saveButton->SetShown(false);

    engine::GameObject* language = Height(Row(page, "Language", 16.0f, {36.0f, 12.0f, 10.0f, 10.0f}), Line);
    language->AddComponent<ui::Image>()->color = style::Surface;
    Flex(Label(language, "Title", {"LANGUAGE_STATE", "Lang_Title"}, Left({style::type::Body}))->gameObject());
    ui::Button* languageButton =
        LiteralButton(language, "LanguageButton", "", [m] { m->LanguageButton(); }, Tone::Primary, style::type::Label);
    Width(languageButton->gameObject(), 320.0f);
    // KOnEnable writes the current language's own name here on each showing. That name is the same
    // in every translation, hence a literal button and not one with a language key.
    m->_language_button_txt = CaptionOf(languageButton);

    Caption(ctx, page, "BackupTitle", "back_up_title");
    {
        // Whose progress this is: the account's e-mail address, or a guest.
        ui::Text* line = Literal(page, "Account", "", Left({style::type::Label, style::TextDim}));
        Height(line->gameObject(), 60.0f);
        // The function joins the translated lead-in with the current user, whom it looks up on
        // each run instead of capturing one. With the lead-in "Playing as:" a guest reads "Playing
        // as: Guest", and a signed-in player sees the account's Email in that place. It tests for
        // a guest just as ShowAccount does, so the line and the buttons agree; change both
        // together.
        m->_accountLine = Bind(line, {"LOGIN_STATE", "play_as"}, [](const std::string& playingAs) {
            std::optional<engine::CloudUser> user;
            if (AuthManager::instance) user = AuthManager::instance->CurrentUser();
            if (user && !user->IsAnonymous) return playingAs + " " + user->Email;
            // The fixed English word is used only while there is no language service to ask.
            const std::string guest =
                LanguageDataManager::instance ? LanguageDataManager::instance->LangLoginText("guest") : "Guest";
            return playingAs + " " + guest;
        });
    }
    // This button and the account button run the same method and differ in caption. ShowAccount
    // turns one on and the other off, so the player sees a single one of them.
    m->_emailButton = Wide(page, "EmailButton", ctx.key("email_connect_title"), [m] { m->EmailSigninButton(); })
                          ->gameObject();
    m->_accountButton = Wide(page, "AccountButton", ctx.key("manage_account_title"), [m] { m->EmailSigninButton(); })
                            ->gameObject();
    // Starts with the guest's layout, until ShowAccount first runs in KOnEnable.
    m->_accountButton->SetActive(false);
    Wide(page, "CreditsButton", ctx.key("show_credits_title"), [m] { m->CreditsButtom(); });
    Wide(page, "ResetButton", ctx.key("reset_game_title"), [m] { m->ResetSaveButton(); }, Tone::Danger);
    Caption(ctx, page, "ContactTitle", "contact_title");
    Wide(page, "WebsiteButton", ctx.key("visit_site_site"), [m] { m->WebsiteButton(); });
    Caption(ctx, page, "SupportTitle", "support_us_title");
    Wide(page, "DonateButton", ctx.key("donate_title"), [m] { m->DonateButton(); });

    // The first four tabs raise their way out directly, even with a panel open. Back goes through
    // BackButton, which closes an open panel first and leaves only when there is none.
    TabBar(page, {
                     {"HomeButton", ctx.key("home_title"), [m] { m->HomeButton(); }},
                     {"LockerButton", ctx.key("locker_title"), [m] { m->LockerButton(); }},
                     {"WorldButton", ctx.key("world_title"), [m] { m->WorldButton(); }},
                     {"ShopButton", ctx.key("shop_title"), [m] { m->ShopButton(); }},
                     {"BackButton", ctx.key("back_title"), [m] { m->BackButton(); }, true},
                 });

    // The credits and the reset dialog are children of the root, so hiding the page does not hide
    // them; KOnDisable has to switch them off separately. Both pointers must be set before
    // KInitialize and the buttons use them.
    m->_creditsManager = BuildCredits(ctx, root, m);
    m->_resetConfirmManager = BuildResetConfirm(ctx, root);
    {
        // Told when no web browser could take the site or donation address.
        Dialog d = BuildDialog(root, "NoBrowser", 620.0f);
        m->_noBrowserPanel = d.panel;
        Height(Label(d.card, "Title", ctx.key("no_browser_title"),
                     {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
                   ->gameObject(),
               110.0f);
        Height(Label(d.card, "Description", ctx.key("no_browser_description"), {style::type::Label, style::TextDim})
                   ->gameObject(),
               150.0f);
        // The text is written by OpenLink when a link fails, so the manager keeps the label itself
        // and no language key is bound to it.
        m->_noBrowserAddress = Literal(d.card, "Address", "", {style::type::Caption, style::Accent});
        Height(m->_noBrowserAddress->gameObject(), 80.0f);
        Height(Button(d.card, "OkButton", ctx.key("ok_btn"), [m] { m->CloseNoBrowser(); })->gameObject(),
               style::ButtonHeight);
    }
    RateUsManager* rateUs = BuildRateUs(root);
    // Put off until the build is over, because the connection service may not exist yet at this
    // point. A pop-up the service already has is kept, and without a service nothing is connected.
    ctx.AfterBuild([rateUs](ScreenBuildContext& c) {
        if (auto* connection = c.Find<InternetConnectionManager>(); connection && !connection->rateUsManager)
            connection->rateUsManager = rateUs->gameObject();
    });
    // Comes last, so the state receives a manager whose widgets and panels are all in place.
    return ctx.CreateState<kSettingsScreen>(m);
}
