/*
 * Runs a weekly board screen from opening to closing. Activate fills the rows and texts and arms
 * the screen, the next KUpdate makes it live, and later updates refresh the countdown and the
 * offline notice. Buttons switch the page or raise goToMain and goTo1on1Game, while the view
 * learns of new field values through changed. Board data comes from the live player record by way
 * of the home functions. While the period is closed, a repeated read of the last board updates the
 * winner's name and rebuilds the rows.
 */
#include "home/HomeBoardScreenManager.h"

#include <algorithm>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/RichText.h"

namespace {
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}
}  // namespace

void HomeBoardScreenManager::Changed() {
    changed.Invoke();
}

void HomeBoardScreenManager::LangSelect() {
    const bool c = IsCompetition();
    _title = home::BoardText(_kind, c ? "competition_title" : "multiplay_title");
    _seeRulesText = home::BoardText(_kind, c ? "seerules_text" : "go1on1_text");
    _beltStyleInfo = home::BoardText(_kind, "style_title");
    Changed();
}

bool HomeBoardScreenManager::Offline() {
    // A missing connection service counts as offline.
    return !InternetConnectionManager::instance || !InternetConnectionManager::instance->IsConnected();
}

void HomeBoardScreenManager::ShowOfflineNotice() {
    std::string notice;
    if (Offline()) notice = home::BoardText(_kind, _fightTriedOffline ? "fight_offline_text" : "board_offline_text");
    // KUpdate comes here on every live update, so the view is told only when the text really
    // differs.
    if (notice == _offlineNotice) return;
    _offlineNotice = std::move(notice);
    Changed();
}

void HomeBoardScreenManager::Activate() {
    // Must be cleared before ShowOfflineNotice below, or a screen reopened offline would start
    // with the fight text of the last visit.
    _fightTriedOffline = false;
    _nSelected = 1;
    _activate = true;
    _page = Page::Lists;
    if (_screen) _screen->SetActive(true);
    if (IsCompetition()) ShowRulesInfo();
    ShowLeaderboardRankingInfo();
    // Moves the last refresh far into the past so that the interval test lets the next call
    // through: at time 0 the gap is 100 seconds against the default interval of 1.
    _lastUpdateEndRemaingTime = -100.0f;
    ShowEndRemaingInfo(engine::Time::unscaledTime());
    ShowOfflineNotice();
}

void HomeBoardScreenManager::Deactivate() {
    _isActive = false;
    // Also drops an activation that KUpdate has not picked up yet, so a screen closed at once does
    // not come alive afterwards.
    _activate = false;
    if (_screen) _screen->SetActive(false);
    Changed();
}

void HomeBoardScreenManager::KUpdate() {
    // Until this step has run, _isActive is false and BackButton and Go1on1Button ignore presses.
    if (_activate) {
        _isActive = true;
        _activate = false;
        Changed();
    }
    if (_isActive) {
        ShowEndRemaingInfo(engine::Time::unscaledTime());
        // Back online, the notice goes by itself.
        ShowOfflineNotice();
    }
}

void HomeBoardScreenManager::BackButton() {
    if (!_isActive) return;
    // In the competition the rules lie over the list or prize page, so back closes them first; in
    // one-on-one the rules are a tab of their own and back leaves the screen.
    if (IsCompetition() && _page == Page::Rules) {
        SeeListsButton();
        return;
    }
    goToMain.Invoke();
}

void HomeBoardScreenManager::LeaderboardButton() {
    if (_nSelected == 1) return;
    _nSelected = 1;
    _page = Page::Lists;
    Changed();
}

void HomeBoardScreenManager::PrizesButton() {
    const int id = IsCompetition() ? 2 : 3;
    if (_nSelected == id) return;
    _nSelected = id;
    _page = Page::Prizes;
    Changed();
}

void HomeBoardScreenManager::RulesButton() {
    // The competition's rules were already worked out in Activate, so only the page changes;
    // one-on-one works them out below when the tab is opened.
    if (IsCompetition()) return SeeRulesButton();
    if (_nSelected == 2) return;
    _nSelected = 2;
    _page = Page::Rules;
    ShowRulesInfo();
}

void HomeBoardScreenManager::SeeRulesButton() {
    _page = Page::Rules;
    Changed();
}

void HomeBoardScreenManager::SeeListsButton() {
    // SeeRulesButton leaves _nSelected alone, which is how the page under the rules is found
    // again.
    _page = _nSelected == 1 ? Page::Lists : Page::Prizes;
    Changed();
}

void HomeBoardScreenManager::Go1on1Button() {
    if (!_isActive || IsCompetition()) return;
    // Offline no opponent can be found: say so at once rather than open a search that can only
    // run out.
    if (Offline()) {
        _fightTriedOffline = true;
        ShowOfflineNotice();
        return;
    }
    goTo1on1Game.Invoke();
}

void HomeBoardScreenManager::ShowLeaderboardRankingInfo() {
    PlayerData* player = Player();
    if (!player) return;
    const int rank = home::BoardRank(*player, _kind);
    const bool present = home::HasBoard(*player, _kind);
    const std::vector<home::BoardEntry> board = home::BoardEntries(*player, _kind);
    // The record holds the winner's name as read, so it is cleaned here, on its way to the view.
    const std::string winner = home::PlainBoardName(home::LastWinnerName(*player, _kind));
    if (IsCompetition()) engine::Log::Info("^-^showRankingInfo lastWinnerName : " + winner);
    _beltUserInfo = winner.empty() ? std::string(home::NoName) : winner;
    // A null board makes both row builders write placeholder rows; a record with an empty board
    // takes that path.
    _medalRows = home::MedalRows(present ? &board : nullptr, rank);
    _listRows = home::ListRows(present ? &board : nullptr, rank);
    Changed();
}

int HomeBoardScreenManager::ServerMonth() const {
    engine::DateTime now = InternetConnectionManager::instance ? InternetConnectionManager::instance->GetServerUtcNowTime()
                                                              : engine::Clock::NowUtc();
    // Keeps month - 1 within 0 to 11 for the mark lists.
    return std::clamp(now.Month(), 1, 12);
}

void HomeBoardScreenManager::ShowRulesInfo() {
    PlayerData* player = Player();
    const int month = ServerMonth();
    const bool equipped = player && player->equippedOutfit;
    // With no outfit this is 0 as well; GearRulesFor tells the two cases apart by the equipped
    // flag.
    const int usingMonth = equipped ? player->equippedOutfit->usingMonth : 0;
    const bool female = player && player->playerSex == Enums::Sex::Female;
    const auto& marks = female ? _usingGearsMarkFemaleSprite : _usingGearsMarkMaleSprite;
    // The line is shown when the male list has the month; the mark is read from the list of
    // the player's sex only where that list has it too.
    _gearRules = home::GearRulesFor(month, equipped, usingMonth, static_cast<int>(_usingGearsMarkMaleSprite.size()));
    const home::GearLine* lines[2] = {&_gearRules.thisMonth, &_gearRules.lastMonth};
    for (int i = 0; i < 2; ++i) {
        // Cleared before the shown test, so a line that is no longer shown keeps no title or mark
        // from an earlier call.
        _gearTitle[i].clear();
        _gearMark[i].reset();
        if (!lines[i]->shown) continue;
        const int j = lines[i]->monthIndex;
        if (j >= 0 && j < static_cast<int>(marks.size())) _gearMark[i] = marks[static_cast<size_t>(j)];
        std::string gear = LanguageDataManager::instance ? LanguageDataManager::instance->GetTimeLimitGearStr(j) : "";
        std::string title = LanguageDataManager::instance
                                ? LanguageDataManager::instance->GetCompetitionStr("time_limited_gear_title")
                                : std::string("[Gear]");
        const auto at = title.find("[Gear]");
        // The 6 is the length of "[Gear]". Only the first placeholder is replaced, and a title
        // without one is used as it stands.
        if (at != std::string::npos) title.replace(at, 6, ui::RichText::ToUpper(gear));
        _gearTitle[i] = title;
    }
    Changed();
}

void HomeBoardScreenManager::ShowEndRemaingInfo(float realTime) {
    // KUpdate calls this on every live update; the test limits the work to once per interval.
    if (realTime - _lastUpdateEndRemaingTime < _CheckConnectionInterval) return;
    _lastUpdateEndRemaingTime = realTime;
    // Read once and used for both the caption and the countdown, so the two cannot disagree if the
    // period turns in between.
    const bool open = home::PeriodOpen(_kind);
    const bool c = IsCompetition();
    if (open) {
        _endTimeText = home::BoardText(_kind, c ? "competition_end_time_text" : "multiplay_end_time_text");
    } else {
        _endTimeText = home::BoardText(_kind, c ? "competition_restarts_text" : "multiplay_restarts_text");
        // The closed period's board settles its winner and the player's final place. One read at
        // a time, and not more often than every few seconds however long the screen stays open.
        if (!_readingLastBoard && realTime - _lastBoardReadTime >= _lastBoardReadInterval) {
            _lastBoardReadTime = realTime;
            // Set before the call because the answer can come inside it: with no save service
            // LoadLastBoard calls back at once, and setting the flag afterwards would leave it on
            // and block later reads.
            _readingLastBoard = true;
            std::weak_ptr<void> alive = aliveToken();
            home::LoadLastBoard(_kind, [this, alive](bool, const std::string&) {
                // The answer may arrive after the screen is destroyed, so the token must be tested
                // before any member is touched.
                if (alive.expired() || !_readingLastBoard) return;
                _readingLastBoard = false;
                PlayerData* player = Player();
                if (player) {
                    // The last winner is taken from the first entry of the board copy, as read.
                    if (auto first = home::FirstEntryName(*player, _kind)) home::LastWinnerName(*player, _kind) = *first;
                }
                // Builds the rows and the winner line again from the record as it stands after the
                // read.
                ShowLeaderboardRankingInfo();
            });
        }
    }
    _endTimeInfo = home::BoardCountdown(home::PeriodTimeLeft(_kind, open));
    Changed();
}
