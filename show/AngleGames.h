#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Random.h"
#include "show/MinigameMath.h"

// The rules of the two angle games without their drawing. Each Tick returns the rating once,
// in the frame the game finishes.

// In the ring: buttons light one at a time; press the lit one before the reaction time runs
// out. Every six presses the lights come faster. A miss, a wrong press or the last press ends it.
class InRingLightGame {
public:
    enum class State { WAITING, CLICKING, CLICKED, FINISHED };
    enum class Look { Unlit, Lit, Good, Fail };

    float _maxTaps = 30.0f;
    float reactTimePerSixTaps = 0.1f;
    float waitTimePerSixTaps = 0.25f;

    void Start(MinigameMath::Band p_band, int p_buttonCount, engine::Random* p_random = nullptr);
    std::optional<float> Tick(float p_deltaTime);
    void Press(int p_button);

    State state() const { return _state; }
    bool IsActive() const { return _active; }
    int LitButton() const { return _lit; }
    Look LookOf(int p_button) const;
    float Rating() const { return _rating; }
    float Taps() const { return _taps; }
    float TimeToReact() const { return timeToReact; }
    float TimeToWait() const { return timeToWait; }
    // Seconds until the next button lights (0 unless waiting).
    float TimeToNextLight() const { return _state == State::WAITING && _active ? std::max(0.0f, timeToWait - _timer) : 0.0f; }

    float timeToReact = 1.0f;
    float timeToWait = 1.0f;

private:
    engine::Random* _random = nullptr;
    State _state = State::FINISHED;
    std::vector<Look> _looks;
    int _lit = -1;
    bool _active = false;
    bool _correct = false;
    float _timer = 0.0f;
    float _taps = 0.0f;
    float _rating = 0.0f;
};

// Backstage: six boxes hide stars, half stars and circles; each turn the player opens one and
// collects its value before the boxes are dealt again. Six turns or five stars end it.
class BackstageBoxGame {
public:
    enum class State { WAITING, CLICKED, FINISHED };
    enum class BoxType { STAR, HALFSTAR, CIRCLE };

    int _initTurns = 6;

    void Start(MinigameMath::Band p_band, float p_timeToMemorize, float p_timeToMix,
               engine::Random* p_random = nullptr);
    std::optional<float> Tick(float p_deltaTime);
    // A box's button: kept for the frame's turn, only while waiting for a pick.
    void Pick(int p_box);

    State state() const { return _state; }
    bool IsActive() const { return _active; }
    bool BoxesOpen() const { return _open; }
    int Picked() const { return _picked; }
    int TurnsLeft() const { return _turns; }
    float Rating() const { return _rating; }
    float SpeedMultiplier() const { return _speedMultiplier; }
    const std::vector<BoxType>& Boxes() const { return _boxes; }
    static float ValueOf(BoxType p_type);

private:
    engine::Random* _random = nullptr;
    MinigameMath::BoxDeal _deal;
    std::vector<BoxType> _boxes;
    State _state = State::FINISHED;
    bool _active = false;
    bool _open = false;
    int _picked = -1;
    int _pending = -1;
    int _turns = 6;
    float _timer = 0.0f;
    float _rating = 0.0f;
    float _speedMultiplier = 1.0f;
    float _timeToMemorize = 1.0f;
    float _timeToMix = 1.0f;

    void Shuffle();
};
