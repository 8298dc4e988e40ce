/*
 * Builds the language screen in a scene and checks what a language choice changes and where
 * confirming leads. Build sets up the player record, one label on a Home screen and the language
 * screen, replaces the save step with a stub, then enters the screen by calling KOnEnable. The
 * tests act through LanuguageSelect handlers or the buttons themselves, and read the result from
 * the "Language" preference, the player record, LanguageDataManager and the visible labels. Build
 * must run before a test touches manager, select or player, which are null until then.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameScene.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "shell/widgets/ExitTxtCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/language/LanguageScreen.h"
#include "shell/language/LanuguageManager.h"
#include "shell/language/LanuguageSelect.h"
#include "screens/ScreenBuildContext.h"
#include "shell/language/UILangText.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

using S = KStateManager::states;

// The language screen over the shipped documents, with the player record and one label of
// another screen.
class LanuguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::ResetRoots();
        engine::Preferences::SetCurrent(&prefs);
        engine::Log::SetPrinting(false);
    }
    void TearDown() override {
        // The scene goes first, so whatever runs while its objects are destroyed still finds the
        // preference store set.
        scene.reset();
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }

    // Called by the tests rather than from SetUp, so a test can seed prefs first. recordLanguage
    // is the language stored in the player record, which may differ from the saved preference.
    void Build(Enums::Lang recordLanguage = Enums::Lang::English) {
        scene = std::make_unique<engine::Scene>();
        engine::GameObject* services = scene->CreateObject("Services");
        auto* players = scene->CreateObject("PlayerDataManager", services)->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->playerData->playerLanguage = recordLanguage;
        player = players->playerData;
        engine::GameObject* screens = scene->CreateObject("Screens");
        engine::GameObject* states = scene->CreateObject("States");
        ScreenBuildContext ctx(*scene, screens, states);
        ctx.SetRow(&GameScreen(S::LANGUAGE_STATE));
        engine::GameObject* home = ctx.CreateScreenRoot("Home");
        homeLabel = scene->CreateObject("Exit", home)->AddComponent<ui::Text>();
        home->Find("Exit")->AddComponent<ExitTxtCtrl>();
        state = BuildLanguageScreen(ctx);
        // The links run once both screens are in place, and before the components are looked up by
        // path.
        ctx.RunLinks();
        manager = scene->Find("Screens/Language")->GetComponent<LanuguageManager>();
        select = scene->Find("Screens/Language/Panel")->GetComponent<LanuguageSelect>();
        manager->goToCharacterCreation.AddListener([this] { ++toCharacterCreation; });
        manager->goToSetting.AddListener([this] { ++toSettings; });
        // Answers at once and reports failure, so any test that reaches the save also shows that
        // the screen moves on without a successful one.
        manager->saveData = [this](LanuguageManager::SaveCallbackFn done) {
            ++saves;
            done(false, "ignored");
        };
        // One frame passes before the screen is entered, so its components have started by the
        // time KOnEnable uses them. The frame after it lets the applied language settle before a
        // test reads the labels.
        scene->Frame(0.016f);
        manager->KOnEnable();
        scene->Frame(0.016f);
    }

    // langs is indexed by the enum's value, so its order has to match Enums::Lang: Russian, value
    // 6, is the seventh button.
    engine::GameObject* Button(Enums::Lang lang) { return manager->langs[static_cast<std::size_t>(lang)]; }

    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Scene> scene;
    std::shared_ptr<PlayerData> player;
    LanuguageManager* manager = nullptr;
    LanuguageSelect* select = nullptr;
    LanuguageMenuState* state = nullptr;
    ui::Text* homeLabel = nullptr;
    int toCharacterCreation = 0, toSettings = 0, saves = 0;
};

TEST_F(LanuguageManagerTest, PickingALanguageAppliesItEverywhereAtOnceBeforeConfirming) {
    Build();
    EXPECT_EQ(manager->_Lang_Title->text, "Choose your language");
    EXPECT_EQ(homeLabel->text, "Exit tutorial");

    select->onClick_Russian();
    EXPECT_EQ(manager->_Lang_Title->text, "Выберите язык");
    EXPECT_EQ(manager->_confirm_Btn->text, "Подтвердить");
    EXPECT_EQ(homeLabel->text, "Выйти из обучения");  // another screen's label
    // The fallback of -1 matches no language, so a preference that was never written fails here
    // instead of passing as English, which is 0.
    EXPECT_EQ(prefs.GetInt("Language", -1), 6);
    EXPECT_EQ(player->playerLanguage, Enums::Lang::Russian);
    EXPECT_EQ(LanguageDataManager::instance->_language, Enums::Lang::Russian);
    EXPECT_EQ(manager->language, Enums::Lang::Russian);
    // Neither exit has fired: picking a language applies it but leaves the player on the screen
    // until confirming.
    EXPECT_EQ(toCharacterCreation + toSettings, 0);

    // Only the chosen button is lit and checked (the check mark is the third child).
    for (int i = 0; i < 7; ++i) {
        auto lang = static_cast<Enums::Lang>(i);
        const bool chosen = lang == Enums::Lang::Russian;
        EXPECT_FLOAT_EQ(Button(lang)->Find("Highlight")->GetComponent<ui::Image>()->color.a, chosen ? 1.0f : 0.0f) << i;
        EXPECT_EQ(Button(lang)->GetChild(2)->activeSelf(), chosen) << i;
    }
}

TEST_F(LanuguageManagerTest, EveryButtonPicksItsOwnLanguage) {
    Build();
    // The rows follow the order of Enums::Lang, because the loop uses the row number both to find
    // the button and as the value expected in the preference: the Deutsch row is 1, the Espanol
    // row is 4.
    const std::pair<void (LanuguageSelect::*)(), const char*> buttons[] = {
        {&LanuguageSelect::onClick_English, "Choose your language"},
        {&LanuguageSelect::onClick_Deutsch, "Wähle deine Sprache"},
        {&LanuguageSelect::onClick_Francais, "Choisis ta langue"},
        {&LanuguageSelect::onClick_Portugues, "Escolha seu idioma"},
        {&LanuguageSelect::onClick_Espanol, "Elige tu idioma"},
        {&LanuguageSelect::onClick_Italino, "Scegli la tua lingua"},
        {&LanuguageSelect::onClick_Russian, "Выберите язык"},
    };
    int expected = 0;
    for (const auto& [onClick, title] : buttons) {
        // Through the button, as a tap would.
        Button(static_cast<Enums::Lang>(expected))->GetComponent<ui::Button>()->Press();
        EXPECT_EQ(prefs.GetInt("Language", -1), expected);
        EXPECT_EQ(manager->_Lang_Title->text, title);
        (select->*onClick)();
        // The handler was just called directly for the language the button had already picked, so
        // this also covers picking the current language twice: the value stays as it was.
        EXPECT_EQ(prefs.GetInt("Language", -1), expected);
        ++expected;
    }
}

TEST_F(LanuguageManagerTest, EnteringTheScreenAppliesThePlayersLanguageOverThePreference) {
    // The two sources disagree on purpose: the preference says 0 (English) and the record says
    // Deutsch. After entering, the preference reads 1, so the record wins and is written back over
    // the preference.
    prefs.SetInt("Language", 0);
    Build(Enums::Lang::Deutsch);
    EXPECT_EQ(LanguageDataManager::instance->_language, Enums::Lang::Deutsch);
    EXPECT_EQ(manager->_Lang_Title->text, "Wähle deine Sprache");
    EXPECT_EQ(prefs.GetInt("Language", -1), 1);
    EXPECT_TRUE(Button(Enums::Lang::Deutsch)->GetChild(2)->activeSelf());
}

TEST_F(LanuguageManagerTest, ConfirmingLeadsOnByWhereTheScreenWasOpenedFrom) {
    Build();
    manager->OnClickConfirm();  // a new game: no save, on to the wrestler
    EXPECT_EQ(toCharacterCreation, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(manager->screen->activeSelf());

    // This flag selects the exit. With it set, confirming saves once and goes to the settings;
    // without it, as above, it goes to character creation and saves nothing. The counters are not
    // reset in between, so toCharacterCreation staying at 1 proves the first exit was not taken
    // again.
    LanguageDataManager::instance->isLangFromSetting = true;
    manager->KOnEnable();
    select->onClick_Espanol();
    scene->Find("Screens/Language/Panel/Confirm")->GetComponent<ui::Button>()->Press();
    EXPECT_EQ(saves, 1);  // a failed save is ignored
    EXPECT_EQ(toSettings, 1);
    EXPECT_EQ(toCharacterCreation, 1);
    EXPECT_EQ(prefs.GetInt("Language", -1), 4);
}

}  // namespace
