#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "home/HomeBoards.h"
#include "shell/language/LanguageCtrl.h"

namespace engine {
class Sprite;
}

// A weekly board screen of the home hub: last period's winner, the medal rows, ranks 4 to 15
// and the window around the player's own place, the rules with the month's gear bonus, the
// prizes, and the countdown to the end of the period (or, between periods, to the restart,
// while the closed period's board is read again now and then). The competition and one-on-one
// screens are this one with their own board.
class HomeBoardScreenManager : public LanguageCtrl {
public:
    enum class Page { Lists, Rules, Prizes };

    engine::Action goToMain;
    engine::Action goTo1on1Game;  // the one-on-one screen's start button

    engine::GameObject* _screen = nullptr;
    float _CheckConnectionInterval = 1.0f;
    // Between periods the closed board is read at most this often (seconds of real time).
    float _lastBoardReadInterval = 5.0f;
    // The rules view's figures.
    std::vector<int> _ratingsValueList{5, 10, 20, 35, 50};
    int _resultWinValue = 30, _resultSecondValue = 15, _resultLoseValue = 5;
    std::vector<int> _usingGearsValue{50, 25};
    // The month marks of the gear lines, one per month (index = month - 1); may be short.
    std::vector<std::shared_ptr<engine::Sprite>> _usingGearsMarkMaleSprite, _usingGearsMarkFemaleSprite;

    // State.
    bool _isActive = false;
    bool _activate = false;
    int _nSelected = 1;  // competition: 1 board, 2 prizes; one-on-one: 1 board, 2 rules, 3 prizes
    Page _page = Page::Lists;

    // What the screen shows.
    std::string _title, _endTimeText, _endTimeInfo, _beltUserInfo, _seeRulesText, _beltStyleInfo;
    std::vector<home::BoardRow> _medalRows, _listRows;
    home::GearRules _gearRules;
    std::string _gearTitle[2];
    std::shared_ptr<engine::Sprite> _gearMark[2];
    engine::Action changed;  // raised whenever what its view shows changed
    // Offline the board cannot fill in: the screen says so, and after a Fight now it says that
    // a one-on-one needs a connection (empty when online).
    std::string _offlineNotice;

    explicit HomeBoardScreenManager(home::BoardKind kind) : _kind(kind) {}
    home::BoardKind kind() const { return _kind; }
    bool IsCompetition() const { return _kind == home::BoardKind::Competition; }

    void KInitialize() {}
    void LangSelect() override;
    void Activate();
    void Deactivate();
    void KUpdate();
    void BackButton();

    void LeaderboardButton();
    void PrizesButton();
    void RulesButton();
    void SeeRulesButton();
    void SeeListsButton();
    void Go1on1Button();

    void ShowLeaderboardRankingInfo();
    void ShowRulesInfo();
    void ShowEndRemaingInfo(float realTime);
    // The month of the server clock, 1 to 12.
    int ServerMonth() const;

    bool readingLastBoard() const { return _readingLastBoard; }
    static bool Offline();

private:
    void Changed();
    home::BoardKind _kind;
    float _lastUpdateEndRemaingTime = -100.0f;
    float _lastBoardReadTime = -100.0f;
    bool _readingLastBoard = false;
    bool _fightTriedOffline = false;
    void ShowOfflineNotice();
};

class HomeCompetitionManager : public HomeBoardScreenManager {
public:
    HomeCompetitionManager() : HomeBoardScreenManager(home::BoardKind::Competition) {}
};

class HomeMultiplayManager : public HomeBoardScreenManager {
public:
    HomeMultiplayManager() : HomeBoardScreenManager(home::BoardKind::Multiplay) {}
};
