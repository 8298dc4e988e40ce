#include "data/MinigamesDataManager.h"

#include "engine/Singleton.h"

void MinigamesDataManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple MinigamesDataManager!");
}

void MinigamesDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

namespace {
MinigamesDataManager::Range ToRange(const MinigamesJSONData::DifficultyRange& r) { return {r.Min, r.Max}; }
}  // namespace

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
}
