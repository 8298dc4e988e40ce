#pragma once
#include <optional>

#include "data/Enums.h"

class MinigamesDataManager;
class PlayerData;

// The rules of the three move games without their drawing: a widget starts one, ticks it with
// the frame time, forwards taps and shows what it holds. A game ends at most once; the grade
// comes back from the Tick or Tap that ends it.

// The power move: a slider sweeps 0 -> 1 -> 0 on an easing curve; a tap grades its value.
class PowerMoveGame {
public:
    void Start(float p_sweepTime, int p_curveType);
    std::optional<int> Tick(float p_deltaTime);
    std::optional<int> Tap();
    void Stop() { _inGame = false; }
    // After a graded tap the slider sweeps on from where it stood (the practice takes taps
    // until one is perfect).
    void Resume() { _inGame = true; }

    bool InGame() const { return _inGame; }
    float SliderValue() const { return _slider; }
    float SweepTime() const { return _sweepTime; }

private:
    float _sweepTime = 1.0f;
    int _type = 0;
    float _timer = 0.0f;
    float _slider = 0.0f;
    bool _goingBack = false;
    bool _inGame = false;
};

// The aerial move: after a ready pause a ring shrinks from its rest size to nothing and grows
// back; a tap grades its width.
class AerialMoveGame {
public:
    static constexpr float InitialRingSize = 515.0f;

    void Start(float p_readyTime, float p_shrinkTime);
    // Without the ready pause: the ring takes taps and moves from the first frame.
    void StartRunning(float p_shrinkTime);
    std::optional<int> Tick(float p_deltaTime);
    std::optional<int> Tap();
    void Stop() { _inGame = _inReady = false; }
    // After a graded tap the ring moves on from the size it had.
    void Resume() { _inGame = true; }

    bool InReady() const { return _inReady; }
    bool InGame() const { return _inGame; }
    float RingSize() const { return _size; }
    bool TapPromptShown() const;
    float ShrinkTime() const { return _shrinkTime; }

private:
    float _readyTime = 0.0f;
    float _shrinkTime = 1.0f;
    float _timer = 0.0f;
    float _size = InitialRingSize;
    bool _growing = false;
    bool _inGame = false;
    bool _inReady = false;

    void Move(float p_deltaTime);
};

// The submission move: a balance starts at one half; each tap of the player pushes it up, the
// opponent pulls it down at a steady beat; 1 wins outright, 0 loses, time grades the balance.
class SubmissionMoveGame {
public:
    struct Tuning {
        float readyTime = 1.0f;
        float opponentPull = 0.05f;       // taken off the balance per opponent step
        float opponentStepTime = 0.25f;   // seconds between two opponent steps
        float duration = 5.0f;            // seconds of the hold
        float playerAdd = 0.035f;         // added per tap
        // A practice hold never ends on the opponent's pull: the balance stops here instead,
        // so the player can always still win it.
        std::optional<float> ratioFloor;
        // The one-on-one's hold already runs in the frame that ends the ready pause (the
        // show's hold starts on the next frame).
        bool holdFromPauseFrame = false;
        // The practice hold waits for the player: no pause, the first tap starts it and adds
        // nothing.
        bool startOnFirstTap = false;
    };

    void Start(const Tuning& p_tuning);
    std::optional<int> Tick(float p_deltaTime);
    std::optional<int> Tap();
    void Stop() { _inGame = _inReady = false; }

    bool InReady() const { return _inReady; }
    bool InGame() const { return _inGame; }
    float Ratio() const { return _ratio; }
    // The circle's scale for the balance: max at 0, min at 1.
    static float Scale(float p_ratio, float p_maxScale, float p_minScale);
    float OpponentPull() const { return _tuning.opponentPull; }

private:
    Tuning _tuning;
    float _timer = 0.0f;
    float _opponentTimer = 0.0f;
    float _ratio = 0.5f;
    bool _inGame = false;
    bool _inReady = false;
};

// A tap goes to the game of the move's kind; anything but aerial or submission is a power move.
// Answers the grade when the tap ended that game.
std::optional<int> TapMoveGame(Enums::MoveType p_kind, PowerMoveGame& p_power, AerialMoveGame& p_aerial,
                               SubmissionMoveGame& p_submission);

// How a move game plays for a match difficulty: the player's stat of the move's kind pushes the
// difficulty, and the designer's ranges turn it into the game's pace. The show's match and the
// tutorial's practice take their games from here.
struct MoveGameTuning {
    Enums::MoveType kind = Enums::MoveType::POWER;  // anything but aerial or submission is power
    float difficulty = 1.0f;                        // as given
    float stat = 0.0f;                              // the player's stat of that kind
    float statusDifficulty = 1.0f;                  // the difficulty pushed by the stat, 1 to 10
    float value = 0.0f;                             // sweep time, shrink time or the hold's pull
    float aerialReadyTime = 1.0f;
    SubmissionMoveGame::Tuning submission;  // its opponentPull is the value
};

// Strength for a power move, speed for an aerial, technical for a submission; 0 without a
// player.
float MoveStat(Enums::MoveType p_kind, const PlayerData* p_player);
// Without designer values the games keep their built-in pace.
MoveGameTuning TuneMoveGame(Enums::MoveType p_kind, float p_difficulty, float p_stat,
                            const MinigamesDataManager* p_designer);
// The same for the live player and the loaded designer values.
MoveGameTuning TuneMoveGame(Enums::MoveType p_kind, float p_difficulty);
