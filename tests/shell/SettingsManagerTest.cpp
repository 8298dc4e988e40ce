/*
 * Looks up the texts a table lists by section and key, once for each language the enum counts. One
 * LanguageDataManager, started in an otherwise empty scene, answers the lookups as nested loops
 * walk language, section and key. The resource roots are reset and an in-memory preference store
 * is installed before that scene exists, and the store is taken out again once the scene is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "shell/language/LanguageDataManager.h"

namespace {

// The section and the key are passed to TextIn together, so a key is checked only under the
// section it is listed with here.
struct SectionKeys {
    const char* section;
    std::vector<const char*> keys;
};

// Every text the settings screen, its pop-ups and the login screen it leads to show.
const std::vector<SectionKeys> kShownTexts = {
    {"SETTINGS_STATE",
     {"setting_title", "allsound_title", "music_title", "commentary_title", "fx_title", "contact_title",
      "support_us_title", "back_up_title", "email_connect_title", "show_credits_title", "reset_game_title",
      "save_changes_title", "visit_site_site", "donate_title", "turn_on", "turn_off", "home_title", "locker_title",
      "world_title", "shop_title", "back_title", "credit_title", "created_by_title", "produced_by_title",
      "lead_developer", "artwork", "3d_modeler", "quality_assurance_led_title", "videography_title", "writers_title",
      "photography_title", "special_thanks_title", "back_btn", "reset_your_game_title", "reset_game_description",
      "yes_btn", "no_btn"}},
    {"LANGUAGE_STATE", {"Lang_Title"}},
    {"RateUs", {"enjoy", "rateusnow", "rateus_btn", "maybelater"}},
    {"LOGIN_STATE",
     {"mail_title", "create_account", "reset_title", "login", "logout", "back", "play_as", "guest", "create",
      "email_title", "pass_title", "reset", "failed_connect_title", "failed_connect_description",
      "require_connect_title", "require_connect_description", "ok_btn", "enter_email", "enter_pass"}},
};

TEST(SettingsManagerTest, EveryTextOfTheSettingsAndLoginScreensExistsInAllSevenLanguages) {
    engine::Resources::ResetRoots();
    engine::MemoryPreferenceStore prefs;
    engine::Preferences::SetCurrent(&prefs);
    {
        // The inner block ends the scene's life while the preference store is still installed; the
        // store itself is declared outside and outlives both.
        engine::Scene scene;
        auto* texts = scene.CreateObject("Texts")->AddComponent<LanguageDataManager>();
        scene.Start();
        for (int l = 0; l < EnumNames<Enums::Lang>::count; ++l) {
            auto lang = static_cast<Enums::Lang>(l);
            // Another language in the answer would mean that its document stands in for this one,
            // and its texts could then satisfy the key checks below.
            EXPECT_EQ(texts->EffectiveLanguage(lang), lang) << EnumName(lang) << " has no document of its own";
            for (const SectionKeys& s : kShownTexts) {
                for (const char* key : s.keys) {
                    std::string text = texts->TextIn(lang, s.section, key);
                    // A text equal to its key counts as missing, just like an empty one. The
                    // comparison is exact: for the key "login", "login" fails while "Login"
                    // passes.
                    EXPECT_FALSE(text.empty() || text == key) << EnumName(lang) << " " << s.section << "/" << key;
                }
            }
        }
        // The translations are translations: the German title is not the English one.
        EXPECT_NE(texts->TextIn(Enums::Lang::Deutsch, "SETTINGS_STATE", "reset_game_description"),
                  texts->TextIn(Enums::Lang::English, "SETTINGS_STATE", "reset_game_description"));
    }
    engine::Preferences::SetCurrent(nullptr);
}

}  // namespace
