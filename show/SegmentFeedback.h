#pragma once
#include <string>
#include <utility>

#include "engine/Random.h"
#include "shell/state/MatchInfo.h"
#include "shell/state/PromoInfo.h"

class PlayerData;

// The feedback after a segment: two fans, the opponent and the promoter react, each with a
// line from a bank chosen by the rating. It changes nothing.
namespace SegmentFeedback {

enum class Mood { Positive, Neutral, Negative };
const char* MoodName(Mood p_mood);

struct Quotes {
    std::string fan1Name, fan1, fan2Name, fan2;
    std::string opponentName, opponent;
    std::string promoterName, promoter;
};

// The fans' thresholds of a match: a harder match is judged more kindly.
std::pair<float, float> FanThresholds(float p_difficulty, int p_reference = 40);
Mood ByThresholds(float p_rating, float p_neutral, float p_positive);
// The promoter after a match; disagreeing with the order makes the judgement harsher.
Mood MatchPromoter(float p_rating, bool p_disagreed);
// Promo and angle: below 2 negative, below 4 neutral, else positive.
Mood PromoMood(float p_rating);
// The fans' bank of a feud's final match ("good feud good match" ...), or "" for the ordinary
// banks (a middling rating or a middling heat).
std::string FinalFeudBank(float p_rating, float p_heat);

// Every name tag of a feedback line filled in (names are escaped).
std::string ReplaceNames(std::string p_text, const std::string& p_promotion, const std::string& p_promoter,
                         const std::string& p_player, const std::string& p_opponent);

Quotes ForMatch(float p_rating, const MatchInfo& p_match, const PlayerData* p_player, engine::Random& p_random);
// `p_folder` is "Promo" or "Angle".
Quotes ForPromo(const char* p_folder, float p_rating, const PromoInfo& p_promo, const PlayerData* p_player,
                engine::Random& p_random);

}  // namespace SegmentFeedback
