#pragma once
#include <utility>

#include "data/MinigamesJSONData.h"
#include "engine/Component.h"

// The designer's tuning of the show minigames, read-only to the games. One per scene.
// Values hold their scene settings (0 when not set) until the "Minigames" document loads.
class MinigamesDataManager : public engine::Component {
public:
    using Range = std::pair<float, float>;  // (min, max)

    static inline MinigamesDataManager* instance = nullptr;

    // What a move game falls back on when the document gives a sweep time, shrink time or
    // pull (or a factor on one) that is not above zero: the shipped tuning.
    static constexpr float DefaultPowerMoveBaseSweepTime = 1.2f;
    static constexpr Range DefaultPowerMoveDifficultyModifierRange{1.5f, 0.5f};
    static constexpr float DefaultAerialMoveBaseSweepTime = 1.5f;
    static constexpr Range DefaultAerialMoveDifficultyModifierRange{1.6f, 0.55f};
    static constexpr float DefaultSubmissionMoveOpponentBaseAddRatio = 0.05f;
    static constexpr Range DefaultSubmissionMoveDifficultyModifierRange{0.6f, 1.7f};

    float _mediumDifficultyStartPoint = 0.0f;
    float _mediumDifficultyEndPoint = 0.0f;
    float _managerDifficultyReduction = 0.0f;
    Range _powerMoveDifficultyModifierRange{0.0f, 0.0f};
    Range _powerMoveStatusDifficultyBonusRange{0.0f, 0.0f};
    float _powerMoveBaseSweepTime = 0.0f;
    Range _aerialMoveDifficultyModifierRange{0.0f, 0.0f};
    Range _aerialMoveStatusDifficultyBonusRange{0.0f, 0.0f};
    float _aerialMoveBaseSweepTime = 0.0f;
    float _aerialMoveReadyTime = 0.0f;
    Range _submissionMoveDifficultyModifierRange{0.0f, 0.0f};
    Range _submissionMoveStatusDifficultyBonusRange{0.0f, 0.0f};
    float _submissionMoveOpponentBaseAddRatio = 0.0f;
    float _submissionMoveOpponentAddRatioTime = 0.0f;
    float _submissionMoveReadyTime = 0.0f;
    float _submissionMoveMinigameDuration = 0.0f;
    float _submissionMovePlayerAddRatio = 0.0f;
    float _promoTimeToMemorize = 0.0f;
    float _promoTimeToMix = 0.0f;
    float _promoEasyBaseTime = 0.0f;
    float _promoMediumBaseTime = 0.0f;
    float _promoHardBaseTime = 0.0f;
    float _promoEasyDifficulty = 0.0f;
    float _promoMediumDifficulty = 0.0f;
    float _promoHardDifficulty = 0.0f;

    float MediumDifficultyStartPoint() const { return _mediumDifficultyStartPoint; }
    float MediumDifficultyEndPoint() const { return _mediumDifficultyEndPoint; }
    float ManagerDifficultyReduction() const { return _managerDifficultyReduction; }
    Range PowerMoveDifficultyModifierRange() const { return _powerMoveDifficultyModifierRange; }
    Range PowerMoveStatusDifficultyBonusRange() const { return _powerMoveStatusDifficultyBonusRange; }
    float PowerMoveBaseSweepTime() const { return _powerMoveBaseSweepTime; }
    Range AerialMoveDifficultyModifierRange() const { return _aerialMoveDifficultyModifierRange; }
    Range AerialMoveStatusDifficultyBonusRange() const { return _aerialMoveStatusDifficultyBonusRange; }
    float AerialMoveBaseSweepTime() const { return _aerialMoveBaseSweepTime; }
    float AerialMoveReadyTime() const { return _aerialMoveReadyTime; }
    Range SubmissionMoveDifficultyModifierRange() const { return _submissionMoveDifficultyModifierRange; }
    Range SubmissionMoveStatusDifficultyBonusRange() const { return _submissionMoveStatusDifficultyBonusRange; }
    float SubmissionMoveOpponentBaseAddRatio() const { return _submissionMoveOpponentBaseAddRatio; }
    float SubmissionMoveOpponentAddRatioTime() const { return _submissionMoveOpponentAddRatioTime; }
    float SubmissionMoveReadyTime() const { return _submissionMoveReadyTime; }
    float SubmissionMoveMinigameDuration() const { return _submissionMoveMinigameDuration; }
    float SubmissionMovePlayerAddRatio() const { return _submissionMovePlayerAddRatio; }
    float PromoTimeToMemorize() const { return _promoTimeToMemorize; }
    float PromoTimeToMix() const { return _promoTimeToMix; }
    float PromoEasyBaseTime() const { return _promoEasyBaseTime; }
    float PromoMediumBaseTime() const { return _promoMediumBaseTime; }
    float PromoHardBaseTime() const { return _promoHardBaseTime; }
    float PromoEasyDifficulty() const { return _promoEasyDifficulty; }
    float PromoMediumDifficulty() const { return _promoMediumDifficulty; }
    float PromoHardDifficulty() const { return _promoHardDifficulty; }

    // Replaces every value with the document's; a sweep time, shrink time or pull that is not
    // above zero is refused (logged) and its default used; a medium band that would leave a difficulty
    // without its reward band is logged (the show then uses the nearest sound band).
    void GetLoadedData(const MinigamesJSONData& data);
    // The show's three difficulty bands (easy up to start - 1, medium start to end, hard from
    // end + 1) must each hold a whole difficulty and meet without a gap: whole numbers with
    // 2 < start < end < 9.
    static bool SoundDifficultyBands(float start, float end);
    // The same values when sound, else the nearest that are.
    static Range NearestSoundDifficultyBands(float start, float end);

protected:
    void Awake() override;
    void OnDestroy() override;
};
