/*
 * Sorts a rating into moods, builds a bank path from each mood, draws a line for each speaker and
 * puts the names in. ForMatch and ForPromo differ in how they choose the paths; both end in Fill,
 * which makes the draws and substitutions. The game data is read and not changed, but the random
 * generator passed in moves on, so the order of draws in Fill decides what a given generator state
 * yields.
 */
#include "show/SegmentFeedback.h"

#include <algorithm>
#include <cctype>

#include "data/FeudData.h"
#include "data/ListUtilities.h"
#include "data/PlayerData.h"
#include "engine/MathUtil.h"
#include "shell/language/DialogueBanks.h"
#include "ui/RichText.h"

namespace SegmentFeedback {

namespace {

void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
    // Resuming behind the inserted text keeps a name that contains the tag from being expanded
    // again. The tag must not be empty, since an empty one matches at every position and the loop
    // would not end.
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

Enums::Lang Language(const PlayerData* p) { return p ? p->playerLanguage : Enums::Lang::English; }

// Returns a copy, so Pick can erase from it without changing the loaded bank. A missing bank
// becomes an empty list, and that speaker's line an empty string.
std::vector<std::string> Bank(const PlayerData* p, const std::string& path) {
    auto lines = DialogueBanks::Load(Language(p), path);
    return lines ? lines->options : std::vector<std::string>{};
}

std::string Pick(std::vector<std::string>& lines, engine::Random& random, bool remove) {
    if (lines.empty()) return {};
    // The index is used unchecked, so Range must leave out its upper end: four lines give 0 to 3.
    const int i = random.Range(0, static_cast<int>(lines.size()));
    std::string line = lines[static_cast<size_t>(i)];
    // the second fan never repeats the first, unless the bank holds one line only
    if (remove && lines.size() > 1) lines.erase(lines.begin() + i);
    return line;
}

std::string FanName(const std::vector<std::string>& names, engine::Random& random) {
    const std::string* name = random.Pick(names);
    // A null pick leaves the name blank but keeps the age, which runs from 20 to 34 as the upper
    // end is left out.
    return (name ? *name : std::string{}) + ", " + std::to_string(random.Range(20, 35));
}

struct Names {
    std::string promotion, promoter, player, opponent;
};

// The lists come by value because the first fan's draw removes its line before the second fan
// draws from the same list.
Quotes Fill(std::vector<std::string> fans, std::vector<std::string> opponent, std::vector<std::string> promoter,
            const Names& n, engine::Random& random) {
    Quotes q;
    auto fill = [&n](const std::string& line) { return ReplaceNames(line, n.promotion, n.promoter, n.player, n.opponent); };
    q.fan1Name = FanName(ListUtilities::MaleNames(), random);
    q.fan2Name = FanName(ListUtilities::FemaleNames(), random);
    q.fan1 = fill(Pick(fans, random, true));
    q.fan2 = fill(Pick(fans, random, false));
    // Escaped here because the heading does not pass through ReplaceNames, which does its own
    // escaping for the lines.
    q.opponentName = ui::EscapeRichText(n.opponent);
    q.opponent = fill(Pick(opponent, random, false));
    q.promoterName = ui::EscapeRichText(n.promoter);
    q.promoter = fill(Pick(promoter, random, false));
    return q;
}

Names NamesOf(const std::shared_ptr<PromotionData>& promotion,
              const std::shared_ptr<PromotionData::PromotionWrestlerData>& opponent, const PlayerData* player) {
    return {promotion ? promotion->promotionName : "", promotion ? promotion->promoterName : "",
            player ? player->playerName : "", opponent ? opponent->Name() : ""};
}

}  // namespace

const char* MoodName(Mood m) { return m == Mood::Positive ? "positive" : m == Mood::Neutral ? "neutral" : "negative"; }

// Moves both thresholds by the difficulty, the positive one half as far. Difficulty 20 over
// reference 40 gives t = -0.5, so neutral starts at 2.0 and positive at 3.75; difficulty -20 gives
// 3.0 and 4.25. The clamp holds neutral within 1.5 to 3.5 and positive within 3.5 to 4.5, so they
// cannot cross. A reference of zero or less counts as 40, which avoids a division by zero.
std::pair<float, float> FanThresholds(float difficulty, int reference) {
    const float t = engine::MathUtil::Clamp(-(difficulty / static_cast<float>(reference > 0 ? reference : 40)), -1.0f, 1.0f);
    return {2.5f + t, 4.0f + 0.5f * t};
}

// Both limits are inclusive, and the higher one is tested first, so positive must not lie below
// neutral.
Mood ByThresholds(float r, float neutral, float positive) {
    if (r >= positive) return Mood::Positive;
    if (r >= neutral) return Mood::Neutral;
    return Mood::Negative;
}

Mood MatchPromoter(float r, bool disagreed) {
    const float low = disagreed ? 3.5f : 2.5f, high = disagreed ? 4.5f : 4.0f;
    return r < low ? Mood::Negative : r < high ? Mood::Neutral : Mood::Positive;
}

Mood PromoMood(float r) { return r < 2.0f ? Mood::Negative : r < 4.0f ? Mood::Neutral : Mood::Positive; }

std::string FinalFeudBank(float r, float heat) {
    if (r >= 2.5f && r <= 3.0f) return {};
    if (heat >= 40.0f && heat < 70.0f) return {};
    const bool goodMatch = r > 3.0f, goodFeud = heat >= 70.0f;
    return std::string(goodFeud ? "good feud " : "bad feud ") + (goodMatch ? "good match" : "bad match");
}

std::string ReplaceNames(std::string s, const std::string& promotion, const std::string& promoter, const std::string& player,
                         const std::string& opponent) {
    const std::string promo = ui::EscapeRichText(promotion), boss = ui::EscapeRichText(promoter);
    // The name is escaped before the tags go round it; escaping the whole would turn the markup
    // itself into plain text.
    const std::string me = "<uppercase>" + ui::EscapeRichText(player) + "</uppercase>", them = ui::EscapeRichText(opponent);
    for (auto t : {"[Promotion]", "[promotion]", "[PROMOTION]"}) ReplaceAll(s, t, promo);
    // Round brackets stay around a promotion or promoter, while around a wrestler they belong to
    // the tag and disappear. Matching is case-sensitive, so a spelling missing from these lists
    // stays in the text.
    for (auto t : {"(Promotion)", "(promotion)"}) ReplaceAll(s, t, "(" + promo + ")");
    for (auto t : {"[Promoter]", "[promoter]", "[PROMOTER]"}) ReplaceAll(s, t, boss);
    for (auto t : {"(Promoter)", "(promoter)"}) ReplaceAll(s, t, "(" + boss + ")");
    for (auto t : {"[Wrestler]", "[wrestler]", "(Wrestler A)", "(wrestler A)"}) ReplaceAll(s, t, me);
    for (auto t : {"(Wrestler B)", "(wrestler B)"}) ReplaceAll(s, t, them);
    for (auto t : {"[Wrestler A]", "[wrestler A]"}) ReplaceAll(s, t, me);
    for (auto t : {"[Wrestler B]", "[wrestler B]"}) ReplaceAll(s, t, them);
    return s;
}

Quotes ForMatch(float r, const MatchInfo& m, const PlayerData* player, engine::Random& random) {
    const std::string base = "Feedback/Match/";
    const auto [neutral, positive] = FanThresholds(m.difficulty);
    std::string fansPath = base + "Fans/feedback match - fans " + MoodName(ByThresholds(r, neutral, positive));
    // The pointers are tested first because the call dereferences them. A final feud match changes
    // the fans' bank alone; the opponent and the promoter keep their ordinary ones.
    if (player && m.promotion && m.opponent && m.opponent->wrestlerData &&
        player->WasFinalFeudMatch(*m.promotion, *m.opponent->wrestlerData)) {
        if (const FeudData* feud = player->GetActiveFeudForPromotion(*m.promotion)) {
            const std::string feudBank = FinalFeudBank(r, feud->heatLevel);
            if (!feudBank.empty()) fansPath = base + "Fans/feedback feud final - " + feudBank;
        }
    }
    // These limits ignore the difficulty, unlike the fans': at difficulty 20 a 2.2 is neutral to
    // the fans and negative to the opponent.
    const Mood opponent = r < 2.5f ? Mood::Negative : r < 4.0f ? Mood::Neutral : Mood::Positive;
    return Fill(Bank(player, fansPath), Bank(player, base + "Opponent/feedback match - opponent " + MoodName(opponent)),
                Bank(player, base + "Promoter/feedback match - promoter " + MoodName(MatchPromoter(r, m.disagreedWithPromoter))),
                NamesOf(m.promotion, m.opponent, player), random);
}

Quotes ForPromo(const char* folder, float r, const PromoInfo& p, const PlayerData* player, engine::Random& random) {
    std::string word = folder;
    // The unsigned char parameter matters, since tolower is undefined for a negative char.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string base = std::string("Feedback/") + folder + "/";
    const char* mood = MoodName(PromoMood(r));
    return Fill(Bank(player, base + "Fans/feedback " + word + " - fans " + mood),
                Bank(player, base + "Opponent/feedback " + word + " - opponent " + mood),
                Bank(player, base + "Promoter/feedback " + word + " - promoter " + mood), NamesOf(p.promotion, p.opponent, player),
                random);
}

}  // namespace SegmentFeedback
