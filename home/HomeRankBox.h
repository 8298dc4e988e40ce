#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "home/HomeBoards.h"

// One of the two rank boxes on the home main screen: the time left (or to the restart), the
// player's place, a reload of the running board every few seconds while the screen is shown,
// the start of a new week, and the close of a period that asks for the board reward.
class HomeRankBox {
public:
    explicit HomeRankBox(home::BoardKind kind) : _kind(kind) {}

    // Seconds of real time between reloads.
    float _checkInterval = 2.0f;
    float _lastUpdateTime = -100.0f;
    // A closed period has been noticed in this run.
    bool bReset = false;

    // What the box shows.
    std::string _title, _leaderboardText, _endtimeText, _positionText, _endtimeInfo, _rankingInfo;
    float _rankingWidth = 0.0f, _rankingHeight = 30.0f;

    // Asked for when a period closed while the box watched, once the closed period's board
    // was read (so the reward pays the place just earned).
    std::function<void()> askForReward;
    // Raised whenever what the box shows changed.
    engine::Action changed;
    // The owner's life: answers arriving after it went are dropped.
    std::weak_ptr<void> _alive;

    home::BoardKind kind() const { return _kind; }
    bool reloading() const { return _reloading; }

    // Each active frame: a reload when the interval has passed and the last one has ended.
    void Tick(float realTime);
    // The refresh after a load (or directly on activation, with success).
    void Refresh(bool success);
    void LangSelect();

private:
    home::BoardKind _kind;
    bool _reloading = false;
    bool _readingLastBoard = false;
    int _loadSerial = 0;
};
