/*
 * Takes the loaded minigames document into the scene's single tuning component and keeps unusable
 * numbers away from the games. GetLoadedData first copies every value, then replaces the guarded
 * ones that are not above zero with a fallback and logs each refusal. The medium difficulty band
 * is treated differently: a bad one is only logged, and NearestSoundDifficultyBands works out the
 * band to use instead.
 */
#include "data/MinigamesDataManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Singleton.h"

void MinigamesDataManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple MinigamesDataManager!");
}

// Pairs with the claim in Awake: the pointer is static and outlives the component, so it must be
// given up here or it would dangle.
void MinigamesDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

namespace {
// Min goes to first and Max to second without sorting, because a range may run downwards: the
// default power move factor goes from 1.5 to 0.5.
MinigamesDataManager::Range ToRange(const MinigamesJSONData::DifficultyRange& r) { return {r.Min, r.Max}; }

// The move games divide by the sweep and shrink times and step the opponent by the pull: a
// base or a factor of zero (or less, or not a number) at either end of its range would stall
// or break a game, so such tuning is refused with a log line and the game's own value stands.
void KeepPositive(float& value, float fallback, const char* name) {
    if (value > 0.0f) return;  // also false for NaN
    engine::Log::Warning(std::string("Minigames tuning refused: ") + name + " must be above 0; using " +
                         std::to_string(fallback));
    value = fallback;
}
void KeepPositive(MinigamesDataManager::Range& range, MinigamesDataManager::Range fallback, const char* name) {
    // Only the sign of each end is checked, not their order, and NaN fails too. One bad end
    // replaces the whole pair, so a power move range of (1.4, 0) becomes (1.5, 0.5), not (1.4,
    // 0.5).
    if (range.first > 0.0f && range.second > 0.0f) return;
    engine::Log::Warning(std::string("Minigames tuning refused: ") + name + " must be above 0 at both ends; using (" +
                         std::to_string(fallback.first) + ", " + std::to_string(fallback.second) + ")");
    range = fallback;
}
}  // namespace

// The copy must come before the guards, since they inspect and overwrite the members, not the
// document. Loading again replaces everything, including fallbacks set by an earlier load.
void MinigamesDataManager::GetLoadedData(const MinigamesJSONData& d) {
    _mediumDifficultyStartPoint = d.MediumDifficultyStartPoint;
    _mediumDifficultyEndPoint = d.MediumDifficultyEndPoint;
    _managerDifficultyReduction = d.ManagerDifficultyReduction;
    _powerMoveDifficultyModifierRange = ToRange(d.PowerMove.DifficultyModifierRange);
    _powerMoveStatusDifficultyBonusRange = ToRange(d.PowerMove.StatusDifficultyBonusRange);
    _powerMoveBaseSweepTime = d.PowerMove.BaseSweepTime;
    _aerialMoveDifficultyModifierRange = ToRange(d.AerialMove.DifficultyModifierRange);
    _aerialMoveStatusDifficultyBonusRange = ToRange(d.AerialMove.StatusDifficultyBonusRange);
    _aerialMoveBaseSweepTime = d.AerialMove.BaseSweepTime;
    _aerialMoveReadyTime = d.AerialMove.ReadyTime;
    _submissionMoveDifficultyModifierRange = ToRange(d.SubmissionMove.DifficultyModifierRange);
    _submissionMoveStatusDifficultyBonusRange = ToRange(d.SubmissionMove.StatusDifficultyBonusRange);
    _submissionMoveOpponentBaseAddRatio = d.SubmissionMove.OpponentBaseAddRatio;
    _submissionMoveOpponentAddRatioTime = d.SubmissionMove.OpponentAddRatioTime;
    _submissionMoveReadyTime = d.SubmissionMove.ReadyTime;
    _submissionMoveMinigameDuration = d.SubmissionMove.MinigameDuration;
    _submissionMovePlayerAddRatio = d.SubmissionMove.PlayerAddRatio;
    _promoTimeToMemorize = d.Promo.TimeToMemorize;
    _promoTimeToMix = d.Promo.TimeToMix;
    _promoEasyBaseTime = d.Promo.PromoEasyBaseTime;
    _promoMediumBaseTime = d.Promo.PromoMediumBaseTime;
    _promoHardBaseTime = d.Promo.PromoHardBaseTime;
    _promoEasyDifficulty = d.Promo.PromoEasyDifficulty;
    _promoMediumDifficulty = d.Promo.PromoMediumDifficulty;
    _promoHardDifficulty = d.Promo.PromoHardDifficulty;

    // Guards cover the sweep times, the opponent's pull and its step time, the submission duration
    // and the three difficulty factors. Status bonus ranges, ready times, the player's ratio and
    // the promo values stay as written, even at zero.
    KeepPositive(_powerMoveBaseSweepTime, DefaultPowerMoveBaseSweepTime, "PowerMove.BaseSweepTime");
    KeepPositive(_powerMoveDifficultyModifierRange, DefaultPowerMoveDifficultyModifierRange,
                 "PowerMove.DifficultyModifierRange");
    KeepPositive(_aerialMoveBaseSweepTime, DefaultAerialMoveBaseSweepTime, "AerialMove.BaseSweepTime");
    KeepPositive(_aerialMoveDifficultyModifierRange, DefaultAerialMoveDifficultyModifierRange,
                 "AerialMove.DifficultyModifierRange");
    KeepPositive(_submissionMoveOpponentBaseAddRatio, DefaultSubmissionMoveOpponentBaseAddRatio,
                 "SubmissionMove.OpponentBaseAddRatio");
    // This fallback and the next are literals here, while the others are named constants in the
    // header.
    KeepPositive(_submissionMoveOpponentAddRatioTime, 0.25f, "SubmissionMove.OpponentAddRatioTime");
    KeepPositive(_submissionMoveMinigameDuration, 5.0f, "SubmissionMove.MinigameDuration");
    KeepPositive(_submissionMoveDifficultyModifierRange, DefaultSubmissionMoveDifficultyModifierRange,
                 "SubmissionMove.DifficultyModifierRange");
    // The members keep the document's band even when it is unsound, so code that needs a sound one
    // has to pass both points through NearestSoundDifficultyBands.
    if (!SoundDifficultyBands(_mediumDifficultyStartPoint, _mediumDifficultyEndPoint)) {
        const Range used = NearestSoundDifficultyBands(_mediumDifficultyStartPoint, _mediumDifficultyEndPoint);
        engine::Log::Warning("Medium difficulty band " + std::to_string(_mediumDifficultyStartPoint) + " to " +
                             std::to_string(_mediumDifficultyEndPoint) +
                             " leaves a difficulty without a reward band; the show uses " +
                             std::to_string(used.first) + " to " + std::to_string(used.second));
    }
}

// Together the tests leave whole starts from 3 to 7 and whole ends from 4 to 8, with the end above
// the start. So (4, 7) passes, (4.5, 7) fails because trunc gives 4, and (5, 5) fails for lack of
// width.
bool MinigamesDataManager::SoundDifficultyBands(float start, float end) {
    return std::isfinite(start) && std::isfinite(end) && start == std::trunc(start) && end == std::trunc(end) &&
           start > 2.0f && start < end && end < 9.0f;
}

MinigamesDataManager::Range MinigamesDataManager::NearestSoundDifficultyBands(float start, float end) {
    if (SoundDifficultyBands(start, end)) return {start, end};
    // The start is settled first, and a start that is not finite counts as 4. The cap of 7 leaves
    // room for an end of at most 8; it also keeps the lower bound of the next clamp from passing
    // its upper bound, which std::clamp does not allow.
    const float s = std::clamp(std::isfinite(start) ? engine::MathUtil::RoundHalfEven(start) : 4.0f, 3.0f, 7.0f);
    // The end follows the settled start, at least one above it. For example (2.5, 2.5) rounds to 2
    // and 2 and gives (3, 4), while (7, 3) gives (7, 8).
    const float e = std::clamp(std::isfinite(end) ? engine::MathUtil::RoundHalfEven(end) : 7.0f, s + 1.0f, 8.0f);
    return {s, e};
}
