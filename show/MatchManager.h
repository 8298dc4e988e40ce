#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "screens/ViewFeed.h"
#include "shell/state/MatchInfo.h"
#include "show/MoveGameView.h"
#include "show/SegmentParts.h"
#include "show/SegmentResultFlow.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

class MatchCommentaryManager;
class MatchMoveManager;
class UIHeadlineDate;
class UIHeadlinePlayer;
namespace screens {
class PanelStack;
}

// The match screen: the commentary of the match with its move games, then the rating.
// It takes the match from the blackboard when it opens.
class MatchManager : public engine::Component {
public:
    engine::Action goToHome;
    engine::Action goToWorld;
    // Raised whenever what the screen shows changed: a commentary step, a move game that runs;
    // the view listens.
    engine::Action viewChanged;
    screens::ViewFeed view;

    // Scene fields.
    engine::GameObject* screen = nullptr;
    MatchCommentaryManager* commentary = nullptr;
    MatchMoveManager* moves = nullptr;
    screens::PanelStack* panels = nullptr;
    segment::Header header;
    UIHeadlinePlayer* _playerHeadline = nullptr;  // the top bar: level, money, miles
    UIHeadlineDate* _dateHeadline = nullptr;
    ui::Text* titleName = nullptr;
    std::vector<ui::Text*> lineLabels;   // the newest line last
    std::vector<ui::Image*> lineBoxes;
    ui::Button* nextButton = nullptr;
    ui::Text* speedText = nullptr;
    // The move screen.
    engine::GameObject* moveScreen = nullptr;
    ui::Text* moveCommentary = nullptr;
    ui::Text* moveInstruction = nullptr;
    ui::Text* movePrompt = nullptr;
    MoveGameView moveGames;
    ui::Button* tapArea = nullptr;
    segment::ResultBox moveResult;
    SegmentResultFlow results;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
    void Back() {}

    // The buttons.
    void NextButton();
    void SpeedButton();
    void TapButton();
    void MoveNextButton();

    const MatchInfo& Info() const { return _matchInfo; }
    float LastRating() const { return _rating; }

private:
    MatchInfo _matchInfo;
    float _rating = -1.0f;
    bool _wonWorldTitle = false;
    bool _wonMidTitle = false;

    void MatchResult(float p_rating);
    void ConfigureResults();
    void SyncView();
    void SyncMove();
};
