#include "home/HomeRankBox.h"

#include <memory>

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "persistence/SaveManager.h"
#include "screens/ViewFeed.h"

namespace {
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}
}  // namespace

void HomeRankBox::LangSelect() {
    const screens::RaiseOnExit raise{changed};
    const bool competition = _kind == home::BoardKind::Competition;
    _title = home::BoardText(_kind, competition ? "competition_title" : "multiplay_title");
    _leaderboardText = home::BoardText(_kind, "leaderboard_text");
}

void HomeRankBox::Tick(float realTime) {
    if (_reloading) return;  // one reload at a time: the next waits for this one's answer
    if (realTime - _lastUpdateTime < _checkInterval) return;
    _lastUpdateTime = realTime;
    _reloading = true;
    const int serial = ++_loadSerial;
    // A load's answer may come twice; only its first ends the reload, each refreshes the box.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<void> alive = _alive;
    home::LoadRunningBoard(_kind, [this, serial, answered, alive](bool success, const std::string&) {
        if (alive.expired()) return;
        if (serial == _loadSerial && !*answered) _reloading = false;
        *answered = true;
        Refresh(success);
    });
}

void HomeRankBox::Refresh(bool success) {
    PlayerData* player = Player();
    if (!player) return;
    // A reload that changed nothing the box shows is not drawn again.
    const std::string shownBefore = _endtimeText + '\n' + _positionText + '\n' + _endtimeInfo + '\n' + _rankingInfo;
    const std::string week = home::CurrentWeekName(_kind);
    if (home::DoingWeek(*player, _kind) != week) {
        home::StartNewWeek(*player, _kind, week);
        if (SaveManager::instance) SaveManager::instance->UpdateDoingLeaderboardWeek([](bool, const std::string&) {});
    }
    const int rank = home::BoardRank(*player, _kind);
    engine::Log::Info("My rank in leaderboards: " + std::to_string(rank));
    const bool open = home::PeriodOpen(_kind);
    if (open) {
        bReset = false;
        _endtimeText = home::BoardText(_kind, "end_time_text");
        _positionText = home::BoardText(_kind, "position_text");
    } else {
        if (!bReset) {
            bReset = true;
            if (SaveManager::instance)
                SaveManager::instance->UpdateDoingLeaderboardWeek([](bool, const std::string&) {});
            // The period closed while the player watched: read the closed period's board first,
            // which settles the final place and the pending flag, then ask for the reward.
            if (!_readingLastBoard) {
                _readingLastBoard = true;
                std::weak_ptr<void> alive = _alive;
                home::LoadLastBoard(_kind, [this, alive](bool, const std::string&) {
                    if (alive.expired() || !_readingLastBoard) return;  // gone, or a second answer
                    _readingLastBoard = false;
                    PlayerData* p = Player();
                    // Only a reward still due is offered: one already taken is never paid twice.
                    if (p && home::PendingReward(*p, _kind) != 0 && askForReward) askForReward();
                });
            }
        }
        _endtimeText = home::BoardText(_kind, "restarts_text");
        _positionText = home::BoardText(_kind, "final_position_text");
    }
    _endtimeInfo = home::RankBoxTime(home::PeriodTimeLeft(_kind, open));
    _rankingInfo = home::RankLabel(rank, success);
    _rankingWidth = 10.0f * static_cast<float>(_rankingInfo.size()) + 10.0f;
    _rankingHeight = 30.0f;
    if (_endtimeText + '\n' + _positionText + '\n' + _endtimeInfo + '\n' + _rankingInfo != shownBefore) changed.Invoke();
}
