#pragma once
#include <string>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "show/MoveGames.h"

class PlayerData;

// Plays one move of a match: opens the game of the move's kind, tuned by the match difficulty
// and the player's stat of that kind, shows the result word and hands the grade back to the
// commentary. The game's stat bonus goes to the player as soon as a game ends.
class MatchMoveManager : public engine::Component {
public:
    // Raised with the grade when the player leaves the result.
    engine::Event<int> moveResult;
    // Raised with the grade as soon as the game ends.
    engine::Event<int> moveDone;

    // Scene value: the easing curve of the power bar (0 to 4).
    int _powerCurveType = 3;

    void KInitialize() {}
    void KUpdate(float p_deltaTime);
    void Activate(Enums::MoveType p_moveType, float p_difficulty, const std::string& p_commentary);
    // The tap area of the move screen.
    void Tap();
    // The result's next button.
    void NextButton();
    void Deactivate();

    bool IsActive() const { return _active; }
    bool ShowingResult() const { return _showingResult; }
    Enums::MoveType CurrentMove() const { return _moveType; }
    const std::string& Commentary() const { return _commentary; }
    int MoveScore() const { return _moveScore; }
    // The game's own numbers for the read-out: match difficulty, status difficulty, value.
    float BaseDifficulty() const { return _baseDifficulty; }
    float StatusDifficulty() const { return _statusDifficulty; }
    float GameValue() const { return _gameValue; }

    const PowerMoveGame& Power() const { return _power; }
    const AerialMoveGame& Aerial() const { return _aerial; }
    const SubmissionMoveGame& Submission() const { return _submission; }

private:
    PowerMoveGame _power;
    AerialMoveGame _aerial;
    SubmissionMoveGame _submission;
    Enums::MoveType _moveType = Enums::MoveType::NONE;
    std::string _commentary;
    bool _active = false;
    bool _showingResult = false;
    int _moveScore = 0;
    float _baseDifficulty = 1.0f;
    float _statusDifficulty = 1.0f;
    float _gameValue = 0.0f;

    void MoveEnded(int p_moveScore);
};
