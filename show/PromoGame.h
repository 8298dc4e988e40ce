#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "engine/Random.h"

// The promo memory game's rules without their drawing. Ten tiles show promo lines; five are
// marked right while the player memorises them, then the tiles swap places three times and the
// player has to find the five again before time runs out. The rating is the right tiles found.
class PromoGame {
public:
    enum class State { MEMORIZING, ANSWERING, MIXING, FINISHED };
    enum class Look { Neutral, Correct, Wrong };

    static constexpr int TileCount = 10;
    static constexpr int RightCount = 5;
    static constexpr int Shuffles = 3;

    struct Tile {
        int id = 0;
        int position = 0;           // grid cell 0..9
        std::string text;
        Look look = Look::Neutral;
        std::pair<float, float> from{0, 0}, to{0, 0};  // cell coordinates of the current move
        std::pair<float, float> at{0, 0};
    };

    // The lines for a disposition: face, heel, or for a tweener the face lines and then every
    // heel line not already among them.
    static std::vector<std::string> LinesFor(Enums::Disposition p_disposition, const std::vector<std::string>& p_face,
                                             const std::vector<std::string>& p_heel);

    // A practice forgives: a wrong line is only marked, and the game goes on.
    bool wrongPickEnds = true;
    // Whether running out of answer time ends the game; when not, the time only paces the bar.
    bool answerTimeEnds = true;

    // Starts a game. A bank shorter than the ten tiles deals its lines again rather than
    // running dry; an empty bank leaves the tiles blank (logged).
    void Start(const std::vector<std::string>& p_lines, float p_timeToMemorize, float p_timeToMix, float p_timeToAnswer,
               engine::Random* p_random = nullptr);
    // Returns the number of right tiles found in the frame the game finishes.
    std::optional<int> Tick(float p_deltaTime);
    std::optional<int> Select(int p_id);

    State state() const { return _state; }
    bool IsActive() const { return _active; }
    bool Perfect() const { return _perfect; }
    int Found() const { return static_cast<int>(_found.size()); }
    int MixCount() const { return _mixCount; }
    float TimeToAnswer() const { return _timeToAnswer; }
    // 0..1: how much of the memorising or answering time has gone.
    float TimerBar() const { return _timerBar; }
    // Seconds the running clock (memorising or answering) lasts in all; 0 when none runs.
    float TimerSpan() const {
        return _state == State::MEMORIZING ? _timeToMemorize : _state == State::ANSWERING ? _timeToAnswer : 0.0f;
    }
    const std::vector<Tile>& Tiles() const { return _tiles; }
    const std::vector<int>& RightTiles() const { return _right; }
    bool IsRight(int p_id) const;

private:
    engine::Random* _random = nullptr;
    std::vector<Tile> _tiles;
    std::vector<int> _right;
    std::vector<int> _found;
    State _state = State::FINISHED;
    bool _active = false;
    bool _perfect = false;
    float _timer = 0.0f;
    float _timerBar = 0.0f;
    float _timeToMemorize = 1.0f;
    float _timeToMix = 1.0f;
    float _timeToAnswer = 1.0f;
    int _mixCount = 0;

    void Mix();
    int Finish(bool p_perfect);
};
