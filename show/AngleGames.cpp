/*
 * Runs two timed games as state machines that draw nothing. Start resets a game, Tick adds the
 * frame's time and handles one state, and Press or Pick brings in the player's input between
 * ticks. A press in the lights game changes the state at once, while the box game stores the pick
 * for its next Tick. The Tick that finishes a game returns the rating and clears _active, after
 * which ticks return nothing until the next Start.
 */
#include "show/AngleGames.h"

#include <algorithm>

#include "engine/MathUtil.h"

namespace {
// Null means the shared generator; one passed in is kept by pointer, so it must outlive the game.
engine::Random& Draws(engine::Random* r) { return r ? *r : engine::Random::Shared(); }
}  // namespace

void InRingLightGame::Start(MinigameMath::Band p_band, int p_buttonCount, engine::Random* p_random) {
    _random = p_random;
    _taps = 0.0f;
    _rating = 0.0f;
    timeToReact = MinigameMath::InRingStartReactTime(p_band, 1.0f);
    timeToWait = 1.0f;
    _correct = false;
    _timer = 0.0f;
    _looks.assign(static_cast<size_t>(std::max(0, p_buttonCount)), Look::Unlit);
    _lit = -1;
    _active = true;
    _state = State::WAITING;
}

InRingLightGame::Look InRingLightGame::LookOf(int p_button) const {
    if (p_button < 0 || p_button >= static_cast<int>(_looks.size())) return Look::Unlit;
    return _looks[static_cast<size_t>(p_button)];
}

std::optional<float> InRingLightGame::Tick(float p_deltaTime) {
    if (!_active) return std::nullopt;
    _timer += p_deltaTime;
    switch (_state) {
        case State::WAITING:
            if (_taps >= _maxTaps || _looks.empty()) {
                _state = State::FINISHED;
            } else if (_timer > timeToWait) {
                // every button may light, the last one included
                _lit = Draws(_random).Range(0, static_cast<int>(_looks.size()));
                _looks[static_cast<size_t>(_lit)] = Look::Lit;
                _timer = 0.0f;
                _state = State::CLICKING;
            }
            break;
        case State::CLICKING:
            // The timer is not reset, so the next Tick passes the CLICKED check as well and, with
            // _correct false, ends the game.
            if (_timer > timeToReact) _state = State::CLICKED;  // a miss
            break;
        case State::CLICKED:
            if (_timer > timeToReact) {
                _timer = 0.0f;
                _taps += 1.0f;
                // Taps 6, 12, 18 and so on shorten both times: by default timeToWait goes 1.0,
                // 0.75, 0.5. The tap is counted before its outcome is judged, so a failed one
                // counts too.
                if (engine::MathUtil::SafeToInt(_taps) % 6 == 0) {
                    timeToReact -= reactTimePerSixTaps;
                    timeToWait -= waitTimePerSixTaps;
                }
                if (!_correct) {
                    _state = State::FINISHED;
                } else {
                    _rating += MinigameMath::InRingPressValue;
                    if (_lit >= 0) _looks[static_cast<size_t>(_lit)] = Look::Unlit;
                    _correct = false;
                    _state = State::WAITING;
                }
            }
            break;
        case State::FINISHED: break;
    }
    if (_state == State::FINISHED) {
        // Adding up press values in float can leave small errors; rounding to two decimals keeps
        // them out of the result.
        _rating = static_cast<float>(engine::MathUtil::RoundHalfEven(static_cast<double>(_rating), 2));
        _active = false;
        return _rating;
    }
    return std::nullopt;
}

void InRingLightGame::Press(int p_button) {
    // Only the first press during a light counts, since it moves the state out of CLICKING.
    if (!_active || _state != State::CLICKING || _lit < 0) return;
    if (p_button == _lit) {
        _looks[static_cast<size_t>(_lit)] = Look::Good;
        _correct = true;
    } else {
        _looks[static_cast<size_t>(_lit)] = Look::Fail;
    }
    // the timer runs on: the outcome shows for the rest of the reaction time
    _state = State::CLICKED;
}

float BackstageBoxGame::ValueOf(BoxType p_type) {
    switch (p_type) {
        case BoxType::STAR: return 1.0f;
        case BoxType::HALFSTAR: return 0.5f;
        case BoxType::CIRCLE: break;
    }
    return 0.0f;
}

void BackstageBoxGame::Start(MinigameMath::Band p_band, float p_timeToMemorize, float p_timeToMix,
                             engine::Random* p_random) {
    _random = p_random;
    _timeToMemorize = p_timeToMemorize;
    _timeToMix = p_timeToMix;
    _rating = 0.0f;
    _timer = 0.0f;
    _speedMultiplier = 1.0f;
    _turns = _initTurns;
    _picked = _pending = -1;
    _open = false;
    // The deal holds for the whole game and must be set before Shuffle, which rebuilds the boxes
    // from its counts.
    _deal = MinigameMath::BackstageDeal(p_band);
    Shuffle();
    _active = true;
    _state = State::WAITING;
}

void BackstageBoxGame::Shuffle() {
    _boxes.clear();
    _boxes.insert(_boxes.end(), static_cast<size_t>(_deal.stars), BoxType::STAR);
    _boxes.insert(_boxes.end(), static_cast<size_t>(_deal.halfStars), BoxType::HALFSTAR);
    _boxes.insert(_boxes.end(), static_cast<size_t>(_deal.circles), BoxType::CIRCLE);
    Draws(_random).Shuffle(_boxes);
}

void BackstageBoxGame::Pick(int p_box) {
    if (!_active || _state != State::WAITING) return;
    if (p_box < 0 || p_box >= static_cast<int>(_boxes.size())) return;
    _pending = p_box;
}

std::optional<float> BackstageBoxGame::Tick(float p_deltaTime) {
    if (!_active) return std::nullopt;
    _timer += p_deltaTime;
    switch (_state) {
        case State::WAITING:
            if (_turns <= 0 || _rating >= 5.0f) {
                _state = State::FINISHED;
                _timer = 0.0f;
            } else if (_timer > _timeToMemorize) {
                // too slow: the turn is lost and no box opens
                _state = State::CLICKED;
                _timer = 0.0f;
                // The time limit is tested before the pick, so a pick waiting in the same tick is
                // dropped instead of opening a box next turn.
                _pending = -1;
            } else if (_pending >= 0) {
                _timer = 0.0f;
                _picked = _pending;
                _pending = -1;
                _open = true;
                // Capped at 5: 4.5 plus a full star gives 5.0, and the next WAITING tick then ends
                // the game with turns left over.
                _rating = std::min(5.0f, _rating + ValueOf(_boxes[static_cast<size_t>(_picked)]));
                _state = State::CLICKED;
            }
            break;
        case State::CLICKED:
            // With _timeToMix at 0.7 the first pause is 0.7 * 2.2 = 1.54 s; each turn adds 0.02 to
            // the divisor, so the second is 1.54 / 1.02, about 1.51 s.
            if (_timer > _timeToMix * 2.2f / _speedMultiplier) {
                _picked = -1;
                _timer = 0.0f;
                _speedMultiplier += 0.02f;
                _turns -= 1;
                // After the last turn the boxes are neither dealt again nor closed, so an opened
                // set stays in view.
                if (_turns > 0) {
                    Shuffle();
                    _open = false;
                }
                _state = State::WAITING;
            }
            break;
        case State::FINISHED: break;
    }
    if (_state == State::FINISHED) {
        _active = false;
        return _rating;
    }
    return std::nullopt;
}
