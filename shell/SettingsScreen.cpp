/*
 * Builds the whole settings screen in code: the main panel, the credits, the reset dialog and the
 * rate-us pop-up, all under one root. The builder stores each label and control in a manager's
 * public fields and binds the buttons and switches to that manager's methods, so the managers
 * never have to search for their parts. Most labels start empty and wait for their text. The
 * panels are built inactive, and the state that is returned last ties the manager to the screen
 * flow.
 */
#include "shell/SettingsScreen.h"

#include <array>

#include "engine/Scene.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/RateUsManager.h"
#include "shell/ScreenBuildContext.h"
#include "shell/ScreenParts.h"
#include "shell/SettingsCreditManager.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsMenuState.h"
#include "shell/SettingsResetConfirmManager.h"
#include "shell/ToggleCtrl.h"
#include "shell/UIHeadlineDate.h"
#include "shell/UIHeadlinePlayer.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/LayoutElement.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/Widgets.h"

namespace {

using P = ScreenParts;

// The top bar: level, money and miles on the left, the game date on the right.
void BuildTopBar(engine::GameObject* screen, SettingsManager* m) {
    // Boxes are given as position and size, with y growing downwards on a page 1080 wide.
    engine::GameObject* bar = P::Box(screen, "TopBar", {0, 0}, {1080, 140});
    bar->AddComponent<ui::Image>()->color = P::Card;
    auto* player = bar->AddComponent<UIHeadlinePlayer>();
    P::Label(bar, "LevelCaption", "LV", 30, {30, 20}, {70, 100}, P::Accent);
    // The captions are fixed text, while the value labels start empty and are handed to the
    // headline component, which writes to them later.
    player->_level = P::Label(bar, "Level", "", 48, {95, 20}, {90, 100}, P::TextLight, false);
    P::Label(bar, "MoneyCaption", "$", 40, {200, 20}, {40, 100}, P::Accent);
    player->_money = P::Label(bar, "Money", "", 40, {240, 20}, {220, 100}, P::TextLight, false);
    P::Label(bar, "MilesCaption", "MI", 30, {470, 20}, {60, 100}, P::Accent);
    player->_miles = P::Label(bar, "Miles", "", 40, {530, 20}, {160, 100}, P::TextLight, false);
    auto* date = bar->AddComponent<UIHeadlineDate>();
    date->_dateText = P::Label(bar, "Date", "", 36, {700, 20}, {350, 100}, P::TextLight);
    // Both headline components sit on the bar object itself; the manager reaches them only through
    // these two pointers.
    m->_playerHeadline = player;
    m->_dateHeadline = date;
}

// One switch row: its title on the left, "off" - switch - "on" on the right.
ui::Toggle* BuildSwitchRow(engine::GameObject* screen, const std::string& name, float y, ui::Text** title,
                           ui::Text** onCaption, ui::Text** offCaption) {
    // The three labels go back through the pointer parameters, straight into the manager's fields,
    // while the switch is the return value.
    engine::GameObject* row = P::Box(screen, name, {60, y}, {960, 104});
    row->AddComponent<ui::Image>()->color = P::Card;
    *title = P::Label(row, "Title", "", 44, {36, 0}, {480, 104}, P::TextLight, false);
    *offCaption = P::Label(row, "Off", "", 32, {520, 0}, {120, 104}, P::TextLight);
    *onCaption = P::Label(row, "On", "", 32, {830, 0}, {120, 104}, P::TextLight);

    // The face is centred in the row: 14 above, 76 high and 14 below make 104. It runs from 650 to
    // 820, between the "off" caption that ends at 640 and the "on" caption that starts at 830.
    engine::GameObject* face = P::Box(row, "Toggle", {650, 14}, {170, 76});
    face->AddComponent<ui::Image>()->color = P::Muted;
    auto* toggle = face->AddComponent<ui::Toggle>();
    // The fill is as large as the face, so when shown it hides the muted colour completely. It
    // becomes the toggle's graphic below.
    engine::GameObject* fill = P::Box(face, "Checkmark", {0, 0}, {170, 76});
    auto* fillImage = fill->AddComponent<ui::Image>();
    fillImage->color = P::Accent;
    // The fill lies on top of the face; as it is no target itself, presses reach the face, which
    // carries the toggle.
    fillImage->raycastTarget = false;
    // The knob sits right while on and left while off.
    auto knob = [face](const char* name, float x, ui::Color color) {
        // The knob is 64 wide on a face of 170. At x 100 it ends at 164, which leaves the same
        // margin of 6 on the right as x 6 leaves on the left; 6 + 64 + 6 also fills the height of
        // 76.
        engine::GameObject* go = P::Box(face, name, {x, 6}, {64, 64});
        auto* image = go->AddComponent<ui::Image>();
        image->color = color;
        image->raycastTarget = false;
        return go;
    };
    auto* faceCtrl = face->AddComponent<ToggleCtrl>();
    faceCtrl->_toggle = toggle;
    faceCtrl->_turn_off = knob("OnKnob", 100, P::TextLight);
    faceCtrl->_turn_on = knob("OffKnob", 6, ui::Color(0.72f, 0.74f, 0.80f));
    toggle->graphic = fill;
    // Starts on, like the manager's own default values, and without raising onValueChanged, so
    // building a row never counts as a change by the player.
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}

// The manager is passed in because the back button calls it and not the credits component: leaving
// the credits is the manager's business.
SettingsCreditManager* BuildCredits(engine::GameObject* root, SettingsManager* m) {
    engine::GameObject* panel = P::Panel(root, "Credits", P::Backdrop);
    auto* credits = panel->AddComponent<SettingsCreditManager>();
    credits->_creditScreen = panel;
    credits->_credit_title = P::Label(panel, "Title", "", 72, {0, 80}, {1080, 130});
    credits->_credit_title->bold = true;

    ui::ScrollRect* scroll = ui::Widgets::CreateScrollView(panel, "Scroll");
    engine::GameObject* scrollObject = scroll->gameObject();
    // Anchor and pivot are both the top left corner, so y is negative going down. The list starts
    // 240 below the top and ends at 1540, clear of the back button at 1620; 90 on each side and
    // 900 between them fill the width.
    scrollObject->rect.anchorMin = scrollObject->rect.anchorMax = {0.0f, 1.0f};
    scrollObject->rect.pivot = {0.0f, 1.0f};
    scrollObject->rect.anchoredPosition = {90, -240};
    scrollObject->rect.sizeDelta = {900, 1300};
    engine::GameObject* content = scroll->content.get();
    credits->_creditContent = content;

    // Role captions come from the language document; the names are ours and stay as they are.
    struct Entry {
        ui::Text** caption;
        const char* name;
        const char* people;
    };
    // The size must equal the number of rows. A larger number would add entries with null
    // pointers, and the loop below would then build a string from a null name and write through a
    // null caption.
    const std::array<Entry, 11> entries = {{
        {&credits->_created_by_title, "CreatedBy", "Tolvaro Studio"},
        {&credits->_produced_by_title, "ProducedBy", "Maren Oddvik"},
        {&credits->_lead_developer, "LeadDeveloper", "Jonas Trevell"},
        {&credits->_artwork, "Artwork", "Ilsa Brandvoll, Pim Okoro"},
        {&credits->_3d_modeler, "Modeler", "Teo Varga"},
        {&credits->_quality_assurance_led_title, "QualityAssurance", "Rin Castellane"},
        {&credits->_commentary_title, "Commentary", "Duke Marrow"},
        {&credits->_videography_title, "Videography", "Sasha Quill"},
        {&credits->_writers_title, "Writers", "Elena Mirsk, Bo Hadley"},
        {&credits->_photography_title, "Photography", "Niko Aramsen"},
        {&credits->_special_thanks_title, "SpecialThanks", "Every wrestler who ever laced up a boot"},
    }};
    engine::Scene* scene = root->scene();
    for (const Entry& e : entries) {
        // Each entry makes two objects, for example "CreatedByTitle" for the role and "CreatedBy"
        // for the people under it.
        engine::GameObject* caption = scene->CreateObject(std::string(e.name) + "Title", content);
        // A caption of 70 and a name block of 110 take 180 per entry, so eleven entries need at
        // least 1980. That is more than the 1300 of the view, hence the scroll view.
        caption->AddComponent<ui::LayoutElement>()->preferredHeight = 70;
        auto* captionText = caption->AddComponent<ui::Text>();
        captionText->fontSize = 40;
        captionText->bold = true;
        captionText->color = P::Accent;
        captionText->alignment = ui::TextAnchor::MiddleCenter;
        *e.caption = captionText;
        engine::GameObject* people = scene->CreateObject(e.name, content);
        people->AddComponent<ui::LayoutElement>()->preferredHeight = 110;
        auto* peopleText = people->AddComponent<ui::Text>();
        peopleText->text = e.people;
        peopleText->fontSize = 40;
        peopleText->color = P::TextLight;
        // Names hang from the top of their block, so the spare height falls below them and
        // separates one entry from the next caption.
        peopleText->alignment = ui::TextAnchor::UpperCenter;
    }
    P::Button(panel, "BackButton", {290, 1620}, {500, 120}, P::Accent, [m] { m->CreditsBackButton(); },
              &credits->_back_btn);
    // The credits component sits on the very panel that is switched off here, and keeps it as its
    // screen to show later.
    panel->SetActive(false);
    return credits;
}

SettingsResetConfirmManager* BuildResetConfirm(engine::GameObject* root) {
    // Black at 0.72 opacity dims the settings behind the dialog without hiding them.
    engine::GameObject* panel = P::Panel(root, "ResetConfirm", ui::Color(0.0f, 0.0f, 0.0f, 0.72f));
    auto* confirm = panel->AddComponent<SettingsResetConfirmManager>();
    confirm->_confirmScreen = panel;
    engine::GameObject* card = P::Box(panel, "Dialog", {90, 620}, {900, 640});
    card->AddComponent<ui::Image>()->color = P::Card;
    confirm->_reset_your_game_title = P::Label(card, "Title", "", 56, {0, 40}, {900, 110});
    confirm->_reset_your_game_title->bold = true;
    confirm->_reset_game_description = P::Label(card, "Description", "", 40, {60, 170}, {780, 260});
    // Yes and no only raise the confirmation event with true or false. Closing the dialog and
    // doing the reset are left to whoever listens. Across the card, 60 + 370 + 40 + 370 + 60 gives
    // its width of 900.
    P::Button(card, "YesButton", {60, 470}, {370, 120}, P::Danger, [confirm] { confirm->YesButton(); },
              &confirm->_yes_btn);
    P::Button(card, "NoButton", {470, 470}, {370, 120}, P::Accent, [confirm] { confirm->NoButton(); },
              &confirm->_no_btn);
    // Stays hidden until Activate is called.
    panel->SetActive(false);
    return confirm;
}

// The rate-us pop-up, above every screen; the connection service shows it on its day.
RateUsManager* BuildRateUs(engine::GameObject* root) {
    engine::GameObject* panel = P::Panel(root, "RateUs", ui::Color(0.0f, 0.0f, 0.0f, 0.72f));
    // A canvas of its own with a sorting order lifts the pop-up out of the drawing order of the
    // settings root it is built under.
    panel->AddComponent<ui::Canvas>()->SetOrder(1200);
    auto* rate = panel->AddComponent<RateUsManager>();
    engine::GameObject* card = P::Box(panel, "Dialog", {90, 640}, {900, 620});
    card->AddComponent<ui::Image>()->color = P::Card;
    rate->_enjoy = P::Label(card, "Enjoy", "", 56, {0, 40}, {900, 110});
    rate->_enjoy->bold = true;
    rate->_rateusnow = P::Label(card, "RateUsNow", "", 40, {60, 160}, {780, 220});
    // The captured component lives on the panel that contains the button, so the pointer is good
    // for as long as the button exists.
    P::Button(card, "RateUsButton", {150, 400}, {600, 110}, P::Accent, [rate] { rate->OnClick_RateUsBtn(); },
              &rate->_rateus_btn);
    P::Button(card, "MaybeLater", {150, 520}, {600, 80}, P::Card, [rate] { rate->OnClick_MaybeLater(); },
              &rate->_maybelater, 36);
    panel->SetActive(false);
    return rate;
}

}  // namespace

SettingsMenuState* BuildSettingsScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Settings");
    // The manager sits on the root and not on the panel, so hiding the panel does not deactivate
    // the manager's own object.
    auto* m = root->AddComponent<SettingsManager>();

    engine::GameObject* screen = P::Panel(root, "Panel", P::Backdrop);
    m->_settingsScreen = screen;
    BuildTopBar(screen, m);
    m->_setting_title = P::Label(screen, "Title", "", 76, {0, 160}, {1080, 120});
    m->_setting_title->bold = true;

    // The rows are 118 apart and 104 high, which leaves gaps of 14. The last one ends at 758,
    // above the save button at 784. Index 0 to 3 pairs the "on" and "off" captions of the same
    // row, in the order sound, music, commentary, effects.
    m->_soundToggle = BuildSwitchRow(screen, "Sound", 300, &m->_allsound_title, &m->_turn_on[0], &m->_turn_off[0]);
    m->_musicToggle = BuildSwitchRow(screen, "Music", 418, &m->_music_title, &m->_turn_on[1], &m->_turn_off[1]);
    m->_commentaryToggle =
        BuildSwitchRow(screen, "Commentary", 536, &m->_commentary_title, &m->_turn_on[2], &m->_turn_off[2]);
    m->_fxToggle = BuildSwitchRow(screen, "Effects", 654, &m->_fx_title, &m->_turn_on[3], &m->_turn_off[3]);
    // Each switch reports to its own handler. The listeners are added after the rows have been
    // given their starting value.
    m->_soundToggle->onValueChanged.AddListener([m](bool on) { m->SoundToggleChanged(on); });
    m->_musicToggle->onValueChanged.AddListener([m](bool on) { m->MusicToggleChanged(on); });
    m->_commentaryToggle->onValueChanged.AddListener([m](bool on) { m->CommentaryToggleChanged(on); });
    m->_fxToggle->onValueChanged.AddListener([m](bool on) { m->FXToggleChanged(on); });

    ui::Button* save = P::Button(screen, "SaveButton", {240, 784}, {600, 110}, P::Accent, [m] { m->SaveButton(); },
                                 &m->_save_changes_title);
    // The save button is hidden through a canvas group and not by deactivating its object. It
    // starts hidden because nothing has been changed yet.
    m->_saveButton = P::Group(save->gameObject());
    m->_saveButton->SetShown(false);

    engine::GameObject* language = P::Box(screen, "Language", {60, 920}, {960, 104});
    language->AddComponent<ui::Image>()->color = P::Card;
    m->_language_button_title = P::Label(language, "Title", "", 44, {36, 0}, {580, 104}, P::TextLight, false);
    // The title must stay on one line left of the button, which starts at 630, so a long
    // translation shrinks, down to size 26, instead of wrapping.
    m->_language_button_title->autoSize = true;
    m->_language_button_title->fontSizeMin = 26;
    m->_language_button_title->wordWrap = false;
    P::Button(language, "LanguageButton", {630, 12}, {310, 80}, P::Accent, [m] { m->LanguageButton(); },
              &m->_language_button_txt, 40);

    m->_backup_game_title = P::Label(screen, "BackupTitle", "", 36, {60, 1040}, {960, 60}, P::Accent, false);
    P::Button(screen, "EmailButton", {60, 1100}, {960, 104}, P::Muted, [m] { m->EmailSigninButton(); },
              &m->_email_connect_title);
    // Two half-width buttons share the line: 60 to 530 and 550 to 1020, a gap of 20, flush with
    // the full-width rows above. The website and donation buttons repeat these columns.
    P::Button(screen, "CreditsButton", {60, 1230}, {470, 104}, P::Muted, [m] { m->CreditsButtom(); },
              &m->_show_credits_title);
    P::Button(screen, "ResetButton", {550, 1230}, {470, 104}, P::Danger, [m] { m->ResetSaveButton(); },
              &m->_reset_game_title);
    m->_contact_title = P::Label(screen, "ContactTitle", "", 36, {60, 1360}, {470, 60}, P::Accent, false);
    m->_support_us_title = P::Label(screen, "SupportTitle", "", 36, {550, 1360}, {470, 60}, P::Accent, false);
    P::Button(screen, "WebsiteButton", {60, 1420}, {470, 104}, P::Muted, [m] { m->WebsiteButton(); },
              &m->_visit_site_title);
    P::Button(screen, "DonateButton", {550, 1420}, {470, 104}, P::Muted, [m] { m->DonateButton(); },
              &m->_donate_title);

    // The bar ends at 1920. Four tabs of 204 start 212 apart at 8, 220, 432 and 644; the back tab
    // starts at 856 and is 216 wide, so it ends at 1072 and leaves the same 8 at the right edge.
    engine::GameObject* tabs = P::Box(screen, "TabBar", {0, 1740}, {1080, 180});
    tabs->AddComponent<ui::Image>()->color = P::Card;
    P::Button(tabs, "HomeButton", {8, 20}, {204, 140}, P::Muted, [m] { m->HomeButton(); }, &m->_home_title, 36);
    P::Button(tabs, "LockerButton", {220, 20}, {204, 140}, P::Muted, [m] { m->LockerButton(); }, &m->_locker_title, 36);
    P::Button(tabs, "WorldButton", {432, 20}, {204, 140}, P::Muted, [m] { m->WorldButton(); }, &m->_world_title, 36);
    P::Button(tabs, "ShopButton", {644, 20}, {204, 140}, P::Muted, [m] { m->ShopButton(); }, &m->_shop_title, 36);
    P::Button(tabs, "BackButton", {856, 20}, {216, 140}, P::Accent, [m] { m->BackButton(); }, &m->_back_title, 36);
    // The main panel starts hidden too, so nothing of this screen shows until it is opened.
    screen->SetActive(false);

    // The credits, the dialog and the pop-up are siblings of the main panel and not its children,
    // so each can be shown or hidden without regard to the panel's own active flag.
    m->_creditsManager = BuildCredits(root, m);
    m->_resetConfirmManager = BuildResetConfirm(root);
    RateUsManager* rateUs = BuildRateUs(root);
    // The connection service may come from another builder, so the search for it waits until
    // everything is built. A pop-up that is already set there is kept, and without a service
    // nothing happens. The service receives the object, not the component.
    ctx.AfterBuild([rateUs](ScreenBuildContext& c) {
        if (auto* connection = c.Find<InternetConnectionManager>(); connection && !connection->rateUsManager)
            connection->rateUsManager = rateUs->gameObject();
    });

    auto* state = ctx.CreateState<SettingsMenuState>("SettingsMenuState");
    // The state needs its manager before it is initialised, as it hooks up the exits at that
    // point.
    state->settingsManager = m;
    return state;
}
