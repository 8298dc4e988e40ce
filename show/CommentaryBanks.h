#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "engine/Random.h"

// The 19 commentary banks of one language: "JSON Files/<language>/Match commentary/FeMale/
// match commentary - <bank>", each {"options": [lines]}. A male and a female player hear the
// same documents; only the voice folder differs.
class CommentaryBanks {
public:
    enum class Bank {
        SetupMatch, SetupChampionship, General, MovePower, MoveAerial, MovePowerAerialPositive,
        MovePowerAerialNegative, MoveSubmission, MoveSubmissionPositive, MoveSubmissionNegative,
        FinishMovePower, FinishMoveAerial, FinishMoveSubmission, FinishNewChampion, FinishSameChampion,
        FinishDQ, FinishDoubleDQ, FinishCountOut, FinishDoubleCountOut, Count
    };
    static constexpr int BankCount = static_cast<int>(Bank::Count);

    static std::string_view Name(Bank p_bank);
    static std::string Path(Enums::Lang p_lang, Bank p_bank);

    // Reads all 19 documents; a missing or broken one is logged and stays empty.
    void Load(Enums::Lang p_lang);
    void Set(Bank p_bank, std::vector<std::string> p_lines) { _lines[static_cast<size_t>(p_bank)] = std::move(p_lines); }
    const std::vector<std::string>& Lines(Bank p_bank) const { return _lines[static_cast<size_t>(p_bank)]; }

    // A uniformly drawn line index; none for an empty bank. With `p_avoid` set, that index is
    // never drawn again unless it is the bank's only line.
    std::optional<int> PickIndex(Bank p_bank, engine::Random& p_random, int p_avoid = -1) const;

private:
    std::array<std::vector<std::string>, BankCount> _lines;
};

// How a commentary line's placeholders become names; every replacement is literal and
// case-sensitive, in the order listed.
namespace CommentaryPlaceholders {
// Setup, title and championship lines.
std::string FinishRule(std::string p_line, const std::string& p_a, const std::string& p_b,
                       const std::string& p_promotion, const std::string& p_title);
// General, move, feedback, disqualification and count-out lines.
std::string MoveRule(std::string p_line, const std::string& p_a, const std::string& p_b);
// Clean finish lines.
std::string FinisherRule(std::string p_line, const std::string& p_a, const std::string& p_b, const std::string& p_finisher);
}  // namespace CommentaryPlaceholders
