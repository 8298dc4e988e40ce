#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Checks the shipped texts against the English ones, so that every text exists in all seven
// languages:
//  - every language document "Language/<name>.json" has exactly the English sections and keys
//    (nested lists and objects too);
//  - every dialogue bank under "JSON Files/English/" exists under every other language's folder
//    with the same form, and no language has a bank English lacks;
//  - each translated text keeps the English text's placeholders ("[Wrestler]", "{0}",
//    "(promoter)", "mth") and rich-text tags ("<uppercase>"), in any order.
// Each problem is one line naming the file and the place in it.
class LanguageAssetAudit {
public:
    static std::vector<std::string> Check(const std::filesystem::path& p_assetsRoot);

    // The placeholders and tags of a text, sorted (a multiset: repeats count).
    static std::vector<std::string> Placeholders(std::string_view p_text);

    // The differences of one translated document (or bank) from the English one.
    static void Compare(const nlohmann::ordered_json& p_english, const nlohmann::ordered_json& p_other,
                        const std::string& p_where, std::vector<std::string>& p_problems);
};
