/*
 * Compares each language's JSON files with the English ones and collects the differences as lines
 * of text instead of stopping at the first. Check goes through the language documents and then the
 * dialogue banks, handing each readable pair to Compare, which walks both trees together and uses
 * Placeholders on the texts it reaches. English is the reference throughout, so when its language
 * document cannot be read, that failure is reported once and the other language documents are not
 * compared.
 */
#include "shell/language/LanguageAssetAudit.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "data/Enums.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "none" : out;
}

// On failure the reason goes into error and the result is nullopt; on success error keeps whatever
// it held before.
std::optional<Json> ReadDocument(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "missing";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off, so broken syntax comes back as a discarded value and is
    // reported like any other problem.
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return doc;
}

const char* KindOf(const Json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "a list";
    if (j.is_string()) return "a text";
    return "a value";
}

}  // namespace

// Collects bracketed parts and the word "mth" in one scan. "Hi [Wrestler], {0}" gives "[Wrestler]"
// and "{0}"; the final sort lets a translation use them in another order and still compare equal.
std::vector<std::string> LanguageAssetAudit::Placeholders(std::string_view p_text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < p_text.size(); ++i) {
        const char c = p_text[i];
        const char close = c == '[' ? ']' : c == '{' ? '}' : c == '<' ? '>' : c == '(' ? ')' : '\0';
        if (close != '\0') {
            std::size_t end = p_text.find(close, i + 1);
            // An opening bracket that is never closed is ordinary text.
            if (end == std::string_view::npos) continue;
            std::string_view inner = p_text.substr(i + 1, end - i - 1);
            if (c == '(') {
                // Only a single lower-case word in parentheses names something, "(promoter)".
                bool word = !inner.empty() &&
                            std::all_of(inner.begin(), inner.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || ch == '_'; });
                // Only the parenthesis itself is passed over, so the scan goes on inside it:
                // "([Wrestler])" still yields "[Wrestler]".
                if (!word) continue;
            }
            out.emplace_back(p_text.substr(i, end - i + 1));
            // Jumps to the closing character, so nothing nested is listed separately:
            // "<color={0}>" is a single entry.
            i = end;
            continue;
        }
        // "mth" as a word stands for a month's name.
        if (p_text.compare(i, 3, "mth") == 0 && (i == 0 || !IsAsciiLetter(p_text[i - 1])) &&
            (i + 3 >= p_text.size() || !IsAsciiLetter(p_text[i + 3]))) {
            // Only letters on either side rule the word out: "5mth" counts, "mths" does not.
            out.emplace_back("mth");
            i += 2;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void LanguageAssetAudit::Compare(const Json& p_english, const Json& p_other, const std::string& p_where,
                                 std::vector<std::string>& p_problems) {
    // Whole and fractional numbers have different JSON types, so two numbers pass whatever their
    // type, as 1 against 1.0. Any other mismatch ends here, because the code below assumes that
    // both sides are of the same kind.
    if (p_english.type() != p_other.type() &&
        !(p_english.is_number() && p_other.is_number())) {
        p_problems.push_back(p_where + ": is " + KindOf(p_other) + " where English has " + KindOf(p_english));
        return;
    }
    if (p_english.is_object()) {
        for (auto it = p_english.begin(); it != p_english.end(); ++it) {
            auto found = p_other.find(it.key());
            if (found == p_other.end()) p_problems.push_back(p_where + "/" + it.key() + ": missing");
            else Compare(it.value(), *found, p_where + "/" + it.key(), p_problems);
        }
        // The loop above only sees English keys; this one finds the keys that exist only in the
        // translation.
        for (auto it = p_other.begin(); it != p_other.end(); ++it)
            if (!p_english.contains(it.key())) p_problems.push_back(p_where + "/" + it.key() + ": not in English");
        return;
    }
    if (p_english.is_array()) {
        // Entries are matched by position, so lists of different lengths are not compared further:
        // one missing entry could shift all those after it and report each as a difference.
        if (p_english.size() != p_other.size()) {
            p_problems.push_back(p_where + ": has " + std::to_string(p_other.size()) + " entries where English has " +
                                 std::to_string(p_english.size()));
            return;
        }
        for (std::size_t i = 0; i < p_english.size(); ++i)
            Compare(p_english[i], p_other[i], p_where + "/" + std::to_string(i), p_problems);
        return;
    }
    // Only texts are compared by content; numbers and booleans may differ in value without being
    // reported.
    if (p_english.is_string()) {
        const auto want = Placeholders(p_english.get_ref<const std::string&>());
        const auto got = Placeholders(p_other.get_ref<const std::string&>());
        if (want != got)
            p_problems.push_back(p_where + ": placeholders " + Joined(got) + " where English has " + Joined(want));
        if (p_other.get_ref<const std::string&>().empty() && !p_english.get_ref<const std::string&>().empty())
            p_problems.push_back(p_where + ": empty text");
    }
}

std::vector<std::string> LanguageAssetAudit::Check(const fs::path& p_assetsRoot) {
    std::vector<std::string> problems;
    std::vector<std::string> names;
    // Relies on the language values running from 0 to count - 1 without gaps.
    for (int i = 0; i < EnumNames<Enums::Lang>::count; ++i) names.push_back(EnumToString(static_cast<Enums::Lang>(i)));

    // The language documents.
    std::string error;
    auto english = ReadDocument(p_assetsRoot / "Language" / "English.json", error);
    if (!english) {
        problems.push_back("Language/English.json: " + error);
    } else {
        for (const auto& name : names) {
            if (name == "English") continue;
            const std::string where = "Language/" + name + ".json";
            auto doc = ReadDocument(p_assetsRoot / "Language" / (name + ".json"), error);
            if (!doc) problems.push_back(where + ": " + error);
            else Compare(*english, *doc, where, problems);
        }
    }

    // The dialogue banks, by their path below each language's folder.
    const fs::path banks = p_assetsRoot / "JSON Files";
    // Gives the files below a language's folder as relative paths with forward slashes, so the
    // sets of two languages can be compared directly. A folder that does not exist gives an empty
    // set, and each English bank is then reported as missing for that language.
    auto list = [&](const std::string& lang) {
        std::set<std::string> files;
        std::error_code ec;
        const fs::path dir = banks / lang;
        if (!fs::is_directory(dir, ec)) return files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file(ec)) files.insert(fs::relative(it->path(), dir, ec).generic_string());
        }
        return files;
    };
    const auto englishBanks = list("English");
    for (const auto& name : names) {
        if (name == "English") continue;
        const auto own = list(name);
        for (const auto& bank : englishBanks) {
            const std::string where = "JSON Files/" + name + "/" + bank;
            if (!own.count(bank)) {
                problems.push_back(where + ": missing");
                continue;
            }
            // Files of other types only have to exist; their content is not read.
            if (fs::path(bank).extension() != ".json") continue;
            std::string enError, error2;
            auto en = ReadDocument(banks / "English" / bank, enError);
            auto doc = ReadDocument(banks / name / bank, error2);
            // The English bank is read again for each language, so a broken one is reported once
            // for every language that has its own copy.
            if (!en) problems.push_back("JSON Files/English/" + bank + ": " + enError);
            else if (!doc) problems.push_back(where + ": " + error2);
            else Compare(*en, *doc, where, problems);
        }
        for (const auto& bank : own)
            if (!englishBanks.count(bank)) problems.push_back("JSON Files/" + name + "/" + bank + ": not in English");
    }
    return problems;
}
