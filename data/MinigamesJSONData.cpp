/*
 * Reads and writes the minigames document, with M as a local short name for its root struct. The
 * root handles three general numbers itself and passes one section to each game type, and the move
 * sections in turn hold DifficultyRange values with their own pair of methods. Nothing is checked
 * or corrected at this stage; MinigamesDataManager does that on its own copies. A new field needs
 * a line in both directions here, and one in GetLoadedData before the games can see it.
 */
#include "data/MinigamesJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;
using M = MinigamesJSONData;

// Min may be larger than Max, and the order is kept, since some factors shrink from one end of the
// range to the other.
void M::DifficultyRange::FromJson(const Json& j) {
    Read(j, "Min", Min);
    Read(j, "Max", Max);
}
void M::DifficultyRange::ToJson(Json& j) const {
    Write(j, "Min", Min);
    Write(j, "Max", Max);
}

// Unlike the aerial and submission sections, this one has no ReadyTime.
void M::PowerM::FromJson(const Json& j) {
    Read(j, "DifficultyModifierRange", DifficultyModifierRange);
    Read(j, "StatusDifficultyBonusRange", StatusDifficultyBonusRange);
    Read(j, "BaseSweepTime", BaseSweepTime);
}
void M::PowerM::ToJson(Json& j) const {
    Write(j, "DifficultyModifierRange", DifficultyModifierRange);
    Write(j, "StatusDifficultyBonusRange", StatusDifficultyBonusRange);
    Write(j, "BaseSweepTime", BaseSweepTime);
}

// Of these values the manager guards the modifier range and the sweep time; the status bonus range
// and ReadyTime pass through as read.
void M::AerialM::FromJson(const Json& j) {
    Read(j, "DifficultyModifierRange", DifficultyModifierRange);
    Read(j, "StatusDifficultyBonusRange", StatusDifficultyBonusRange);
    Read(j, "BaseSweepTime", BaseSweepTime);
    Read(j, "ReadyTime", ReadyTime);
}
void M::AerialM::ToJson(Json& j) const {
    Write(j, "DifficultyModifierRange", DifficultyModifierRange);
    Write(j, "StatusDifficultyBonusRange", StatusDifficultyBonusRange);
    Write(j, "BaseSweepTime", BaseSweepTime);
    Write(j, "ReadyTime", ReadyTime);
}

// The opponent's ratio, its step time, the duration and the modifier range must be above zero to
// survive the manager's guards. PlayerAddRatio has no such guard.
void M::SubmissionM::FromJson(const Json& j) {
    Read(j, "DifficultyModifierRange", DifficultyModifierRange);
    Read(j, "StatusDifficultyBonusRange", StatusDifficultyBonusRange);
    Read(j, "OpponentBaseAddRatio", OpponentBaseAddRatio);
    Read(j, "OpponentAddRatioTime", OpponentAddRatioTime);
    Read(j, "ReadyTime", ReadyTime);
    Read(j, "MinigameDuration", MinigameDuration);
    Read(j, "PlayerAddRatio", PlayerAddRatio);
}
void M::SubmissionM::ToJson(Json& j) const {
    Write(j, "DifficultyModifierRange", DifficultyModifierRange);
    Write(j, "StatusDifficultyBonusRange", StatusDifficultyBonusRange);
    Write(j, "OpponentBaseAddRatio", OpponentBaseAddRatio);
    Write(j, "OpponentAddRatioTime", OpponentAddRatioTime);
    Write(j, "ReadyTime", ReadyTime);
    Write(j, "MinigameDuration", MinigameDuration);
    Write(j, "PlayerAddRatio", PlayerAddRatio);
}

// Times and difficulties come as separate easy, medium and hard fields, not as ranges, so each is
// stored without any relation between them being enforced.
void M::PromoM::FromJson(const Json& j) {
    Read(j, "TimeToMemorize", TimeToMemorize);
    Read(j, "TimeToMix", TimeToMix);
    Read(j, "PromoEasyBaseTime", PromoEasyBaseTime);
    Read(j, "PromoMediumBaseTime", PromoMediumBaseTime);
    Read(j, "PromoHardBaseTime", PromoHardBaseTime);
    Read(j, "PromoEasyDifficulty", PromoEasyDifficulty);
    Read(j, "PromoMediumDifficulty", PromoMediumDifficulty);
    Read(j, "PromoHardDifficulty", PromoHardDifficulty);
}
void M::PromoM::ToJson(Json& j) const {
    Write(j, "TimeToMemorize", TimeToMemorize);
    Write(j, "TimeToMix", TimeToMix);
    Write(j, "PromoEasyBaseTime", PromoEasyBaseTime);
    Write(j, "PromoMediumBaseTime", PromoMediumBaseTime);
    Write(j, "PromoHardBaseTime", PromoHardBaseTime);
    Write(j, "PromoEasyDifficulty", PromoEasyDifficulty);
    Write(j, "PromoMediumDifficulty", PromoMediumDifficulty);
    Write(j, "PromoHardDifficulty", PromoHardDifficulty);
}

// The first two values form the medium band and make sense only together: the manager tests them
// as a pair.
void M::FromJson(const Json& j) {
    Read(j, "MediumDifficultyStartPoint", MediumDifficultyStartPoint);
    Read(j, "MediumDifficultyEndPoint", MediumDifficultyEndPoint);
    Read(j, "ManagerDifficultyReduction", ManagerDifficultyReduction);
    Read(j, "PowerMove", PowerMove);
    Read(j, "AerialMove", AerialMove);
    Read(j, "SubmissionMove", SubmissionMove);
    Read(j, "Promo", Promo);
}
// Writes what the document held, not what the games use. A PowerMove.BaseSweepTime of 0 is written
// back as 0, although the manager replaces its own copy with 1.2.
void M::ToJson(Json& j) const {
    Write(j, "MediumDifficultyStartPoint", MediumDifficultyStartPoint);
    Write(j, "MediumDifficultyEndPoint", MediumDifficultyEndPoint);
    Write(j, "ManagerDifficultyReduction", ManagerDifficultyReduction);
    Write(j, "PowerMove", PowerMove);
    Write(j, "AerialMove", AerialMove);
    Write(j, "SubmissionMove", SubmissionMove);
    Write(j, "Promo", Promo);
}
