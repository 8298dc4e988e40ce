#pragma once
#include <utility>

// The arithmetic of the show minigames, kept apart from their widgets so that the match, the
// online duel and the tutorial grade, ease and tune the same way. Every function is pure.
namespace MinigameMath {

using Range = std::pair<float, float>;  // (x, y) as the designer writes it

// --- Move games -------------------------------------------------------------------------

// The power bar's five easing curves (the scene picks one by number); t is the share of the
// sweep done. An unknown curve number eases linearly.
float PowerEasing(int p_type, float p_t);

// The slider's value for a sweep position: forward f(t), backward 1 - f(t).
float PowerSliderValue(int p_type, float p_t, bool p_goingBack);

// Grade of a power tap on slider value v (bounds exclusive, single precision).
int PowerScore(float p_v);

// Grade of an aerial tap on ring width w.
int AerialScore(float p_width);
// The "tap" prompt shows while 126 < size < 293: the widths that grade 3 or better.
bool AerialTapPromptShown(float p_size);
// Ring size at a point of its sweep: full at the start of a shrink, zero at its end.
float AerialRingSize(float p_initialSize, float p_timer, float p_shrinkTime, bool p_growing);

// Grade when the submission hold runs out of time: the balance in fifths, 0 to 4.
int SubmissionEndScore(float p_ratio);

// The player's stat pushes the match difficulty by an amount between B.x (stat 0) and B.y
// (stat 100); the sum is held at 1..10.
float StatusDifficulty(float p_difficulty, float p_stat, Range p_statusBonus);
// The factor on the game's base value at that difficulty: M.x at 1, M.y at 10.
float DifficultyModifier(float p_statusDifficulty, Range p_modifierRange);
// Base value x modifier for a match difficulty and stat: the sweep time, shrink time or pull.
float MoveGameValue(float p_base, float p_difficulty, float p_stat, Range p_statusBonus, Range p_modifierRange);

// The match rating: the average move score rounded down to a half star (0 to 5).
float MatchRating(int p_totalScore, int p_moveQuantity);

// --- Promo and angle games ---------------------------------------------------------------

enum class Band { Easy, Medium, Hard };
// Easy up to the first threshold, medium up to the second, hard above.
Band DifficultyBand(float p_difficulty, float p_easyDifficulty, float p_mediumDifficulty);

// Seconds to answer the promo: the band's base time plus a second for each 20 charisma.
float PromoAnswerTime(float p_difficulty, float p_charisma, float p_easyDifficulty, float p_mediumDifficulty,
                      float p_easyBase, float p_mediumBase, float p_hardBase);

// The grid cell (column, row) of promo tile position p: ten positions, ten distinct cells.
std::pair<int, int> PromoCell(int p_position);

// How the rating stars of a game look for a rating: full stars, and whether a half follows.
struct Stars {
    int full = 0;
    bool half = false;
};
// The backstage angle's stars: rating x 10 truncated; a half star when its last digit is 5+.
Stars AngleStars(float p_rating);

// One right press of the in-ring light game is worth a sixth of a star.
inline constexpr float InRingPressValue = 1.0f / 6.0f;
// The in-ring rating after n right presses, summed in single precision as the game does it,
// rounded to two decimals (halves to even).
float InRingRating(int p_rightPresses);
// The in-ring reaction time at the start of a game by band (the hard band keeps the base).
float InRingStartReactTime(Band p_band, float p_base = 1.0f);

// The backstage deal: how many stars, half stars and circles six boxes hold.
struct BoxDeal {
    int stars = 0;
    int halfStars = 0;
    int circles = 0;
};
BoxDeal BackstageDeal(Band p_band);
// Seconds the boxes stay open after turn k (1-based).
float BackstageRevealTime(float p_timeToMix, int p_turn);

// The result word of a move or angle game by the whole part of its score: MATCH_STATE keys.
const char* ResultKey(float p_score);
bool IsGoodResult(float p_score);

// The segment screens' half-star rounding: round(2r, halves away from zero) / 2.
float HalfStars(float p_rating);

}  // namespace MinigameMath
