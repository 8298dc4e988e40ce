#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "data/Enums.h"
#include "engine/Resources.h"
#include "screens/Parts.h"
#include "shell/LanguageCtrl.h"
#include "shell/LanguageDataManager.h"
#include "shell/UILangText.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/RectMath.h"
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
            else if (label && label->text == text->key)
                problems.push_back("raw key shown: " + where);
        }
    }
    Select(before);
    return problems;
}

// The labels shown under the root that do not fit their box even at their smallest size.
void CollectOverflows(engine::GameObject* root, const std::string& lang, std::vector<std::string>& out) {
    for (ui::Text* text : root->GetComponentsInChildren<ui::Text>(false)) {
        if (text->text.empty() || !text->enabled()) continue;
        const engine::Vec2 box = ui::RectMath::Size(text->gameObject());
        const ui::Text::LocalLayout lay = text->Layout(box.x, text->autoSize ? text->fontSizeMin : 0.0f);
        bool fits = lay.height <= box.y + 1.0f;
        for (const auto& line : lay.lines) fits = fits && line.width <= box.x + 1.0f;
        if (!fits) out.push_back(lang + " \"" + text->text + "\" overflows " + PathOf(text->gameObject()));
    }
}

TEST(LanguageWalkTest, EveryScreenShowsEveryTextInEveryLanguageAndItFits) {
    ShellScreensGame game;
    game.Start(S::SETTINGS_STATE, true);
    engine::GameObject* screens = game->scene().Find("Screens");
    ASSERT_NE(screens, nullptr);
    ASSERT_GT(screens->GetComponentsInChildren<UILangText>(true).size(), 100u);
    for (const std::string& p : MissingTexts(screens)) ADD_FAILURE() << p;

    // Each screen's page and every panel it can open, one at a time, in every language.
    std::vector<std::string> overflows;
    for (int l = 0; l < EnumNames<Enums::Lang>::count; ++l) {
        const auto lang = static_cast<Enums::Lang>(l);
        Select(lang);
        for (const ScreenRow& row : GameScreens()) {
            engine::GameObject* root = screens->FindChild(row.root);
            ASSERT_NE(root, nullptr) << row.root;
            std::vector<engine::GameObject*> panels;
            for (engine::GameObject* child : root->children()) {
                panels.push_back(child);
                if (child->name() == "Panel")
                    for (engine::GameObject* inner : child->children()) panels.push_back(inner);
            }
            for (engine::GameObject* panel : panels) {
                if (panel->name() == "Panel" && row.state == S::SPLASH_SCREEN_STATE) continue;
                const bool was = panel->activeSelf();
                const bool parentWas = panel->parent()->activeSelf();
                panel->parent()->SetActive(true);
                panel->SetActive(true);
                ui::UpdateLayout(game->scene());
                CollectOverflows(panel, std::string(EnumName(lang)), overflows);
                panel->SetActive(was);
                panel->parent()->SetActive(parentWas);
            }
        }
    }
    Select(Enums::Lang::English);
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
    // The same text in a box it fits is fine.
    box->rect.sizeDelta = {900.0f, 120.0f};
    ui::UpdateLayout(game->scene());
    overflows.clear();
    CollectOverflows(box, "English", overflows);
    EXPECT_TRUE(overflows.empty()) << overflows.front();
}

}  // namespace
