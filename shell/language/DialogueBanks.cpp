/*
 * Turns a bank and an optional node path into one line of dialogue with the names filled in.
 * RandomLine runs the whole chain: LoadNode finds the list, PickLine chooses from it and
 * ReplaceNameTags fills the tags. Problems are logged where they are found, so a caller only has
 * to handle nullopt or empty text.
 */
#include "shell/language/DialogueBanks.h"

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/RichText.h"


std::string DialogueBanks::BankPath(Enums::Lang p_lang, std::string_view p_bank) {
    return "JSON Files/" + EnumToString(p_lang) + "/" + std::string(p_bank);
}

Enums::Lang DialogueBanks::PlayerLanguage() {
    if (PlayerDataManager::instance && PlayerDataManager::instance->playerData)
        return PlayerDataManager::instance->playerData->playerLanguage;
    return LanguageDataManager::instance ? LanguageDataManager::instance->_language : Enums::Lang::English;
}

Enums::Lang DialogueBanks::SelectedLanguage() {
    if (LanguageDataManager::instance) return LanguageDataManager::instance->_language;
    // Reached only without a language manager, so the result is the player record's language or,
    // with no record, English.
    return PlayerLanguage();
}

std::optional<PromoOptionsJSONData> DialogueBanks::Load(Enums::Lang p_lang, std::string_view p_bank) {
    return LoadNode(p_lang, p_bank, {});
}

std::optional<PromoOptionsJSONData> DialogueBanks::LoadNode(Enums::Lang p_lang, std::string_view p_bank,
                                                            std::string_view p_nodePath) {
    const std::string path = BankPath(p_lang, p_bank);
    auto doc = engine::Resources::LoadJson(path);
    if (!doc) {
        engine::Log::Error("[Dialogue] The bank " + path + " is missing or not readable");
        return std::nullopt;
    }
    // Points into the document that doc owns, so doc has to outlive the walk and the copying of
    // the lines below.
    const nlohmann::ordered_json* node = doc.get();
    std::string_view rest = p_nodePath;
    // Takes one key per pass: "Disposition/Face" gives "Disposition" with "Face" left over, then
    // "Face" with nothing left, which ends the loop.
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string key(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty keys are skipped, so leading, doubled and trailing slashes make no difference:
        // "/Face/" means the same as "Face".
        if (key.empty()) continue;
        // A list or a text in the middle of the path has no keys, so it is reported as a missing
        // node.
        auto it = node->is_object() ? node->find(key) : node->end();
        if (!node->is_object() || it == node->end()) {
            engine::Log::Error("[Dialogue] The bank " + path + " has no node " + std::string(p_nodePath));
            return std::nullopt;
        }
        node = &*it;
    }
    auto lines = node->is_object() ? node->find("options") : node->end();
    if (!node->is_object() || lines == node->end() || !lines->is_array()) {
        engine::Log::Error("[Dialogue] The bank " + path + (p_nodePath.empty() ? "" : " node " + std::string(p_nodePath)) +
                           " holds no \"options\" list");
        return std::nullopt;
    }
    // May end up with no lines at all; that still counts as a loaded bank, and the pick reports
    // the empty list.
    PromoOptionsJSONData data;
    for (const auto& line : *lines) {
        if (line.is_string()) data.options.push_back(line.get<std::string>());
        else engine::Log::Warning("[Dialogue] The bank " + path + " has a line that is not a text; it is skipped");
    }
    return data;
}

std::string DialogueBanks::PickLine(const PromoOptionsJSONData& p_lines, engine::Random& p_random, std::string_view p_what) {
    const std::string* line = p_random.Pick(p_lines.options);
    if (!line) {
        engine::Log::Error("[Dialogue] No line to pick" + (p_what.empty() ? std::string() : " in " + std::string(p_what)));
        return {};
    }
    return *line;
}

std::vector<std::string> DialogueBanks::PickLines(const PromoOptionsJSONData& p_lines, int p_count, engine::Random& p_random) {
    if (p_lines.options.empty() && p_count > 0) engine::Log::Error("[Dialogue] No lines to pick");
    return p_random.Distinct(p_lines.options, p_count);
}

std::string DialogueBanks::ReplaceNameTags(std::string_view p_line, const DialogueNames& p_names) {
    std::string_view out = p_line;
    std::string wrestler = ui::EscapeRichText(p_names.wrestler);
    // Added after the escaping, which would otherwise turn these tags into visible text.
    if (p_names.wrestlerUppercase) wrestler = "<uppercase>" + wrestler + "</uppercase>";
    // A name may itself hold a tag's text ("[Promoter]" typed as a name); replacing into fresh
    // text keeps it from being replaced again.
    std::string result;
    result.reserve(out.size());
    std::size_t i = 0;
    const std::pair<std::string_view, std::string> tags[] = {
        {"[Promotion]", ui::EscapeRichText(p_names.promotion)},
        {"[Promoter]", ui::EscapeRichText(p_names.promoter)},
        {"[Wrestler]", wrestler},
    };
    // Goes left to right once. A tag that matches at i adds its name and skips the tag's length;
    // otherwise one character is copied. With the promoter "Al", "Hi [Promoter]!" becomes "Hi
    // Al!", while an unknown tag such as "[City]" passes through unchanged.
    while (i < out.size()) {
        bool replaced = false;
        for (const auto& [tag, value] : tags) {
            if (out.substr(i, tag.size()) == tag) {
                result += value;
                i += tag.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) result += out[i++];
    }
    return result;
}

std::string DialogueBanks::RandomLine(Enums::Lang p_lang, std::string_view p_bank, const DialogueNames& p_names,
                                      std::string_view p_nodePath, engine::Random& p_random) {
    auto lines = LoadNode(p_lang, p_bank, p_nodePath);
    if (!lines) return {};
    std::string line = PickLine(*lines, p_random, BankPath(p_lang, p_bank));
    return line.empty() ? line : ReplaceNameTags(line, p_names);
}
