/*
 * Checks how dialogue lines are read, picked and filled in, using small JSON banks in a temporary
 * asset folder instead of the game's own texts. The class's set-up writes the banks, and the tests
 * then ask DialogueBanks for a whole bank, a node inside one, or a finished line. A finished line
 * runs through all the steps: load by language and node, pick with the given random source, then
 * replace the name tags. Failures are expected to end in an empty line and a log entry, so several
 * tests read the captured log as well. The last test needs a live scene, because the player's
 * language comes from services in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "shell/language/DialogueBanks.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/RichText.h"
#include "tests/shell/LanguageDataManagerFixture.h"

namespace {

class DialogueBanksTest : public LanguageDataManagerFixture {
protected:
    // The base set-up must run first: it creates the folder that Write puts files in and points
    // the resource roots at it.
    void SetUp() override {
        LanguageDataManagerFixture::SetUp();
        Write("JSON Files/English/feedback.json",
              R"({"options": ["[Wrestler] was great in [Promotion].", "[Promoter] liked it.", "Solid work."]})");
        Write("JSON Files/English/promo options.json",
              R"({"Disposition": {"Face": {"options": ["Face line"]}, "Heel": {"options": []}}})");
        Write("JSON Files/Russian/feedback.json", R"({"options": ["[Wrestler] был хорош."]})");
        // Mixes a text with a number and a null, so loading it should keep one line and log two.
        Write("JSON Files/English/odd.json", R"({"options": ["kept", 7, null]})");
    }
};

TEST_F(DialogueBanksTest, BanksAreReadByLanguageWholeOrByNode) {
    // The path carries no file extension, although the files written above end in .json.
    EXPECT_EQ(DialogueBanks::BankPath(Enums::Lang::Italino, "feedback"), "JSON Files/Italino/feedback");
    auto en = DialogueBanks::Load(Enums::Lang::English, "feedback");
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->options.size(), 3u);
    auto ru = DialogueBanks::Load(Enums::Lang::Russian, "feedback");
    ASSERT_TRUE(ru.has_value());
    EXPECT_EQ(ru->options, std::vector<std::string>{"[Wrestler] был хорош."});
    // The node is a slash-separated path into the document: Disposition, then Face, whose own
    // options list is read.
    auto face = DialogueBanks::LoadNode(Enums::Lang::English, "promo options", "Disposition/Face");
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->options, std::vector<std::string>{"Face line"});
    // Lines that are not texts are left out, the rest kept.
    engine::LogCapture log;
    EXPECT_EQ(DialogueBanks::Load(Enums::Lang::English, "odd")->options, std::vector<std::string>{"kept"});
    EXPECT_EQ(log.Count("is not a text"), 2);
}

TEST_F(DialogueBanksTest, MissingBanksNodesAndEmptyListsGiveAnEmptyLineAndALogLine) {
    struct Case {
        Enums::Lang lang;
        const char* bank;
        const char* node;
        const char* logged;
    };
    // The cases fail at successive stages: no file, a file without the node, a node without an
    // options list, and a list with nothing in it. An empty node means the top of the document,
    // which for the promo bank holds Disposition but no options.
    const Case cases[] = {
        {Enums::Lang::Deutsch, "feedback", "", "JSON Files/Deutsch/feedback is missing"},
        {Enums::Lang::English, "promo options", "Disposition/Tweener", "has no node Disposition/Tweener"},
        {Enums::Lang::English, "promo options", "", "holds no \"options\" list"},
        {Enums::Lang::English, "promo options", "Disposition/Heel", "No line to pick"},
    };
    engine::Random random(7);
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message logged by an earlier case cannot satisfy a
        // later one.
        engine::LogCapture log;
        EXPECT_EQ(DialogueBanks::RandomLine(c.lang, c.bank, {}, c.node, random), "") << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    engine::LogCapture log;
    // Asking for three lines from an empty list must give an empty result, not a failure.
    EXPECT_TRUE(DialogueBanks::PickLines({}, 3, random).empty());
    EXPECT_TRUE(log.Contains("No lines to pick"));
}

TEST_F(DialogueBanksTest, PicksComeFromTheGamesRandomSourceAndAreDistinct) {
    PromoOptionsJSONData lines{{"a", "b", "c", "d", "e"}};
    // Two sources with the same seed must stay in step, which holds only if picking draws from the
    // source passed in and from nothing else.
    engine::Random first(99), second(99);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string a = DialogueBanks::PickLine(lines, first);
        EXPECT_EQ(a, DialogueBanks::PickLine(lines, second));  // the seed decides
        seen.insert(a);
    }
    // With five lines and 200 draws, a line that never appears would mean part of the list cannot
    // be reached, for example through an index range that is one too short.
    EXPECT_EQ(seen.size(), 5u);

    // Asking for more than there is gives all of it: k = 9 yields min(9, 5) = 5 lines, while k = 0
    // yields none.
    for (int k : {0, 1, 3, 5, 9}) {
        auto picked = DialogueBanks::PickLines(lines, k, first);
        EXPECT_EQ(picked.size(), static_cast<std::size_t>(std::min(k, 5))) << k;
        // A set drops duplicates, so equal sizes mean no line was picked twice. This works because
        // the five source lines differ from each other.
        EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), picked.size()) << k;
    }
}

TEST_F(DialogueBanksTest, NameTagsAreReplacedSafely) {
    DialogueNames names{"Harbor City Wrestling", "Mara Quill", "Dax", false};
    struct Case {
        const char* line;
        DialogueNames names;
        const char* reads;  // what the player reads on the label
    };
    // The last field of the names turns the wrestler's name to capitals, as in the second case,
    // where Dax reads DAX. The first case repeats a tag to show that more than its first
    // occurrence is replaced.
    const Case cases[] = {
        {"[Wrestler] in [Promotion], says [Promoter]. [Wrestler]!", names,
         "Dax in Harbor City Wrestling, says Mara Quill. Dax!"},
        {"Hi [Wrestler]", {"", "", "Dax", true}, "Hi DAX"},
        // A name that looks like a tag is not replaced again, and cannot open a style.
        {"[Promoter] meets [Wrestler]", {"", "[Wrestler]", "<b>Dax", false}, "[Wrestler] meets <b>Dax"},
        {"no tags, [Unknown] stays", names, "no tags, [Unknown] stays"},
    };
    // The comparison is made on the plain text a label would show, so any escaping added to keep a
    // name from acting as markup does not count as a difference.
    for (const Case& c : cases)
        EXPECT_EQ(ui::RichText::PlainText(DialogueBanks::ReplaceNameTags(c.line, c.names)), c.reads) << c.line;

    engine::Random random(3);
    // The Russian bank has a single line, so the result is fixed whatever the random source gives.
    std::string line = DialogueBanks::RandomLine(Enums::Lang::Russian, "feedback", names, {}, random);
    EXPECT_EQ(line, "Dax был хорош.");
}

TEST_F(DialogueBanksTest, BanksFollowThePlayersLanguageAndThePromoGameTheSelectedOne) {
    EXPECT_EQ(DialogueBanks::PlayerLanguage(), Enums::Lang::English);  // no services at all
    // Stored before the scene starts, so the language service finds it; the value 2 stands for
    // Francais.
    prefs.SetInt("Language", 2);
    engine::Scene& s = NewScene();
    auto* players = s.CreateObject("Player")->AddComponent<PlayerDataManager>();
    s.CreateObject("Lang")->AddComponent<LanguageDataManager>();
    s.Start();
    EXPECT_EQ(DialogueBanks::PlayerLanguage(), Enums::Lang::Francais);  // no record yet
    players->playerData = std::make_shared<PlayerData>();
    players->playerData->playerLanguage = Enums::Lang::Russian;
    // Once a record exists its language decides, while the selected language still follows the
    // preference. The two must be able to differ.
    EXPECT_EQ(DialogueBanks::PlayerLanguage(), Enums::Lang::Russian);
    EXPECT_EQ(DialogueBanks::SelectedLanguage(), Enums::Lang::Francais);
}

}  // namespace
