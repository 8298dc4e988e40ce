#include <gtest/gtest.h>

#include <string>

#include "app/HarnessGame.h"
#include "engine/Log.h"
#include "platform/headless/GameHarness.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"

namespace {

// Every text the built screens look up is there in every language: the game starts in each
// language and every localised screen re-reads its texts without a single miss.
TEST(LanguageDataManagerPlayTest, EveryScreenFindsItsTextsInEveryLanguage) {
    for (int i = 0; i < 7; ++i) {
        const auto lang = static_cast<Enums::Lang>(i);
        SCOPED_TRACE(EnumToString(lang));
        engine::LogCapture log;
        platform::GameHarness game(HarnessGameBuilder());
        game.preferences().SetInt("Language", i);
        game.Frame();
        ASSERT_NE(LanguageDataManager::instance, nullptr);
        EXPECT_EQ(LanguageDataManager::instance->_language, lang);
        LanguageCtrl::RaiseLangSelect();
        game.Frame();
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find("Json Format Err!"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("Language folder Path err!"), std::string::npos) << line.text;
        }
        game.Quit();
    }
}

}  // namespace
