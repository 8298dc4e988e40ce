#pragma once
#include <optional>
#include <string>

#include "data/Enums.h"
#include "engine/Component.h"
#include "ui/Animator.h"
#include "ui/CanvasGroup.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "persistence/MultiplayJSONData.h"
#include "show/MoveGames.h"

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class UIHeadlineDate;
class UIHeadlinePlayer;

// The online one-on-one: looks for an opponent in the duel queue for at most the search limit
// (a simulated opponent steps in after half of it), counts down, plays move games against the
// opponent's live total for the match time, waits a little for the opponent to finish, and
// shows the result with the weekly board's points. Everything it says goes through the queue
// operations of the save service.
//
// Answers of the queue are tagged with the search they belong to: once the search ended or the
// player left, a late answer does nothing, and a duel starts its countdown only once.
class MultiplayManager : public engine::Component {
public:
    engine::Action goToHome;

    // Scene values.
    int _limiteSearchTime = 60;
    int _limiteMatchTime = 30;
    // Seconds of waiting as a creator before the simulated opponent steps in.
    int _botAfterSeconds = 30;
    // Seconds a finished player waits for the opponent's finish before the result is shown
    // with the opponent's last total.
    int _opponentFinishWaitSeconds = 4;
    int _powerCurveType = 0;
    float _crowdVolume = 0.11f;
    float _lightningClipVolume = 1.0f;
    float _circleMaxScale = 1.0f;
    float _circleMinScale = 0.3f;
    static constexpr int NameCap = 20;

    // Results: 2 win, 1 loss, 0 draw; no contest when the duel could not be read at all.
    static constexpr int Win = 2, Loss = 1, Draw = 0, NoContest = -1;
    // Weekly board points of a result, with or without a one-on-one outfit.
    static int PointsFor(int result, bool outfit);
    // A name from the other device as it is shown: printable characters only, at most NameCap.
    static std::string ShownName(const std::string& name);

    // --- scene objects
    engine::GameObject* multiplayMenu = nullptr;
    engine::GameObject* topBar = nullptr;
    UIHeadlinePlayer* _playerHeadline = nullptr;
    UIHeadlineDate* _dateHeadline = nullptr;
    // search and countdown
    engine::GameObject* opponentScreen = nullptr;
    engine::GameObject* searchObject = nullptr;
    // The search's entrance: the waiting panel fades in and lightning strikes.
    ui::CanvasGroup* _waitingfiledCanvasGroup = nullptr;
    ui::CanvasGroup* _lightningCanvasGroup = nullptr;
    ui::Animator* _lightningAnimator = nullptr;
    static int DoLightning();
    int LightningStrikes() const { return _lightningStrikes; }
    ui::Text* remainingTitle = nullptr;
    engine::GameObject* foundObject = nullptr;
    ui::Text* opponentName = nullptr;
    ui::Text* difficultyLevel = nullptr;
    ui::Text* beginsTitle = nullptr;
    // match
    engine::GameObject* moveScreen = nullptr;
    ui::Text* myscoreText = nullptr;
    ui::Text* opscoreText = nullptr;
    ui::Text* discountText = nullptr;
    ui::Text* instruction = nullptr;
    ui::Text* prompt = nullptr;
    engine::GameObject* resultObject = nullptr;
    ui::Image* resultContainer = nullptr;
    ui::Text* resultText = nullptr;
    engine::GameObject* timesupText = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::GameObject* powerGame = nullptr;
    ui::Image* powerMarker = nullptr;
    float powerBarWidth = 860.0f;
    engine::GameObject* aerialGame = nullptr;
    ui::Image* aerialRing = nullptr;
    engine::GameObject* submissionGame = nullptr;
    ui::Image* submissionCircle = nullptr;
    float submissionCircleSize = 760.0f;
    // result
    engine::GameObject* resultScreen = nullptr;
    engine::GameObject* _wonRibbon = nullptr;
    engine::GameObject* _loseText = nullptr;
    engine::GameObject* _drawText = nullptr;
    ui::Text* _result = nullptr;
    ui::Text* _opName = nullptr;
    ui::Text* _pointsText = nullptr;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    // Buttons.
    void Tap();
    void NextButton();
    void ProceedButton();
    void LeaveSearch();
    // The back key: gives up a search, leaves the result; a match in play keeps going.
    void BackKey();

    // --- what the flow holds (read by tests)
    enum class Phase { Idle, Searching, Countdown, Playing, Finished, Result };
    Phase phase() const { return _phase; }
    const std::string& duelId() const { return _duelID; }
    bool isJoinA() const { return _isJoinA; }
    int moveScore() const { return _moveScore; }
    int shownOpponentScore() const { return _botScore != 0 ? _botScore : _oppoScore; }
    bool nextShown() const { return _nextShown; }
    int lastResult() const { return _lastResult; }
    int lastPoints() const { return _lastPoints; }
    const std::optional<MultiplayPlayingEntryData>& resultInfo() const { return _resultInfo; }
    Enums::MoveType matchType() const { return _matchType; }
    bool moveInGame() const;
    float powerValue() const { return _power.SliderValue(); }
    float ringSize() const { return _aerial.RingSize(); }
    const std::string& opponent() const { return _oppoName; }
    int difficulty() const { return static_cast<int>(_limitDifficulty); }

private:
    Phase _phase = Phase::Idle;
    int _generation = 0;
    float _limitSearchTime = 0.0f;
    float _limitMatchTime = 0.0f;
    float _limitDifficulty = 1.0f;
    std::string _duelID;
    std::string _oppoName;
    bool _isJoinA = false;
    bool _isFinished = false;
    bool _moving = false;  // a grade is shown or being posted
    bool _posting = false;
    bool _searchSounds = false;  // the crowd loop runs and the music rests  // a score post is on its way
    bool _postsFailed = false;
    int _moveScore = 0, _oppoScore = 0, _botScore = 0;
    bool _vsBot = false;  // the opponent is the simulated one
    int _lastResult = 0, _lastPoints = 0;
    bool _recordRead = false;
    bool _nextShown = false;
    std::optional<MultiplayPlayingEntryData> _resultInfo;
    Enums::MoveType _matchType = Enums::MoveType::NONE;
    PowerMoveGame _power;
    AerialMoveGame _aerial;
    SubmissionMoveGame _submission;
    engine::RoutineHandle _ticker, _wait, _countdown, _clock, _opponentWait;

    bool Live(int gen) const { return gen == _generation; }
    void StopFlow();
    void StartSearch();
    void GoHome();
    void OnQueueChecked(int gen, int state, const std::string& data);
    void OnDuelFound(int gen, const std::string& id, const std::string& json);
    void StartMatch(bool isJoinA, const MultiplayPlayingJSONData& record);
    void StartMoveGame(Enums::MoveType type);
    void ShowMoveGame();
    void MoveEnded(int grade);
    void FinishMatch();
    void ForceResult();
    void TakeRecord(const MultiplayPlayingEntryData& record);
    void ShowResult(int result, int points);

    engine::Routine SearchTicker(int gen);
    engine::Routine Intro(int gen);
    int _lightningStrikes = 0;
    engine::Routine OpponentWait(int gen, std::string id);
    engine::Routine DuelWait(int gen, std::string id);
    engine::Routine Countdown(int gen);
    engine::Routine MatchClock(int gen);
    engine::Routine NextGame(int gen);
    engine::Routine OpponentFinishWait(int gen);
    engine::Routine MarkFinished(int gen);
};
