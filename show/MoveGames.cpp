#include "show/MoveGames.h"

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
    const float t = _sweepTime > 0.0f ? _timer / _sweepTime : 1.0f;
    _slider = MinigameMath::PowerSliderValue(_type, engine::MathUtil::Clamp(t, 0.0f, 1.0f), _goingBack);
    if (_timer > _sweepTime) {
        _timer = 0.0f;
        _goingBack = !_goingBack;
    }
    return std::nullopt;
}

std::optional<int> PowerMoveGame::Tap() {
    if (!_inGame) return std::nullopt;
    _inGame = false;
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

void AerialMoveGame::Move(float p_deltaTime) {
    _timer += p_deltaTime;
    _size = MinigameMath::AerialRingSize(InitialRingSize, _timer, _shrinkTime, _growing);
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
    _ratio = 0.5f;
    _inGame = false;
    _inReady = true;
}

float SubmissionMoveGame::Scale(float p_ratio, float p_maxScale, float p_minScale) {
    return p_maxScale + (p_minScale - p_maxScale) * engine::MathUtil::Clamp(p_ratio, 0.0f, 1.0f);
}

std::optional<int> SubmissionMoveGame::Tick(float p_deltaTime) {
    if (_inReady) {
        _timer += p_deltaTime;
        if (_timer <= _tuning.readyTime) return std::nullopt;
        _inReady = false;
        _inGame = true;
        _timer = 0.0f;
        if (!_tuning.holdFromPauseFrame) return std::nullopt;
    }
    if (!_inGame) return std::nullopt;
    _timer += p_deltaTime;
    _opponentTimer += p_deltaTime;
    if (_opponentTimer > _tuning.opponentStepTime) {
        _opponentTimer = 0.0f;
        _ratio -= _tuning.opponentPull;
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
