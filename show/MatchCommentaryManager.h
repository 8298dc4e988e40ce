#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "engine/AudioClip.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/state/MatchInfo.h"
#include "show/CommentaryBanks.h"

class MatchMoveManager;
class PlayerData;

// Tells a match as a running commentary: a setup line, general lines at a steady pace, each
// move announced and handed to the move games, a line on how it went, the finish decided
// before the bell and, in a title match, who leaves with the gold. Then it turns the move
// grades into the match rating. In English some lines are also spoken.
class MatchCommentaryManager : public LanguageCtrl {
public:
    // One line box of the commentary list.
    struct Line {
        std::string text;
        bool isMove = false;   // a move announcement
        bool closing = false;  // the match's closing line
    };

    // Raised with the match rating when the player leaves the finished match.
    engine::Event<float> matchOver;
    // Raised after a step that changed what the screen shows (a line, the next button, the
    // speed, the title); a step that changed none of it raises nothing.
    engine::Action changed;

    MatchMoveManager* moveManager = nullptr;

    // Scene values.
    std::pair<int, int> _generalCommentaryQuantityRange{0, 0};
    float _newCommentaryBaseTime = 1.0f;
    int _commentaryDisableSpeed = 3;
    std::vector<int> _commentarySpeeds{1};
    std::shared_ptr<engine::AudioClip> _bellSFX, _crowdSFX;
    float _crowdVolume = 0.11f;

    // The draws of the match; the shared generator unless a test gives its own.
    engine::Random* random = nullptr;
    // Fills the banks for a language; reads the shipped documents unless a test gives its own.
    std::function<void(CommentaryBanks&, Enums::Lang)> bankLoader;
    // The player record; the live one unless a test gives its own.
    std::shared_ptr<PlayerData> _playerData;

    static constexpr const char* PlayerColor = "<color=#f5b149>";
    static constexpr const char* OpponentColor = "<color=#fb309f>";

    void KInitialize();
    void LangSelect() override;
    void Activate(const MatchInfo& p_matchInfo);
    void KUpdate();
    void Tick(float p_deltaTime);
    void NextButton();
    void SpeedButton();
    void Deactivate();

    // What the screen shows.
    const std::vector<Line>& Lines() const { return _lines; }
    bool NextButtonShown() const { return _nextShown; }
    std::string NextButtonText() const;
    std::string SpeedText() const;
    const std::string& EventName() const { return _eventName; }
    const std::string& EventSubtitle() const { return _eventSubtitle; }
    const std::string& TitleName() const { return _titleName; }
    bool TitleNameShown() const { return _titleNameShown; }
    const MatchInfo& Info() const { return _matchInfo; }
    bool IsActive() const { return _active; }

    bool InMatch() const { return _inMatch; }
    bool InMove() const { return _inMove; }
    bool MatchFinished() const { return _matchFinished; }
    bool EndDone() const { return _endDone; }
    int MoveQuantity() const { return _moveQuantity; }
    int MoveCount() const { return _moveCount; }
    int TotalScore() const { return _totalScore; }
    float CommentarySpeed() const { return _commentarySpeed; }
    Enums::MoveType MoveType() const { return _moveType; }
    bool IsTitleMatch() const;
    const CommentaryBanks& Banks() const { return _banks; }
    // The voice clips asked for, in order ("Audio/Commentary/Male/SetupMatch/0").
    const std::vector<std::string>& VoiceRequests() const { return _voiceRequests; }

    // The events of the move games.
    void MoveResult(int p_moveScore);
    void DefineAndPlayMoveFeedback(int p_score);

private:
    using Bank = CommentaryBanks::Bank;

    CommentaryBanks _banks;
    MatchInfo _matchInfo;
    bool _dirty = false;
    void Advance(float p_deltaTime);
    void ShowNext(bool p_shown);
    void Flush();
    std::vector<Line> _lines;
    std::string _eventName, _eventSubtitle, _titleName;
    bool _titleNameShown = false;
    bool _active = false;
    bool _nextShown = false;
    bool _inMatch = false;
    bool _matchFinished = false;
    bool _endDone = false;
    int _totalScore = 0;
    float _commentarySpeed = 1.0f;
    int _commentarySpeedIndex = 0;
    float _newCommentaryTimer = 0.0f;
    int _nextMoveGap = 0;
    int _normalCommentaryCount = 0;
    int _lastUsedGeneralCommentary = -1;
    bool _inMove = false;
    bool _inAfterMove = false;
    Enums::MoveType _moveType = Enums::MoveType::NONE;
    std::string _moveCommentary;
    int _moveQuantity = 3;
    int _moveCount = 0;
    std::string _playerNameString, _playerFinisherNameString, _opponentNameString;
    std::string _playerPlain, _opponentPlain;
    std::vector<std::string> _voiceRequests;

    // The end of the match plays as steps, each after its own wait.
    struct EndStep {
        std::function<float()> wait;
        std::function<void()> action;
    };
    std::deque<EndStep> _endSteps;
    float _endTimer = 0.0f;
    float _endWait = 0.0f;
    bool _endWaitTaken = false;

    engine::Random& Draws() const;
    PlayerData* Player() const;
    std::string Text(const char* p_key) const;
    float Interval() const { return _newCommentaryBaseTime / _commentarySpeed; }
    int DrawGap();
    std::optional<std::pair<int, std::string>> Pick(Bank p_bank, int p_avoid = -1);
    std::string TitleText() const;
    std::string Promotion() const;
    Line& AddLine(std::string p_text, bool p_isMove = false);
    void PlayCommentary(int p_index, Enums::CommentaryType p_kind);
    void PlayBell();
    void StartEnd();
    void RunEnd(float p_deltaTime);
};
