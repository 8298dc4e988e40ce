/*
 * Runs one move from its opening to its grade. Activate tunes and starts one of three small games,
 * KUpdate feeds it time and Tap feeds it taps, and whichever of these yields a grade hands it to
 * MoveEnded. From then on the result flag blocks both until Activate or Deactivate clears it,
 * while NextButton passes the stored grade on.
 */
#include "show/MatchMoveManager.h"

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"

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

    const MoveGameTuning tuning = TuneMoveGame(p_moveType, p_difficulty);
    // Tuning turns every kind but aerial and submission into POWER, so the switches here, in Tap
    // and in MoveEnded work on the kind that really runs.
    _moveType = tuning.kind;
    _statusDifficulty = tuning.statusDifficulty;
    _gameValue = tuning.value;

    switch (_moveType) {
        case Enums::MoveType::AERIAL: _aerial.Start(tuning.aerialReadyTime, _gameValue); break;
        case Enums::MoveType::SUBMISSION: _submission.Start(tuning.submission); break;
        default: _power.Start(_gameValue, _powerCurveType); break;
    }
}

void MatchMoveManager::KUpdate(float p_deltaTime) {
    if (!_active || _showingResult) return;
    std::optional<int> grade;
    // submission, power, aerial: only the running one acts
    if (_submission.InReady() || _submission.InGame()) grade = _submission.Tick(p_deltaTime);
    // A grade from one game skips the other ticks of this frame. Power and aerial sweep to and fro
    // until tapped, so just the submission hold can end here.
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
    // Set before moveDone goes out, so its listeners already find ShowingResult and MoveScore up
    // to date.
    _showingResult = true;
    moveDone.Invoke(p_moveScore);
}

void MatchMoveManager::NextButton() {
    if (!_showingResult) return;
    moveResult.Invoke(_moveScore);
}

void MatchMoveManager::Deactivate() {
    // All three stop whatever the kind, so none can tick on under the next move.
    _power.Stop();
    _aerial.Stop();
    _submission.Stop();
    _active = false;
    _showingResult = false;
}
