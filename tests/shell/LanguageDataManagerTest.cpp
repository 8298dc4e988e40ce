/*
 * Covers the service that answers text lookups in the selected language, using a short English and
 * a short Russian document. Most tests start the service in a fresh scene with a given preference,
 * then look texts up by key or by position. When something is missing the service is expected to
 * show the key, an empty text or the English wording, and to log it, so tests also count log
 * lines. The other tests place the service beside a player record or beside a second copy of
 * itself.
 */
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "shell/language/LanguageDataManager.h"
#include "tests/shell/LanguageDataManagerFixture.h"

namespace {

using S = KStateManager::states;

class LanguageDataManagerTest : public LanguageDataManagerFixture {
protected:
    void SetUp() override {
        LanguageDataManagerFixture::SetUp();
        // The two documents have the same shape and differ in wording, so the text returned tells
        // which language was read. The order of the months matters, because some lookups go by
        // position.
        Write("Language/English.json", R"({
            "HOME_STATE": {"hello": "Hello [Wrestler]", "blank": "", "pages": ["one", "two"], "none": []},
            "Date": {"January": "January", "February": "February", "March": "March"},
            "Week": {"Sun": "Sun", "Mon": "Mon"},
            "TimeLimitGear": {"January": "Frostbite", "February": "Heartbreaker"}
        })");
        Write("Language/Russian.json", R"({
            "HOME_STATE": {"hello": "Привет, [Wrestler]", "blank": "", "pages": ["раз", "два"], "none": []},
            "Date": {"January": "январь", "February": "февраль", "March": "март"},
            "Week": {"Sun": "Вс", "Mon": "Пн"},
            "TimeLimitGear": {"January": "Обморожение", "February": "Сердцеед"}
        })");
    }

    // The preference has to be stored before the scene starts, since the service takes its
    // language from it then. Passing no value leaves the store as it is. Calling this again
    // replaces the scene, and with it the earlier service.
    LanguageDataManager* Start(std::optional<int> preference) {
        if (preference) prefs.SetInt("Language", *preference);
        engine::Scene& s = NewScene();
        auto* m = s.CreateObject("Lang")->AddComponent<LanguageDataManager>();
        s.Start();
        return m;
    }
};

TEST_F(LanguageDataManagerTest, TheLanguageComesFromThePreferenceWithEnglishForAbsentOrUnknownValues) {
    struct Case {
        std::optional<int> preference;
        Enums::Lang expected;
        const char* text;
    };
    // The value 6 selects Russian. Both 42 and -1 lie outside the known languages and fall back to
    // English, just like an absent value.
    const Case cases[] = {
        {std::nullopt, Enums::Lang::English, "Hello [Wrestler]"},
        {6, Enums::Lang::Russian, "Привет, [Wrestler]"},
        {42, Enums::Lang::English, "Hello [Wrestler]"},
        {-1, Enums::Lang::English, "Hello [Wrestler]"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored, so that a case without a preference really has
        // none.
        prefs.DeleteAll();
        auto* m = Start(c.preference);
        EXPECT_EQ(m->_language, c.expected);
        EXPECT_EQ(m->LangNormalHomeText("hello"), c.text);
        EXPECT_FALSE(m->isLangFromSetting);
    }
}

TEST_F(LanguageDataManagerTest, EachDocumentIsReadOnceAndLookupsComeFromThatRead) {
    auto* m = Start(6);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(m->LangNormalHomeText("hello"), "Привет, [Wrestler]");
    // Fifty lookups cost a single read. Starting in Russian did not read the English document
    // either, or the count would be two.
    EXPECT_EQ(m->DocumentsRead(), 1);
    m->SetLanguage(Enums::Lang::English);
    EXPECT_EQ(m->LangNormalHomeText("hello"), "Hello [Wrestler]");
    m->SetLanguage(Enums::Lang::Russian);
    EXPECT_EQ(m->GetMonthText("March"), "март");
    // Russian and English make two reads; going back to Russian uses the document already held.
    EXPECT_EQ(m->DocumentsRead(), 2);
}

TEST_F(LanguageDataManagerTest, AMissingKeyShowsTheKeyAndIsLoggedOncePerKey) {
    auto* m = Start(std::nullopt);
    // Opened after the service has started, so only messages from the lookups are counted.
    engine::LogCapture log;
    EXPECT_EQ(m->LangNormalHomeText("nope"), "nope");
    EXPECT_EQ(m->LangNormalHomeText("nope"), "nope");
    EXPECT_EQ(m->LangShopText("nope"), "nope");  // a section the document lacks
    EXPECT_EQ(m->LangNormalHomeText("pages"), "pages");  // a list is not a text
    EXPECT_EQ(log.Count("HOME_STATE/nope"), 1);
    EXPECT_EQ(log.Count("SHOP_STATE/nope"), 1);
    EXPECT_EQ(log.Count("HOME_STATE/pages"), 1);
    // Four failed lookups give three lines: the repeated HOME_STATE/nope is logged once, while the
    // same key under SHOP_STATE counts separately.
    EXPECT_EQ(log.Count("Json Format Err!"), 3);
    // An empty text is what the document says, and is pointed out once.
    EXPECT_EQ(m->GetLangDataStrFromResouce(S::HOME_STATE, "blank"), "");
    EXPECT_EQ(m->GetLangDataStrFromResouce(S::HOME_STATE, "blank"), "");
    EXPECT_EQ(log.Count("HOME_STATE/blank"), 1);
}

TEST_F(LanguageDataManagerTest, AMissingOrBrokenDocumentFallsBackToEnglishWithOneLogLine) {
    Write("Language/Deutsch.json", R"({"HOME_STATE": {"hello": "Hallo" )");  // cut off
    // The value 1 selects Deutsch. The log is captured only after this start, so the line expected
    // below must come from the first lookup, which is when the document is read.
    auto* m = Start(1);
    engine::LogCapture log;
    EXPECT_EQ(m->LangNormalHomeText("hello"), "Hello [Wrestler]");
    EXPECT_EQ(m->LangNormalHomeText("hello"), "Hello [Wrestler]");
    // Reports the language actually being read, which differs from the selected one while its
    // document is unusable.
    EXPECT_EQ(m->EffectiveLanguage(Enums::Lang::Deutsch), Enums::Lang::English);
    m->SetLanguage(Enums::Lang::Italino);  // no document at all
    EXPECT_EQ(m->GetMonthText(1), "February");
    // One line for each unusable document, however many lookups follow: the two hello lookups in
    // Deutsch add one, not two.
    EXPECT_EQ(log.Count("Language folder Path err!"), 2);
    EXPECT_EQ(log.Count("Language folder Path err! Language/Deutsch"), 1);
    EXPECT_EQ(log.Count("Language folder Path err! Language/Italino"), 1);
    // A value that names no language reads English.
    m->SetLanguage(static_cast<Enums::Lang>(42));
    EXPECT_EQ(m->LangNormalHomeText("hello"), "Hello [Wrestler]");
    EXPECT_EQ(m->EffectiveLanguage(static_cast<Enums::Lang>(42)), Enums::Lang::English);
}

TEST_F(LanguageDataManagerTest, WithoutAnyDocumentEveryLookupShowsItsKeyAndNothingFails) {
    std::filesystem::remove_all(root / "Language");
    // Drops what the resource system may still hold, so that the deleted files cannot be answered
    // from memory.
    engine::Resources::ClearCaches();
    auto* m = Start(6);
    engine::LogCapture log;
    // With no English document to fall back on, each kind of lookup has its own last resort: a key
    // gives the key itself, a position gives an empty text, and a node gives no value.
    EXPECT_EQ(m->Lang_LangText("Lang_Title"), "Lang_Title");
    EXPECT_EQ(m->Get3WeekStr(0), "");
    EXPECT_FALSE(m->GetLangDataJdataFromResouce(S::HOME_STATE, "pages").has_value());
    EXPECT_TRUE(log.Contains("Language folder Path err!"));
}

TEST_F(LanguageDataManagerTest, EntriesByPositionFollowDocumentOrder) {
    auto* m = Start(6);
    // Positions count from zero in the order of the file, not in alphabetical order, which would
    // put февраль first.
    EXPECT_EQ(m->GetMonthText(0), "январь");
    EXPECT_EQ(m->GetMonthText(2), "март");
    EXPECT_EQ(m->Get3WeekStr(1), "Пн");
    engine::LogCapture log;
    // Three months have positions 0 to 2, so 3 is just past the end. It and -1 must give an empty
    // text and a log line, not an invalid access.
    EXPECT_EQ(m->GetMonthText(3), "");
    EXPECT_EQ(m->GetMonthText(-1), "");
    EXPECT_EQ(log.Count("Json Format Err!"), 2);
}

TEST_F(LanguageDataManagerTest, NodesAreAnsweredOnlyWhenTheyHoldSomething) {
    auto* m = Start(std::nullopt);
    auto pages = m->GetLangDataJdataFromResouce(S::HOME_STATE, "pages");
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(pages->size(), 2u);
    EXPECT_EQ((*pages)[1], "two");
    engine::LogCapture log;
    // An empty list is treated as no node at all, so a caller that gets a value can rely on it
    // having at least one entry.
    EXPECT_FALSE(m->GetLangDataJdataFromResouce(S::HOME_STATE, "none").has_value());
    // A plain text is not a node either, even though the key exists.
    EXPECT_FALSE(m->GetLangDataJdataFromResouce(S::HOME_STATE, "hello").has_value());
    EXPECT_EQ(log.Count("Json Format Err!"), 2);
}

TEST_F(LanguageDataManagerTest, MonthlyGearByPositionFollowsThePlayersLanguageNotTheSelectedOne) {
    engine::Scene& s = NewScene();
    auto* players = s.CreateObject("Player")->AddComponent<PlayerDataManager>();
    players->playerData = std::make_shared<PlayerData>();
    // Differs from the selected language on purpose; otherwise the test could not tell which of
    // the two a lookup follows.
    players->playerData->playerLanguage = Enums::Lang::Russian;  // as loaded from a save
    auto* m = s.CreateObject("Lang")->AddComponent<LanguageDataManager>();  // preference absent: English
    s.Start();
    EXPECT_EQ(m->_language, Enums::Lang::English);
    // By position the player's record decides, so entry 1 is the Russian one. The same gear looked
    // up by its month name, and the month text itself, stay with the selected English.
    EXPECT_EQ(m->GetTimeLimitGearStr(1), "Сердцеед");
    EXPECT_EQ(m->GetTimeLimitGearStr("February"), "Heartbreaker");
    EXPECT_EQ(m->GetMonthText(1), "February");
}

TEST_F(LanguageDataManagerTest, ASecondServiceWarnsAndRemovesItself) {
    engine::Scene& s = NewScene();
    auto* first = s.CreateObject("A")->AddComponent<LanguageDataManager>();
    s.CreateObject("B")->AddComponent<LanguageDataManager>();
    // Opened before the start, because the second service gives its warning while starting.
    engine::LogCapture log;
    s.Start();
    // The second service removes its object with a delay, so a frame must pass before the object
    // can no longer be found.
    s.Frame(0.016f);
    EXPECT_EQ(LanguageDataManager::instance, first);
    EXPECT_EQ(log.Count("LanguageDataManager!"), 1);
    EXPECT_EQ(s.Find("B"), nullptr);
    scene.reset();
    // The shared pointer to the service must be cleared with its scene, or later code would reach
    // a destroyed object through it.
    EXPECT_EQ(LanguageDataManager::instance, nullptr);
}

}  // namespace
