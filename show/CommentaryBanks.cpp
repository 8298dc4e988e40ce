/*
 * Loads one language's commentary lines into an array indexed by bank, draws line indices from it
 * and puts names into a line's placeholders. PickIndex returns an index and not the text, because
 * the same number also selects the voice clip. The caller fetches the text through Lines and
 * passes it to the rule that fits the kind of line.
 */
#include "show/CommentaryBanks.h"

#include "engine/Log.h"
#include "shell/language/DialogueBanks.h"

namespace {

// The enum value is the index here, so the names must keep the order of Bank; a swapped pair would
// load each other's documents.
constexpr std::array<std::string_view, CommentaryBanks::BankCount> Names = {
    "setup match",
    "setup championship",
    "general commentary",
    "move power",
    "move aerial",
    "move power aerial positive",
    "move power aerial negative",
    "move submission",
    "move submission positive",
    "move submission negative",
    "finish move power",
    "finish move aerial",
    "finish move submission",
    "finish new champion",
    "finish same champion",
    "finish DQ",
    "finish DQ double",
    "finish count out",
    "finish count out double",
};

void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        // Steps past the inserted text, so a name that contains the tag itself is not replaced
        // again and again.
        at += to.size();
    }
}

}  // namespace

std::string_view CommentaryBanks::Name(Bank p_bank) {
    const int i = static_cast<int>(p_bank);
    return i >= 0 && i < BankCount ? Names[static_cast<size_t>(i)] : std::string_view{};
}

// The language is ignored here: the path is the same for each one, and DialogueBanks takes the
// language separately.
std::string CommentaryBanks::Path(Enums::Lang, Bank p_bank) {
    return "Match commentary/FeMale/match commentary - " + std::string(Name(p_bank));
}

void CommentaryBanks::Load(Enums::Lang p_lang) {
    for (int i = 0; i < BankCount; ++i) {
        const Bank bank = static_cast<Bank>(i);
        auto doc = DialogueBanks::Load(p_lang, Path(p_lang, bank));
        // A failed load overwrites the bank too, so no lines of the previously loaded language
        // stay behind.
        _lines[static_cast<size_t>(i)] = doc ? doc->options : std::vector<std::string>{};
        if (_lines[static_cast<size_t>(i)].empty())
            engine::Log::Warning("Commentary bank is empty or missing: " + DialogueBanks::BankPath(p_lang, Path(p_lang, bank)));
    }
}

std::optional<int> CommentaryBanks::PickIndex(Bank p_bank, engine::Random& p_random, int p_avoid) const {
    const int n = static_cast<int>(Lines(p_bank).size());
    if (n == 0) return std::nullopt;
    if (n == 1) return 0;  // a bank of one line repeats it rather than searching for another
    if (p_avoid < 0 || p_avoid >= n) return p_random.Range(0, n);
    // one draw among the other lines: no loop, however unlucky the draws
    const int pick = p_random.Range(0, n - 1);
    // With 5 lines and `p_avoid` 2 the draw gives 0 to 3; 0 and 1 stay, 2 and 3 become 3 and 4, so
    // the other four lines are equally likely.
    return pick >= p_avoid ? pick + 1 : pick;
}

namespace CommentaryPlaceholders {

std::string FinishRule(std::string s, const std::string& a, const std::string& b, const std::string& promotion,
                       const std::string& title) {
    for (auto tag : {"[Promotion]", "[promotion]", "[PROMOTION]"}) ReplaceAll(s, tag, promotion);
    // The first name fills the champion tags as well as the plain wrestler tags, so for a title
    // line the caller must pass the holder first.
    for (auto tag : {"[Wrestler]", "[wrestler]", "[CHAMPION]", "[Champion]", "[champion]", "[Wrestler A]", "[wrestler A]"})
        ReplaceAll(s, tag, a);
    for (auto tag : {"[CHALLENGER]", "[Challenger]", "[challenger]", "[Wrestler B]", "[wrestler B]"}) ReplaceAll(s, tag, b);
    ReplaceAll(s, "[TITLE]", title);
    return s;
}

std::string MoveRule(std::string s, const std::string& a, const std::string& b) {
    // Move lines may write their tags in round or square brackets, so both forms are replaced.
    for (auto tag : {"[Wrestler]", "[wrestler]", "(Wrestler A)", "(wrestler A)", "[Wrestler A]", "[wrestler A]"})
        ReplaceAll(s, tag, a);
    for (auto tag : {"(Wrestler B)", "(wrestler B)", "[Wrestler B]", "[wrestler B]"}) ReplaceAll(s, tag, b);
    return s;
}

std::string FinisherRule(std::string s, const std::string& a, const std::string& b, const std::string& finisher) {
    for (auto tag : {"[Wrestler]", "[wrestler]", "[Wrestler A]", "[wrestler A]"}) ReplaceAll(s, tag, a);
    for (auto tag : {"[Wrestler B]", "[wrestler B]"}) ReplaceAll(s, tag, b);
    for (auto tag : {"[Power Finishing Move]", "[Aerial Finishing Move]", "[Submission Finishing Move]"})
        ReplaceAll(s, tag, finisher);
    return s;
}

}  // namespace CommentaryPlaceholders
