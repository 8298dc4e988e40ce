#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "data/Enums.h"
#include "engine/Resources.h"
#include "screens/Parts.h"
#include "screens/Style.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/login/LoginManager.h"
#include "shell/login/LoginOnlineOptionManager.h"
#include "shell/settings/SettingsManager.h"
#include "shell/language/UILangText.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/RectMath.h"
#include "ui/TextMetrics.h"
#include "ui/UISystem.h"

using S = KStateManager::states;

namespace {

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (const engine::GameObject* p = go->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void Select(Enums::Lang lang) {
    LanguageDataManager::instance->SetLanguage(lang);
    LanguageCtrl::RaiseLangSelect();
}

// Every text bound below the root, in every language: a key a language's document lacks (or
// holds empty), and a label that shows its raw key.
std::vector<std::string> MissingTexts(engine::GameObject* root) {
    std::vector<std::string> problems;
    const Enums::Lang before = LanguageDataManager::instance->language();
    for (int l = 0; l < EnumNames<Enums::Lang>::count; ++l) {
        const auto lang = static_cast<Enums::Lang>(l);
        Select(lang);
        for (UILangText* text : root->GetComponentsInChildren<UILangText>(true)) {
            const std::string where = std::string(EnumName(lang)) + " " + text->section + "/" + text->key + " at " +
                                      PathOf(text->gameObject());
            std::optional<std::string> doc = LanguageDataManager::DocumentText(lang, text->section, text->key);
            ui::Text* label = text->label ? text->label : text->gameObject()->GetComponent<ui::Text>();
            if (!doc || doc->empty())
                problems.push_back("missing: " + where);
            else if (label && label->text == text->key && *doc != text->key)
                problems.push_back("raw key shown: " + where);
        }
    }
    Select(before);
    return problems;
}

// The labels shown under the root that do not fit their box even at their smallest size.
// Answers how many labels it looked at.
int CollectOverflows(engine::GameObject* root, const std::string& lang, std::vector<std::string>& out) {
    int seen = 0;
    for (ui::Text* text : root->GetComponentsInChildren<ui::Text>(false)) {
        if (text->text.empty() || !text->enabled()) continue;
        ++seen;
        const engine::Vec2 box = ui::RectMath::Size(text->gameObject());
        // A label may shrink, but never below the readable minimum (a smaller text is drawn at
        // its own size).
        const float smallest = text->autoSize ? text->fontSizeMin : text->fontSize;
        if (smallest + 0.01f < std::min(text->fontSize, screens::style::type::Readable)) {
            out.push_back(lang + " \"" + text->text + "\" may shrink below the readable size at " +
                          PathOf(text->gameObject()) + " (" + std::to_string(static_cast<int>(smallest)) + ")");
            continue;
        }
        // A word too wide for the box even at the smallest size would be broken between its
        // letters: fine for an e-mail address, never for a word.
        std::istringstream words(text->PlainText());
        bool broken = false;
        for (std::string word; words >> word && !broken && text->wordWrap;) {
            if (word.find('@') != std::string::npos) continue;
            broken = ui::GetTextMeasurer().Width(word, text->font, smallest, text->bold) > box.x + 1.0f;
            if (broken)
                out.push_back(lang + " \"" + word + "\" is broken between its letters at " + PathOf(text->gameObject()) +
                              " (" + std::to_string(static_cast<int>(box.x)) + " wide)");
        }
        if (broken) continue;
        const ui::Text::LocalLayout lay = text->Layout(box.x, text->autoSize ? text->fontSizeMin : 0.0f);
        bool fits = lay.height <= box.y + 1.0f;
        for (const auto& line : lay.lines) fits = fits && line.width <= box.x + 1.0f;
        if (!fits)
            out.push_back(lang + " \"" + text->text + "\" overflows " + PathOf(text->gameObject()) + " (" +
                          std::to_string(static_cast<int>(box.x)) + " x " + std::to_string(static_cast<int>(box.y)) +
                          ")");
    }
    return seen;
}

TEST(LanguageWalkTest, EveryScreenShowsEveryTextInEveryLanguageAndItFits) {
    ShellScreensGame game;
    game.Start(S::SETTINGS_STATE, true);
    engine::GameObject* screens = game->scene().Find("Screens");
    ASSERT_NE(screens, nullptr);
    ASSERT_GT(screens->GetComponentsInChildren<UILangText>(true).size(), 100u);
    for (const std::string& p : MissingTexts(screens)) ADD_FAILURE() << p;

    // Every screen as a player enters it, and the settings' own panels, in every language.
    std::vector<std::string> overflows;
    int seen = 0;
    auto check = [&](const ScreenRow& row, const std::string& lang) {
        ui::UpdateLayout(game->scene());
        seen += CollectOverflows(screens->FindChild(row.root), lang, overflows);
    };
    auto* settings = screens->FindChild("Settings")->GetComponent<SettingsManager>();
    for (int l = 0; l < EnumNames<Enums::Lang>::count; ++l) {
        const auto lang = static_cast<Enums::Lang>(l);
        const std::string name(EnumName(lang));
        Select(lang);
        for (const ScreenRow& row : GameScreens()) {
            if (row.state == S::SPLASH_SCREEN_STATE) {
                // Entering it starts the game up again; its page is all there is to see.
                engine::GameObject* page = screens->FindChild(row.root)->FindChild("Panel");
                const bool was = page->activeSelf();
                page->SetActive(true);
                check(row, name);
                page->SetActive(was);
                continue;
            }
            KStateManager::instance->SwitchState(row.state);
            check(row, name);
            if (row.state == S::SETTINGS_STATE) {
                settings->CreditsButtom();
                check(row, name);
                settings->BackButton();
                settings->ResetSaveButton();
                check(row, name);
                settings->BackButton();
                settings->OpenLink(settings->websiteUrl);  // no browser in a test: the notice
                check(row, name);
                settings->BackButton();
            }
            if (row.state == S::LOGIN_STATE && LoginManager::instance) {
                // The forms, with a long address typed, and the sign-out question.
                LoginManager* login = LoginManager::instance;
                for (void (LoginManager::*open)() :
                     {&LoginManager::GoToCreateAccount, &LoginManager::GoToLogin, &LoginManager::GoToResetPassword}) {
                    (login->*open)();
                    check(row, name);
                }
                login->GoToOnlineOptions();
                login->_onlineOptionManager->LogoutButton();
                check(row, name);
                login->_onlineOptionManager->LogoutCancelled();
            }
        }
    }
    Select(Enums::Lang::English);
    // The walk saw the screens' labels (the settings alone show some forty in each language).
    EXPECT_GT(seen, 7 * 40);
    for (const std::string& o : overflows) ADD_FAILURE() << o;
}

TEST(LanguageWalkTest, AScreenWithAKeyALanguageLacksIsCaught) {
    ShellScreensGame game;
    game.Start(S::SETTINGS_STATE, true);
    engine::GameObject* fixture = game->scene().CreateObject("Fixture", game->scene().Find("Screens"));
    // One text every document has and one that none has.
    screens::Label(fixture, "Known", {"SETTINGS_STATE", "setting_title"});
    screens::Label(fixture, "Nowhere", {"SETTINGS_STATE", "no_such_text_anywhere"});
    std::vector<std::string> problems = MissingTexts(fixture);
    // The missing key is reported for each of the seven languages, and the label showing the
    // key is never taken for a translation.
    ASSERT_EQ(problems.size(), 7u);
    for (const std::string& p : problems) EXPECT_NE(p.find("no_such_text_anywhere at Screens/Fixture/Nowhere"), std::string::npos) << p;

    // A label too small for its text even at its smallest size is caught by the fit check.
    engine::GameObject* box = game->scene().CreateObject("Box", fixture);
    box->rect.sizeDelta = {120.0f, 40.0f};
    ui::Text* cramped = screens::Literal(box, "Cramped", "A caption far too long for its little box");
    screens::FillParent(cramped->gameObject());
    ui::UpdateLayout(game->scene());
    std::vector<std::string> overflows;
    CollectOverflows(box, "English", overflows);
    ASSERT_EQ(overflows.size(), 1u);
    EXPECT_NE(overflows[0].find("Screens/Fixture/Box/Cramped"), std::string::npos) << overflows[0];
    // A label allowed to shrink below the readable size is caught even where it would fit.
    engine::GameObject* roomy = game->scene().CreateObject("Roomy", fixture);
    roomy->rect.sizeDelta = {900.0f, 120.0f};
    ui::Text* tiny = screens::Literal(roomy, "Tiny", "Fits, but only when shrunk to a speck");
    screens::FillParent(tiny->gameObject());
    tiny->fontSizeMin = 12.0f;
    ui::UpdateLayout(game->scene());
    overflows.clear();
    CollectOverflows(roomy, "English", overflows);
    ASSERT_EQ(overflows.size(), 1u);
    EXPECT_NE(overflows[0].find("below the readable size at Screens/Fixture/Roomy/Tiny"), std::string::npos)
        << overflows[0];
    // A word too long for its box at the smallest size is caught, an e-mail address is not.
    engine::GameObject* narrow = game->scene().CreateObject("Narrow", fixture);
    narrow->rect.sizeDelta = {200.0f, 300.0f};
    ui::Text* word = screens::Literal(narrow, "Word", "Weltmeisterschaftsgürtel");
    screens::FillParent(word->gameObject());
    ui::UpdateLayout(game->scene());
    overflows.clear();
    CollectOverflows(narrow, "Deutsch", overflows);
    ASSERT_EQ(overflows.size(), 1u);
    EXPECT_NE(overflows[0].find("broken between its letters at Screens/Fixture/Narrow/Word"), std::string::npos)
        << overflows[0];
    word->SetText("champion.of.the.north@ring.test");
    overflows.clear();
    CollectOverflows(narrow, "English", overflows);
    EXPECT_TRUE(overflows.empty()) << overflows.front();
    // The same text in a box it fits is fine.
    box->rect.sizeDelta = {900.0f, 120.0f};
    ui::UpdateLayout(game->scene());
    overflows.clear();
    CollectOverflows(box, "English", overflows);
    EXPECT_TRUE(overflows.empty()) << overflows.front();
}

}  // namespace
