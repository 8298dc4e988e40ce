/*
 * Checks the audit that compares every translation with the English texts, first on the shipped
 * assets and then on small made-up sets. The made-up sets start out complete, with the same
 * content in all languages, and a test then replaces or removes one file and looks for the
 * matching problem. The audit returns its findings as a list of texts, where an empty list means
 * nothing is wrong. The final test looks at how placeholders are taken from a single text, since
 * that decides what counts as altered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Resources.h"
#include "shell/language/LanguageAssetAudit.h"

namespace {

namespace fs = std::filesystem;

// These are folder and file names, so the spelling has to match the assets exactly. English is the
// reference the others are compared with.
const char* kLanguages[] = {"English", "Deutsch", "Francais", "Portugues", "Espanol", "Italino", "Russian"};

// Gives an empty path when there is no default root; the existence check in the test below then
// fails with a clear message.
fs::path SourceAssets() {
    auto roots = engine::Resources::DefaultRoots();
    return roots.empty() ? fs::path() : roots.front();
}

std::string Lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += p + "\n";
    return out;
}

// Looks for a fragment inside any problem, so a case may name just the part that matters.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// Every text the game ships exists in all seven languages with the English placeholders and tags.
TEST(LanguageAssetAuditTest, TheShippedTextsAreCompleteInEveryLanguage) {
    const fs::path assets = SourceAssets();
    // Checked first, so that a wrong asset folder is reported as such and not as a long list of
    // missing texts.
    ASSERT_TRUE(fs::exists(assets / "Language" / "English.json")) << assets;
    const auto problems = LanguageAssetAudit::Check(assets);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

class LanguageAssetAuditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test runs from sharing a folder.
        root = fs::temp_directory_path() / ("tolvaro_audit_" + std::to_string(rd()) + std::to_string(rd()));
        for (const char* lang : kLanguages) {
            // The sample text carries a name tag, a colour tag, a numbered placeholder and the
            // word mth, so the cases below can damage one of them at a time.
            Write(std::string("Language/") + lang + ".json",
                  R"J({"HOME_STATE": {"hello": "Hi [Wrestler], <color=#ff0>{0}</color> mth", "bye": "Bye"},
                      "Week": {"Sun": "Sun"}})J");
            // The J in the raw string marks is needed: the text contains a closing bracket
            // followed by a quote, which would end a plain raw string early.
            Write(std::string("JSON Files/") + lang + "/incidents.json", R"J({"options": ["[Promoter] calls (promoter)"]})J");
            // The subfolders and the spaces in the file name show that banks are found at depth,
            // not just at the top of a language folder.
            Write(std::string("JSON Files/") + lang + "/Match commentary/FeMale/match commentary - intro.json",
                  R"J({"options": ["Here we go", "[Wrestler]!"]})J");
        }
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the clean-up.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and the audit reads it complete. Truncating lets a case replace a file written
        // by the set-up.
        std::ofstream(root / relative, std::ios::binary | std::ios::trunc) << text;
    }
    fs::path root;
};

TEST_F(LanguageAssetAuditFixture, CompleteTranslationsPass) {
    EXPECT_TRUE(LanguageAssetAudit::Check(root).empty()) << Lines(LanguageAssetAudit::Check(root));
}

TEST_F(LanguageAssetAuditFixture, EveryMissingOrAlteredTextIsFound) {
    struct Case {
        const char* file;
        const char* text;  // nullptr removes the file
        const char* found;
    };
    // Each entry breaks one file and names the problem it should cause. Placeholders can be
    // altered by translating the tag ([Luchador]), dropping the colour tags, or translating mth
    // into месяц. Extra keys and extra files count as problems too, not just missing ones.
    const Case cases[] = {
        {"Language/Deutsch.json", R"J({"HOME_STATE": {"hello": "Hallo [Wrestler], <color=#ff0>{0}</color> mth"}, "Week": {"Sun": "So"}})J",
         "Language/Deutsch.json/HOME_STATE/bye: missing"},
        {"Language/Francais.json", R"J({"HOME_STATE": {"hello": "Salut [Wrestler], <color=#ff0>{0}</color> mth", "bye": "Salut"}})J",
         "Language/Francais.json/Week: missing"},
        {"Language/Espanol.json", R"J({"HOME_STATE": {"hello": "Hola [Luchador], <color=#ff0>{0}</color> mth", "bye": "Adiós"}, "Week": {"Sun": "dom"}})J",
         "HOME_STATE/hello: placeholders"},
        {"Language/Italino.json", R"J({"HOME_STATE": {"hello": "Ciao [Wrestler], {0} mth", "bye": "Ciao"}, "Week": {"Sun": "dom"}})J",
         "HOME_STATE/hello: placeholders"},
        {"Language/Russian.json", R"J({"HOME_STATE": {"hello": "Привет, [Wrestler], <color=#ff0>{0}</color> месяц", "bye": "Пока"}, "Week": {"Sun": "Вс"}})J",
         "HOME_STATE/hello: placeholders"},
        {"Language/Portugues.json", R"J({"HOME_STATE": {"hello": "Oi [Wrestler], <color=#ff0>{0}</color> mth", "bye": "Tchau", "extra": "x"}, "Week": {"Sun": "dom"}})J",
         "HOME_STATE/extra: not in English"},
        {"Language/Deutsch.json", R"J({"HOME_STATE": {"hello": "x", "bye": "Bye"}, "Week": ["So"]})J", "Week: is a list"},
        {"Language/Deutsch.json", nullptr, "Language/Deutsch.json: missing"},
        {"Language/Deutsch.json", R"J({"HOME_STATE": )J", "Language/Deutsch.json: not valid JSON"},
        {"JSON Files/Italino/incidents.json", nullptr, "JSON Files/Italino/incidents.json: missing"},
        {"JSON Files/Russian/Match commentary/FeMale/match commentary - intro.json", nullptr,
         "JSON Files/Russian/Match commentary/FeMale/match commentary - intro.json: missing"},
        {"JSON Files/Espanol/incidents.json", R"J({"options": ["[Promoter] llama"]})J", "incidents.json/options/0: placeholders"},
        {"JSON Files/Deutsch/incidents.json", R"J({"options": ["a", "b"]})J", "has 2 entries where English has 1"},
        {"JSON Files/Deutsch/extra.json", R"J({"options": []})J", "JSON Files/Deutsch/extra.json: not in English"},
    };
    for (const Case& c : cases) {
        SetUp();  // a complete set each time
        // A null text stands for removing the file, which is different from writing an empty one.
        if (c.text) Write(c.file, c.text);
        else fs::remove(root / c.file);
        const auto problems = LanguageAssetAudit::Check(root);
        // Other problems may be listed as well. The case with Week as a list, for instance, also
        // drops the placeholders from hello.
        EXPECT_TRUE(Mentions(problems, c.found)) << c.found << "\n" << Lines(problems);
        TearDown();
    }
}

TEST(LanguageAssetAuditTest, PlaceholdersAndTagsAreTakenFromTheText) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // Results are expected in character order, not in order of appearance: [Wrestler A] comes
    // before [Wrestler] because a space sorts before a closing bracket. Of the round-bracketed
    // texts, (promoter) is taken and (not this one) is not. The word mth counts only when it
    // stands alone, and a bracket that never closes gives nothing.
    const Case cases[] = {
        {"[Wrestler] vs [Wrestler A]", {"[Wrestler A]", "[Wrestler]"}},
        {"Reward in {0} s, (promoter) and (not this one)", {"(promoter)", "{0}"}},
        {"<uppercase>[Wrestler]</uppercase>", {"</uppercase>", "<uppercase>", "[Wrestler]"}},
        {"a guest outfit for mth, not for mthly or smth", {"mth"}},
        {"unclosed [bracket", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageAssetAudit::Placeholders(c.text), c.expected) << c.text;
}

}  // namespace
