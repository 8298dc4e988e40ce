/*
 * Turns positions, sizes, stats and difficulties of the minigames into grades, times and factors.
 * Nothing is stored between calls, so the same input gives the same result wherever a game is
 * played. The move games chain StatusDifficulty into DifficultyModifier to get their speed or
 * pull, then use the easing and ring functions each frame and a score function at the tap.
 * Out-of-range input is mostly clamped instead of refused.
 */
#include "show/MinigameMath.h"

#include "engine/MathUtil.h"

namespace MinigameMath {

using engine::MathUtil::Clamp;

float PowerEasing(int p_type, float p_t) {
    const float t = p_t;
    const float in = t * t * t;
    const float u = 1.0f - t;
    const float out = 1.0f - u * u * u;
    switch (p_type) {
        case 1: return in * out;
        case 2: return in;
        case 3: return 0.5f * in + 0.5f * out;
        case 4: return (1.0f - t) * in + t * out;
        default: return t;
    }
}

float PowerSliderValue(int p_type, float p_t, bool p_goingBack) {
    const float f = PowerEasing(p_type, p_t);
    // the slider holds its value within 0..1 whatever the curve gives
    return Clamp(p_goingBack ? 1.0f - f : f, 0.0f, 1.0f);
}

int PowerScore(float v) {
    // The windows are nested round 0.5 and tested from the narrowest out, so their order decides
    // the grade. A value of 0.40 misses the first and fits the second, giving 4; exactly 0.47 also
    // gives 4.
    if (v > 0.47f && v < 0.53f) return 5;
    if (v > 0.38f && v < 0.62f) return 4;
    if (v > 0.26f && v < 0.74f) return 3;
    if (v > 0.17f && v < 0.83f) return 2;
    if (v > 0.09f && v < 0.91f) return 1;
    return 0;
}

int AerialScore(float w) {
    // Tested from the widest down, so one bound per line is enough. The grade climbs to 5 for
    // widths from 193 up to 226 and falls again below: 230 gives 4, 200 gives 5, 170 gives 4.
    if (w >= 441.0f) return 0;
    if (w >= 367.0f) return 1;
    if (w >= 293.0f) return 2;
    if (w >= 260.0f) return 3;
    if (w >= 226.0f) return 4;
    if (w >= 193.0f) return 5;
    if (w >= 159.0f) return 4;
    if (w >= 126.0f) return 3;
    if (w >= 84.0f) return 2;
    if (w >= 42.0f) return 1;
    return 0;
}

bool AerialTapPromptShown(float p_size) { return p_size > 126.0f && p_size < 293.0f; }

float AerialRingSize(float p_initialSize, float p_timer, float p_shrinkTime, bool p_growing) {
    // a shrink time of zero (never loaded) finishes each sweep at once instead of dividing by it
    float t = p_shrinkTime > 0.0f ? p_timer / p_shrinkTime : 1.0f;
    // Growing runs the same sweep in reverse. With a size of 515 and a quarter of the time gone, a
    // shrinking ring is 386.25 wide and a growing one 128.75.
    if (p_growing) t = 1.0f - t;
    return p_initialSize * (1.0f - Clamp(t, 0.0f, 1.0f));
}

int SubmissionEndScore(float p_ratio) {
    // The whole part counts: a balance of 0.5 is 2.5 fifths and grades 2. The clamp also turns a
    // negative balance into 0.
    return Clamp(engine::MathUtil::SafeToInt(p_ratio / 0.2f), 0, 5);
}

float StatusDifficulty(float p_difficulty, float p_stat, Range B) {
    const float share = Clamp(p_stat / 100.0f, 0.0f, 1.0f);
    // With a bonus range of (0, -4), difficulty 5 and stat 50 give 5 - 2 = 3. The range may run
    // downwards, so a higher stat can make the game easier.
    return Clamp(p_difficulty + B.first + share * (B.second - B.first), 1.0f, 10.0f);
}

float DifficultyModifier(float p_statusDifficulty, Range M) {
    return M.first + Clamp((p_statusDifficulty - 1.0f) / 9.0f, 0.0f, 1.0f) * (M.second - M.first);
}

float MoveGameValue(float p_base, float p_difficulty, float p_stat, Range p_statusBonus, Range p_modifierRange) {
    return p_base * DifficultyModifier(StatusDifficulty(p_difficulty, p_stat, p_statusBonus), p_modifierRange);
}

float MatchRating(int p_totalScore, int p_moveQuantity) {
    if (p_moveQuantity <= 0) return 0.0f;
    const float tenths = static_cast<float>(p_totalScore) / static_cast<float>(p_moveQuantity) * 10.0f;
    // Integer division drops the rest: 11 points over 3 moves make 36.67 tenths, then 36, then 7
    // halves, a rating of 3.5.
    const int halves = engine::MathUtil::SafeToInt(tenths) / 5;
    return Clamp(static_cast<float>(halves) * 0.5f, 0.0f, 5.0f);
}

Band DifficultyBand(float p_difficulty, float p_easyDifficulty, float p_mediumDifficulty) {
    if (p_difficulty <= p_easyDifficulty) return Band::Easy;
    if (p_difficulty <= p_mediumDifficulty) return Band::Medium;
    return Band::Hard;
}

float PromoAnswerTime(float p_difficulty, float p_charisma, float p_easyDifficulty, float p_mediumDifficulty,
                      float p_easyBase, float p_mediumBase, float p_hardBase) {
    float base = p_hardBase;
    switch (DifficultyBand(p_difficulty, p_easyDifficulty, p_mediumDifficulty)) {
        case Band::Easy: base = p_easyBase; break;
        case Band::Medium: base = p_mediumBase; break;
        case Band::Hard: break;
    }
    return base + p_charisma / 20.0f;
}

std::pair<int, int> PromoCell(int p_position) {
    const int p = p_position < 0 ? 0 : p_position;
    // As 2 and 5 share no factor, the pair first repeats after ten positions: 7 gives (1, 2) and
    // 10 is back at (0, 0).
    return {p % 2, p % 5};
}

Stars AngleStars(float p_rating) {
    const int r10 = engine::MathUtil::SafeToInt(p_rating * 10.0f);
    Stars s;
    s.full = Clamp(r10 / 10, 0, 5);
    // A rating of 3.75 becomes 37, so three full stars and a half. Five full stars leave no room
    // for a half.
    s.half = s.full < 5 && r10 >= 0 && r10 % 10 > 4;
    return s;
}

float InRingRating(int p_rightPresses) {
    float rating = 0.0f;
    // Adding step by step can differ in the last bit from one multiplication, so the loop is part
    // of the result. Five presses give 0.83.
    for (int i = 0; i < p_rightPresses; ++i) rating += InRingPressValue;
    return static_cast<float>(engine::MathUtil::RoundHalfEven(static_cast<double>(rating), 2));
}

float InRingStartReactTime(Band p_band, float p_base) {
    switch (p_band) {
        case Band::Easy: return p_base * 1.6f;
        case Band::Medium: return p_base * 1.3f;
        case Band::Hard: break;
    }
    return p_base;
}

BoxDeal BackstageDeal(Band p_band) {
    switch (p_band) {
        case Band::Easy: return {3, 2, 1};
        case Band::Medium: return {2, 3, 1};
        case Band::Hard: break;
    }
    return {2, 2, 2};
}

float BackstageRevealTime(float p_timeToMix, int p_turn) {
    float speed = 1.0f;
    // The first turn runs at speed 1 and each later one adds 0.02. With a mix time of 1, turn 6
    // has speed 1.1 and lasts 2.0 seconds.
    for (int k = 1; k < p_turn; ++k) speed += 0.02f;
    return p_timeToMix * 2.2f / speed;
}

const char* ResultKey(float p_score) {
    static const char* const keys[] = {"result_botch", "result_horrible", "result_poor",
                                       "result_good",  "result_great",    "result_perfect"};
    // The clamp keeps the index inside the six keys: 2.9 reads result_poor, and scores below 0 or
    // above 5 take the end words.
    return keys[Clamp(engine::MathUtil::SafeToInt(p_score), 0, 5)];
}

bool IsGoodResult(float p_score) { return engine::MathUtil::SafeToInt(p_score) >= 3; }

float HalfStars(float p_rating) {
    // Rounds to the nearest half, where MatchRating rounds down: 3.25 becomes 3.5 here and would
    // be 3.0 there.
    return static_cast<float>(engine::MathUtil::RoundHalfAwayFromZero(2.0 * static_cast<double>(p_rating)) / 2.0);
}

}  // namespace MinigameMath
