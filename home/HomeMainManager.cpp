/*
 * Runs the main page of the home screen around _eventList, the shows still open today. Activate
 * fills the display fields from the player, date, advert and challenge data, and the first KUpdate
 * after it makes the page active, which most buttons require. ShowButton pays the miles and leaves
 * for the selected show, or ends the day once the list is empty; DoNoShow removes a show without
 * travelling. Each method that changes the list also tells the carousel, so that both keep the
 * same indexes. Results leave through the goTo events, and changed asks the view to redraw.
 */
#include "home/HomeMainManager.h"

#include <algorithm>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/UICharacterVisualizer.h"
#include "home/FeudsNoShowLink.h"
#include "home/HomeNextDayTransitionManager.h"
#include "home/HomeIncidentManager.h"
#include "home/HomeRules.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/ShopBoostsManager.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "screens/ViewFeed.h"
#include "shell/ads/AdsManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/widgets/MoveGridLayoutGroup.h"
#include "shell/audio/SFXPlayerManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/Input.h"

namespace {
std::string HomeText(std::string_view key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(key) : std::string(key);
}
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}
void Ignore(bool, const std::string&) {}
// The name forms part of a text key, so it stays English in every language; a value outside 0 to 6
// falls back to Sunday.
const char* EnglishWeekday(Enums::WeekDay d) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const int i = static_cast<int>(d);
    return i >= 0 && i < 7 ? names[i] : "Sunday";
}
}  // namespace

HomeMainManager::HomeMainManager() {
    checkFeudsNoShow = home::FeudsNoShowCheck();
    _competitionBox._alive = aliveToken();
    _multiplayBox._alive = aliveToken();
    // The boxes only set a flag here; KUpdate opens the reward screen once the page is active.
    _competitionBox.askForReward = [this] { _showCompetitionLastReward = true; };
    _multiplayBox.askForReward = [this] { _showMultiplayLastReward = true; };
    _competitionBox.changed.AddListener([this] { Changed(); });
    _multiplayBox.changed.AddListener([this] { Changed(); });
}

void HomeMainManager::ShowCompetitionInfo() { _competitionBox.Tick(engine::Time::unscaledTime()); }
void HomeMainManager::ShowMultiplayInfo() { _multiplayBox.Tick(engine::Time::unscaledTime()); }
void HomeMainManager::showRankingInfo(bool p_success, const std::string&) { _competitionBox.Refresh(p_success); }
void HomeMainManager::showMultiplayRankingInfo(bool p_success, const std::string&) {
    _multiplayBox.Refresh(p_success);
}

// Call this once: the listeners are added anew on each call, and a second set would pay the advert
// cash twice.
void HomeMainManager::KInitialize() {
    if (_scheduleListController) _scheduleListController->KInitialize();
    if (auto* challenges = DailyChallengesDataManager::instance)
        challenges->challengesReset.AddListener([this] { UpdateChallenges(); });
    if (auto* ads = AdsManager::instance) {
        ads->finishedWatchingAd.AddListener([this] {
            UpdateChallenges();
            FinishedWatchingAd();
        });
        ads->finishedTakedReward.AddListener([this] { FinishedTakedReward(); });
    }
}

void HomeMainManager::LangSelect() {
    _competitionBox.LangSelect();
    _multiplayBox.LangSelect();
    if (_eventList.empty()) _scheduleButtonText = HomeText("nextday");
    else _scheduleButtonText = HomeText("gotoshow");
    Changed();
}

void HomeMainManager::Changed() {
    changed.Invoke();
}

int HomeMainManager::CurrentIndex() const {
    // The carousel's own position wins; _selectedIndex counts only when there is no carousel.
    if (_scheduleListController) return _scheduleListController->CurrentIndex();
    return _selectedIndex;
}

void HomeMainManager::SelectShow(int index) {
    // The inner max keeps the upper bound at 0 for an empty list, where size - 1 would be -1. With
    // three shows, index 5 becomes 2.
    _selectedIndex = std::clamp(index, 0, std::max(static_cast<int>(_eventList.size()) - 1, 0));
    if (_scheduleListController) _scheduleListController->InstantMoveIndex(_selectedIndex);
    Changed();
}

void HomeMainManager::Activate(bool p_hasIncident, std::shared_ptr<engine::Sprite> p_incidentSprite) {
    PlayerData* player = Player();
    _playerName = player ? player->playerName : std::string();
    _incidentButtonShown = p_hasIncident;
    _noBookingsWindowShown = false;
    const int cash = AdsManager::instance ? AdsManager::instance->CashReward() : 0;
    // One sentence with the amount in it: the word order is the language's own.
    _watchAdText = HomeText("get_cash");
    // The marker is 8 characters long, which is the length replaced: "Get [AMOUNT] now" with 500
    // becomes "Get 500 now". A text without the marker stays as it is.
    if (const auto at = _watchAdText.find("[AMOUNT]"); at != std::string::npos)
        _watchAdText.replace(at, 8, std::to_string(cash));
    _incidentLogo = std::move(p_incidentSprite);
    _inventoryText = HomeText("inventory_btn");
    _shopLinkText = HomeText("shoplink_btn");
    // the shop link shows the manager it points to
    _shopLinkPicture = ShopBoostsDataManager::instance
                           ? ShopBoostsDataManager::At(ShopBoostsDataManager::instance->_managerSpritesFaceByPosition,
                                                       static_cast<int>(ShopLinkPosition()))
                           : nullptr;
    // The figure of the player's sex, dressed in the equipped gear; the other one hidden.
    ShowFigureOfPlayersSex(_characterMaleAnimatedVisualizer, _characterFeMaleAnimatedVisualizer, player);
    const Enums::WeekDay today = DateManager::instance ? DateManager::instance->GetWeekday() : Enums::WeekDay::SUNDAY;
    // The key is the English day name plus a suffix, for example "Monday_s".
    _scheduleTitleText = HomeText(std::string(EnglishWeekday(today)) + "_s");
    // The list must be rebuilt before the lines below, which choose between the schedule and the
    // empty state by its content.
    UpdateEventList();
    // An empty list alone could also mean that nothing was booked, so the shows done today are
    // checked as well.
    _showsPlayedToday = _eventList.empty() && player && !player->eventsDoneToday.empty();
    if (!_eventList.empty()) {
        _noScheduleShown = false;
    } else {
        const bool anyDates = PromotionDataManager::instance && PromotionDataManager::instance->HasScheduledPromotionDates();
        const int days = DateManager::instance ? DateManager::instance->GetTotalDays() : 0;
        if (home::ShowsNoBookingsHint(anyDates, days)) _noBookingsWindowShown = true;
        _noScheduleShown = true;
        _scheduleButtonText = HomeText("nextday");
    }
    UpdateChallenges();
    _competitionBox.Refresh(true);
    _multiplayBox.Refresh(true);
    // KUpdate turns this into _isActive, so the buttons that check it ignore presses until the
    // next update.
    _justActivated = true;
    _goingToNextDay = false;
    if (_mainScreen) _mainScreen->SetActive(true);
    // A reward still waiting in the player's data opens its screen from KUpdate, not from here,
    // where the page is not active yet.
    _showCompetitionLastReward = player && player->_bPickLeaderboardReward != 0;
    _showMultiplayLastReward = player && player->_bPickMultiplayboardReward != 0;
    Changed();
}

void HomeMainManager::Deactivate() {
    if (_mainScreen) _mainScreen->SetActive(false);
    _isActive = false;
    Changed();
}

void HomeMainManager::BackKey() {
    if (_isActive) goToExitGame.Invoke();
}

void HomeMainManager::KUpdate() {
    if (_justActivated) {
        _isActive = true;
        _justActivated = false;
        Changed();
    }
    // Activate sets the button text only for an empty list; this sets it when there are shows. The
    // comparison keeps changed from being raised on every update.
    if (!_eventList.empty() && !_goingToNextDay && _scheduleButtonText != HomeText("gotoshow")) {
        _scheduleButtonText = HomeText("gotoshow");
        Changed();
    }
    if (!_isActive) return;
    ShowCompetitionInfo();
    ShowMultiplayInfo();
    if (_showCompetitionLastReward) {
        // The flag is cleared before the event, so the reward screen is asked for once per
        // request.
        _showCompetitionLastReward = false;
        goToProgressReward.Invoke(1);
    }
    if (_showMultiplayLastReward) {
        _showMultiplayLastReward = false;
        goToProgressReward.Invoke(2);
    }
}

void HomeMainManager::UpdateEventList() {
    _eventList.clear();
    // Without a player or a date the list simply stays empty, which the page treats as a day
    // without shows.
    if (PlayerData* player = Player(); player && DateManager::instance)
        _eventList = home::TodaysShows(*player, DateManager::instance->GetWeek(), DateManager::instance->GetWeekday());
    _selectedIndex = 0;
    if (_scheduleListController) _scheduleListController->UpdateContentList();
    Changed();
}

void HomeMainManager::UpdateChallenges() {
    if (auto* challenges = DailyChallengesDataManager::instance) {
        _challengesCount = challenges->GetChallengesCount();
        _challengesProgress = challenges->GetChallengesProgress();
    }
    Changed();
}

void HomeMainManager::ShowButton() {
    // Whichever way it goes (a show, too few miles, the next day), the schedule card follows.
    const screens::RaiseOnExit raise{changed};
    PlayerData* player = Player();
    if (!player) return;
    if (!_eventList.empty()) {
        // The index may come from the carousel, so it is limited to the list before it is used to
        // read and erase.
        const int index = std::clamp(CurrentIndex(), 0, static_cast<int>(_eventList.size()) - 1);
        PromotionPtr show = _eventList[static_cast<size_t>(index)];
        // Having exactly the cost is enough: 50 miles for a cost of 50 passes and leaves 0. When
        // the miles fall short, nothing is spent and the show stays listed.
        if (player->miles() < show->milesCost) {
            goToNotEnoughMiles.Invoke();
            return;
        }
        engine::Log::Info("ScheduleListController curIndex : " + std::to_string(index));
        player->miles(player->miles() - show->milesCost);
        // The show keeps its own total of the miles paid for it, next to the amount taken from the
        // player.
        show->milesSpent += show->milesCost;
        // The chosen show is put on the blackboard before goToShow is raised, so that listeners
        // already find it there.
        if (ScreenBlackboards::instance) ScreenBlackboards::instance->showInfo.promotion = show;
        // The local pointer shares ownership, so the show outlives its removal from the list.
        _eventList.erase(_eventList.begin() + index);
        if (_scheduleListController) _scheduleListController->UpdateContentList();
        Changed();
        goToShow.Invoke();
        return;
    }
    // While a transition is running a second press is ignored; otherwise the date would move on
    // twice.
    if (_nextDayTransition && _nextDayTransition->inProcess()) return;
    _goingToNextDay = true;
    // The feud check comes first, while the list of finished shows and the date still belong to
    // the day that is ending.
    if (checkFeudsNoShow) checkFeudsNoShow();
    player->eventsDoneToday.clear();
    if (DateManager::instance) DateManager::instance->NextDay();
    nextDay.Invoke();
}

void HomeMainManager::LevelButton() {
    if (_isActive) goToLevel.Invoke();
}

void HomeMainManager::InventoryButton() {
    if (!_isActive) return;
    // Set before the event, so the request is in place when the screen switch begins.
    if (ScreenBlackboards::instance) ScreenBlackboards::instance->lockerMenuInfo.goToInventory = true;
    goToInventory.Invoke();
}

Enums::InventoryPosition HomeMainManager::ShopLinkPosition() const {
    const PlayerData* p = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    // Without a player, level 0 is used for the lookup.
    return HomeIncidentRewardManager::UnlockedPosition(p ? p->level : 0);
}

void HomeMainManager::ShopLinkButton() {
    if (!_isActive) return;
    HomeShopLinkDeveloperJSONData link;
    link.Store = 0;  // the boosts tab
    // The link name is built from the offer for a manager at the unlocked position, the same
    // position that chose the picture in Activate.
    link.ItemName = ShopBoostsManager::LinkName(ShopBoostsManager::OfferId(Enums::BoostItemType::MANAGER, ShopLinkPosition()));
    if (ShopBoostsDataManager::instance) ShopBoostsDataManager::instance->GetHomeShopLinkDeveloperData(link);
    if (ScreenBlackboards::instance) ScreenBlackboards::instance->shopMenuInfo.usingShopLink = true;
    goToShop.Invoke();
}

void HomeMainManager::VideoButton() {
    auto* connection = InternetConnectionManager::instance;
    if (connection && connection->IsConnected()) {
        if (AdsManager::instance) AdsManager::instance->PlayRewardedVideoAd();
    } else if (connection) {
        // The offline event is raised only when a connection manager exists and reports no
        // connection; without one the button does nothing.
        connection->gameOffline.Invoke(1);
    }
}

void HomeMainManager::CompetitionButton() {
    if (_isActive) goToCompetition.Invoke();
}

void HomeMainManager::MultiplayButton() {
    if (_isActive) goToMultiplay.Invoke();
}

void HomeMainManager::Go1on1Button() {
    if (_isActive) goTo1on1Game.Invoke();
}

void HomeMainManager::FinishedWatchingAd() {
    if (_isActive) updateHeadline.Invoke();
}

void HomeMainManager::FinishedTakedReward() {
    // The cash is paid only while this page is active, since adverts can end while another screen
    // is showing.
    if (!_isActive) return;
    PlayerData* player = Player();
    if (!player || !AdsManager::instance) return;
    player->money(player->money() + AdsManager::instance->CashReward());
    if (SFXPlayerManager::instance) SFXPlayerManager::instance->PlayMoneySFX();
    // Saved at once, so the cash just added does not wait for a later save.
    if (SaveManager::instance) SaveManager::instance->SaveData(Ignore);
}

// Skips the selected show: the rules apply the penalty first, then the show leaves the list, and
// the result is saved. The day itself does not advance here.
void HomeMainManager::DoNoShow() {
    PlayerData* player = Player();
    if (!player || _eventList.empty()) return;
    const int index = std::clamp(CurrentIndex(), 0, static_cast<int>(_eventList.size()) - 1);
    PromotionPtr show = _eventList[static_cast<size_t>(index)];
    home::ApplyNoShow(*player, show, _noShowRankingsPenalty);
    _eventList.erase(_eventList.begin() + index);
    // Removing an entry shifts the ones after it, so the selection returns to the first show.
    _selectedIndex = 0;
    if (_scheduleListController) _scheduleListController->UpdateContentList();
    // When the last show is gone, the button has to offer the next day; KUpdate corrects its text
    // only while shows remain.
    if (_eventList.empty()) {
        _noScheduleShown = true;
        _scheduleButtonText = HomeText("nextday");
    }
    Changed();
    if (SaveManager::instance)
        SaveManager::instance->SaveData([](bool, const std::string&) {
            // The boost store is saved from the callback of the first save, whatever its result.
            // The manager is looked up again because it may be gone by then.
            if (SaveManager::instance) SaveManager::instance->SaveBoostStoreData(Ignore);
        });
}
