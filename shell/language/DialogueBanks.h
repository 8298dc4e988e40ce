#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "data/PromoOptionsJSONData.h"
#include "engine/Random.h"

// The names a dialogue line may carry: "[Promotion]", "[Promoter]" and "[Wrestler]".
struct DialogueNames {
    std::string promotion;
    std::string promoter;
    std::string wrestler;
    // The player's name is shown in capitals ("<uppercase>" ... "</uppercase>").
    bool wrestlerUppercase = false;
};

// The dialogue banks every screen reads its lines from: "JSON Files/<language>/<bank>", each a
// document {"options": [lines]} or a document holding such lists as nodes
// ({"Disposition": {"Face": {"options": [...]}}}).
// A missing bank, node or an empty list is logged and gives an empty line, never a fault.
class DialogueBanks {
public:
    static std::string BankPath(Enums::Lang p_lang, std::string_view p_bank);

    // Which language a bank is read in. Most banks follow the player record's language; the
    // promo game follows the selected one. Each falls back to the other, then to English.
    static Enums::Lang PlayerLanguage();
    static Enums::Lang SelectedLanguage();

    // The whole bank as one list of lines; none when it is missing or not such a list.
    static std::optional<PromoOptionsJSONData> Load(Enums::Lang p_lang, std::string_view p_bank);
    // The list at a node of the bank, by keys joined with '/' ("Disposition/Face"); an empty
    // path is the whole bank.
    static std::optional<PromoOptionsJSONData> LoadNode(Enums::Lang p_lang, std::string_view p_bank,
                                                        std::string_view p_nodePath);

    // One line picked uniformly; "" for an empty list (logged, naming `p_what`).
    static std::string PickLine(const PromoOptionsJSONData& p_lines, engine::Random& p_random = engine::Random::Shared(),
                                std::string_view p_what = {});
    // k lines at distinct places of the list, in random order; all of them shuffled when k is
    // larger than the list, none for k <= 0.
    static std::vector<std::string> PickLines(const PromoOptionsJSONData& p_lines, int p_count,
                                              engine::Random& p_random = engine::Random::Shared());

    // Every "[Promotion]", "[Promoter]" and "[Wrestler]" replaced by its name. Names are
    // escaped, so a name holding '<' cannot style or break the label.
    static std::string ReplaceNameTags(std::string_view p_line, const DialogueNames& p_names);

    // Load, pick and replace in one step; "" when there is nothing to pick.
    static std::string RandomLine(Enums::Lang p_lang, std::string_view p_bank, const DialogueNames& p_names,
                                  std::string_view p_nodePath = {}, engine::Random& p_random = engine::Random::Shared());
};
