#include "show/MatchMoveManager.h"

#include "data/LevelProgressionDataManager.h"
#include "data/MinigamesDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "show/MinigameMath.h"

namespace {

PlayerData* LivePlayer() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}

}  // namespace

void MatchMoveManager::Activate(Enums::MoveType p_moveType, float p_difficulty, const std::string& p_commentary) {
    _moveType = p_moveType;
    _commentary = p_commentary;
    _showingResult = false;
    _moveScore = 0;
    _active = true;
    _baseDifficulty = p_difficulty;

    const MinigamesDataManager* tuning = MinigamesDataManager::instance;
    const PlayerData* player = LivePlayer();
    MinigameMath::Range bonus{0.0f, 0.0f}, modifier{1.0f, 1.0f};
    float base = 1.0f, stat = 0.0f;
    switch (p_moveType) {
        case Enums::MoveType::AERIAL:
            if (tuning) {
                bonus = tuning->AerialMoveStatusDifficultyBonusRange();
                modifier = tuning->AerialMoveDifficultyModifierRange();
                base = tuning->AerialMoveBaseSweepTime();
            }
            if (player) stat = player->Speed();
            break;
        case Enums::MoveType::SUBMISSION:
            if (tuning) {
                bonus = tuning->SubmissionMoveStatusDifficultyBonusRange();
                modifier = tuning->SubmissionMoveDifficultyModifierRange();
                base = tuning->SubmissionMoveOpponentBaseAddRatio();
            }
            if (player) stat = player->Technical();
            break;
        default:
            _moveType = Enums::MoveType::POWER;
            if (tuning) {
                bonus = tuning->PowerMoveStatusDifficultyBonusRange();
                modifier = tuning->PowerMoveDifficultyModifierRange();
                base = tuning->PowerMoveBaseSweepTime();
            }
            if (player) stat = player->Strength();
            break;
    }
    _statusDifficulty = MinigameMath::StatusDifficulty(p_difficulty, stat, bonus);
    _gameValue = base * MinigameMath::DifficultyModifier(_statusDifficulty, modifier);

    switch (_moveType) {
        case Enums::MoveType::AERIAL: _aerial.Start(tuning ? tuning->AerialMoveReadyTime() : 1.0f, _gameValue); break;
        case Enums::MoveType::SUBMISSION: {
            SubmissionMoveGame::Tuning t;
            t.opponentPull = _gameValue;
            if (tuning) {
                t.readyTime = tuning->SubmissionMoveReadyTime();
                t.opponentStepTime = tuning->SubmissionMoveOpponentAddRatioTime();
                t.duration = tuning->SubmissionMoveMinigameDuration();
                t.playerAdd = tuning->SubmissionMovePlayerAddRatio();
            }
            _submission.Start(t);
            break;
        }
        default: _power.Start(_gameValue, _powerCurveType); break;
    }
}

void MatchMoveManager::KUpdate(float p_deltaTime) {
    if (!_active || _showingResult) return;
    std::optional<int> grade;
    // submission, power, aerial: only the running one acts
    if (_submission.InReady() || _submission.InGame()) grade = _submission.Tick(p_deltaTime);
    if (!grade && _power.InGame()) grade = _power.Tick(p_deltaTime);
    if (!grade && (_aerial.InReady() || _aerial.InGame())) grade = _aerial.Tick(p_deltaTime);
    if (grade) MoveEnded(*grade);
}

void MatchMoveManager::Tap() {
    if (!_active || _showingResult) return;
    if (const auto grade = TapMoveGame(_moveType, _power, _aerial, _submission)) MoveEnded(*grade);
}

void MatchMoveManager::MoveEnded(int p_moveScore) {
    // the stat of the move's kind grows by the grade's bonus, a botch included
    if (PlayerData* player = LivePlayer()) {
        const float bonus = LevelProgressionDataManager::instance
                                ? LevelProgressionDataManager::instance->GetMinigameMoveBonusValue(p_moveScore)
                                : 0.0f;
        switch (_moveType) {
            case Enums::MoveType::AERIAL: player->RawSpeed(player->RawSpeed() + bonus); break;
            case Enums::MoveType::SUBMISSION: player->RawTechnical(player->RawTechnical() + bonus); break;
            default: player->RawStrength(player->RawStrength() + bonus); break;
        }
    }
    _moveScore = p_moveScore;
    _showingResult = true;
    moveDone.Invoke(p_moveScore);
}

void MatchMoveManager::NextButton() {
    if (!_showingResult) return;
    moveResult.Invoke(_moveScore);
}

void MatchMoveManager::Deactivate() {
    _power.Stop();
    _aerial.Stop();
    _submission.Stop();
    _active = false;
    _showingResult = false;
}
