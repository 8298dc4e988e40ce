/*
 * Holds the rules of the three move games and the tuning that sets them up. Each game is started,
 * ticked with the frame time and tapped; a returned number is the final grade and an empty result
 * means play goes on. Power and aerial end on a tap, while the submission hold can also end in its
 * Tick. TuneMoveGame works out the times and pull from difficulty, stat and the designer's data
 * before a game starts.
 */
#include "show/MoveGames.h"

#include "data/MinigamesDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/MathUtil.h"
#include "show/MinigameMath.h"

void PowerMoveGame::Start(float p_sweepTime, int p_curveType) {
    _sweepTime = p_sweepTime;
    _type = p_curveType;
    _timer = 0.0f;
    _slider = 0.0f;
    _goingBack = false;
    _inGame = true;  // no ready phase
}

std::optional<int> PowerMoveGame::Tick(float p_deltaTime) {
    if (!_inGame) return std::nullopt;
    _timer += p_deltaTime;
    // A sweep time of zero counts as a finished sweep, which avoids dividing by it.
    const float t = _sweepTime > 0.0f ? _timer / _sweepTime : 1.0f;
    _slider = MinigameMath::PowerSliderValue(_type, engine::MathUtil::Clamp(t, 0.0f, 1.0f), _goingBack);
    // The slider is set before the turn, so the frame that passes the sweep time still shows the
    // end of the bar. Time beyond it is dropped: with a sweep of 1.0, a timer of 1.02 gives t = 1
    // and the way back starts from 0.
    if (_timer > _sweepTime) {
        _timer = 0.0f;
        _goingBack = !_goingBack;
    }
    return std::nullopt;
}

std::optional<int> PowerMoveGame::Tap() {
    if (!_inGame) return std::nullopt;
    _inGame = false;
    // Grades the slider as the last Tick left it, not the moment of the tap between frames. A tap
    // before the first Tick finds 0 and scores 0.
    return MinigameMath::PowerScore(_slider);
}

void AerialMoveGame::Start(float p_readyTime, float p_shrinkTime) {
    _readyTime = p_readyTime;
    _shrinkTime = p_shrinkTime;
    _size = InitialRingSize;
    _timer = 0.0f;
    _growing = false;
    _inGame = false;
    _inReady = true;
}

void AerialMoveGame::StartRunning(float p_shrinkTime) {
    // Start must come first: it resets ring and timer but also raises the ready flag, which the
    // next lines undo to skip the pause.
    Start(0.0f, p_shrinkTime);
    _inReady = false;
    _inGame = true;
}

void AerialMoveGame::Move(float p_deltaTime) {
    _timer += p_deltaTime;
    _size = MinigameMath::AerialRingSize(InitialRingSize, _timer, _shrinkTime, _growing);
    // As with the power bar, the ring reaches its end size before the direction flips.
    if (_timer > _shrinkTime) {
        _timer = 0.0f;
        _growing = !_growing;
    }
}

std::optional<int> AerialMoveGame::Tick(float p_deltaTime) {
    if (_inReady) {
        _timer += p_deltaTime;
        if (_timer <= _readyTime) return std::nullopt;
        _inReady = false;
        _inGame = true;
        _timer = 0.0f;
        // the frame that ends the pause already moves the ring
    }
    if (_inGame) Move(p_deltaTime);
    return std::nullopt;
}

bool AerialMoveGame::TapPromptShown() const { return _inGame && MinigameMath::AerialTapPromptShown(_size); }

std::optional<int> AerialMoveGame::Tap() {
    if (!_inGame) return std::nullopt;  // a tap while getting ready does nothing
    _inGame = false;
    return MinigameMath::AerialScore(_size);
}

void SubmissionMoveGame::Start(const Tuning& p_tuning) {
    _tuning = p_tuning;
    _timer = 0.0f;
    _opponentTimer = 0.0f;
    // The hold starts even. The player wins at 1, and the opponent wins at 0 unless a floor is
    // set.
    _ratio = 0.5f;
    _inGame = false;
    _inReady = true;
}

float SubmissionMoveGame::Scale(float p_ratio, float p_maxScale, float p_minScale) {
    // Despite their names, the first scale belongs to ratio 0 and the second to ratio 1. The clamp
    // matters because the winning tap can carry the balance past 1, as 0.95 + 0.1 does.
    return p_maxScale + (p_minScale - p_maxScale) * engine::MathUtil::Clamp(p_ratio, 0.0f, 1.0f);
}

std::optional<int> SubmissionMoveGame::Tick(float p_deltaTime) {
    // In this mode time does not end the ready phase; the first Tap does.
    if (_inReady && _tuning.startOnFirstTap) return std::nullopt;
    if (_inReady) {
        _timer += p_deltaTime;
        if (_timer <= _tuning.readyTime) return std::nullopt;
        _inReady = false;
        _inGame = true;
        _timer = 0.0f;
        // Without this flag the hold's clock starts on the next frame. With it, the frame that
        // ends the pause already counts towards both timers.
        if (!_tuning.holdFromPauseFrame) return std::nullopt;
    }
    if (!_inGame) return std::nullopt;
    _timer += p_deltaTime;
    _opponentTimer += p_deltaTime;
    // There is at most one pull a tick, however long the frame. When a pull and the end of the
    // hold fall due together, the pull goes first and the end waits for the next tick, so the
    // grade includes it.
    if (_opponentTimer > _tuning.opponentStepTime) {
        _opponentTimer = 0.0f;
        _ratio -= _tuning.opponentPull;
        // With a floor the opponent can't win outright: the balance stops there and the hold runs
        // until the player wins or time is up.
        if (_tuning.ratioFloor) {
            if (_ratio < *_tuning.ratioFloor) _ratio = *_tuning.ratioFloor;
        } else if (_ratio <= 0.0f) {
            _inGame = false;
            return 0;
        }
    } else if (_timer > _tuning.duration) {
        _inGame = false;
        return MinigameMath::SubmissionEndScore(_ratio);
    }
    return std::nullopt;
}

std::optional<int> SubmissionMoveGame::Tap() {
    if (_inReady && _tuning.startOnFirstTap) {
        // The first tap just opens the hold and adds nothing to the balance; both timers are still
        // zero from Start.
        _inReady = false;
        _inGame = true;
        return std::nullopt;
    }
    if (!_inGame) return std::nullopt;
    _ratio += _tuning.playerAdd;
    if (_ratio >= 1.0f) {
        _inGame = false;
        return 5;
    }
    return std::nullopt;
}

std::optional<int> TapMoveGame(Enums::MoveType kind, PowerMoveGame& power, AerialMoveGame& aerial,
                               SubmissionMoveGame& submission) {
    switch (kind) {
        case Enums::MoveType::AERIAL: return aerial.Tap();
        case Enums::MoveType::SUBMISSION: return submission.Tap();
        default: return power.Tap();
    }
}

// Kinds pair with stats as in MatchMoveManager::MoveEnded, so a change to one switch belongs in
// the other too. Without a player the stat counts as 0.
float MoveStat(Enums::MoveType p_kind, const PlayerData* p_player) {
    if (!p_player) return 0.0f;
    switch (p_kind) {
        case Enums::MoveType::AERIAL: return p_player->Speed();
        case Enums::MoveType::SUBMISSION: return p_player->Technical();
        default: return p_player->Strength();
    }
}

MoveGameTuning TuneMoveGame(Enums::MoveType p_kind, float p_difficulty, float p_stat,
                            const MinigamesDataManager* p_designer) {
    MoveGameTuning t;
    t.kind = p_kind == Enums::MoveType::AERIAL || p_kind == Enums::MoveType::SUBMISSION ? p_kind : Enums::MoveType::POWER;
    t.difficulty = p_difficulty;
    t.stat = p_stat;
    // These neutral values apply when there is no designer data: the bonus adds nothing and the
    // factor is 1, so the game's value is 1 whatever the difficulty.
    MinigameMath::Range bonus{0.0f, 0.0f}, modifier{1.0f, 1.0f};
    float base = 1.0f;
    if (p_designer) {
        switch (t.kind) {
            case Enums::MoveType::AERIAL:
                bonus = p_designer->AerialMoveStatusDifficultyBonusRange();
                modifier = p_designer->AerialMoveDifficultyModifierRange();
                base = p_designer->AerialMoveBaseSweepTime();
                t.aerialReadyTime = p_designer->AerialMoveReadyTime();
                break;
            case Enums::MoveType::SUBMISSION:
                bonus = p_designer->SubmissionMoveStatusDifficultyBonusRange();
                modifier = p_designer->SubmissionMoveDifficultyModifierRange();
                base = p_designer->SubmissionMoveOpponentBaseAddRatio();
                t.submission.readyTime = p_designer->SubmissionMoveReadyTime();
                t.submission.opponentStepTime = p_designer->SubmissionMoveOpponentAddRatioTime();
                t.submission.duration = p_designer->SubmissionMoveMinigameDuration();
                t.submission.playerAdd = p_designer->SubmissionMovePlayerAddRatio();
                break;
            default:
                bonus = p_designer->PowerMoveStatusDifficultyBonusRange();
                modifier = p_designer->PowerMoveDifficultyModifierRange();
                base = p_designer->PowerMoveBaseSweepTime();
                break;
        }
    }
    t.statusDifficulty = MinigameMath::StatusDifficulty(p_difficulty, p_stat, bonus);
    // With base 2, a status difficulty of 3 and a modifier range of (1.5, 0.6), the factor is 1.5
    // - 0.9 x 2/9 = 1.3 and the value 2.6. It serves as a sweep time, a shrink time or a pull,
    // depending on the kind.
    t.value = base * MinigameMath::DifficultyModifier(t.statusDifficulty, modifier);
    // Filled in for every kind, though it has a meaning just for the submission hold.
    t.submission.opponentPull = t.value;
    return t;
}

// Takes stat and designer data from the live singletons; either may be missing, and the full
// overload copes with both cases.
MoveGameTuning TuneMoveGame(Enums::MoveType p_kind, float p_difficulty) {
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    return TuneMoveGame(p_kind, p_difficulty, MoveStat(p_kind, player), MinigamesDataManager::instance);
}
