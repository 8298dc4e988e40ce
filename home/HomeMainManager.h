#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Event.h"
#include "home/HomeRankBox.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class HomeNextDayTransitionManager;
class MoveGridLayoutGroup;
class UICharacterAnimatedVisualizer;
namespace engine {
class Sprite;
}

// The home hub's main screen: today's shows and the button that travels to the selected one
// (or, with none left, starts the next day), the daily-challenge bar, the rank boxes, the
// advert cash button and the incident button. The screen's widgets read what is here and are
// told to redraw through its changed event.
class HomeMainManager : public LanguageCtrl {
public:
    using PromotionPtr = std::shared_ptr<PromotionData>;

    // Ways out, bound by the home manager.
    engine::Event<int> goToProgressReward;  // 1 competition, 2 one-on-one
    engine::Action goToCompetition;
    engine::Action goToMultiplay;
    engine::Action goTo1on1Game;
    engine::Action goToChallenges;
    engine::Action goToShow;
    engine::Action goToIncident;
    engine::Action goToLevel;
    engine::Action goToInventory;
    engine::Action goToExitGame;
    engine::Action goToNotEnoughMiles;
    engine::Action goToShop;
    engine::Action nextDay;
    engine::Action updateHeadline;

    // Scene fields.
    HomeNextDayTransitionManager* _nextDayTransition = nullptr;
    engine::GameObject* _mainScreen = nullptr;
    MoveGridLayoutGroup* _scheduleListController = nullptr;  // the carousel of today's shows, when drawn
    int _noShowRankingsPenalty = 10;
    // The player's wrestler, one figure per sex.
    UICharacterAnimatedVisualizer* _characterMaleAnimatedVisualizer = nullptr;
    UICharacterAnimatedVisualizer* _characterFeMaleAnimatedVisualizer = nullptr;

    // The end-of-day feud check; the feud rules are hooked in by default (see FeudsNoShowLink).
    std::function<void()> checkFeudsNoShow;
    engine::Action changed;  // raised whenever what its view shows changed

    // State.
    bool _isActive = false;
    bool _justActivated = false;
    bool _goingToNextDay = false;
    bool _showCompetitionLastReward = false;
    bool _showMultiplayLastReward = false;
    std::vector<PromotionPtr> _eventList;

    // What the screen shows.
    std::string _playerName;
    bool _incidentButtonShown = false;
    std::shared_ptr<engine::Sprite> _incidentLogo;
    bool _noBookingsWindowShown = false;
    bool _noScheduleShown = true;
    // Today's booked shows have all been played (the empty schedule says so).
    bool _showsPlayedToday = false;
    std::string _scheduleButtonText;
    std::string _scheduleTitleText;
    std::string _watchAdText;
    std::string _inventoryText;
    std::string _shopLinkText;
    std::shared_ptr<engine::Sprite> _shopLinkPicture;
    int _challengesProgress = 0;
    int _challengesCount = 7;

    // The competition and one-on-one rank boxes.
    HomeRankBox _competitionBox{home::BoardKind::Competition};
    HomeRankBox _multiplayBox{home::BoardKind::Multiplay};
    void ShowCompetitionInfo();
    void ShowMultiplayInfo();
    void showRankingInfo(bool p_success, const std::string& p_message);
    void showMultiplayRankingInfo(bool p_success, const std::string& p_message);

    HomeMainManager();

    void KInitialize();
    void LangSelect() override;
    void Activate(bool p_hasIncident, std::shared_ptr<engine::Sprite> p_incidentSprite);
    void Deactivate();
    void KUpdate();
    // The back key on the main screen (no dialog above it): the quit dialog.
    void BackKey();

    void UpdateEventList();
    void UpdateChallenges();

    // The show selected in the carousel (0 without one).
    int CurrentIndex() const;
    void SelectShow(int index);

    // Buttons.
    void ShowButton();
    void ChallengesButton() { goToChallenges.Invoke(); }
    void IncidentButton() { goToIncident.Invoke(); }
    void LevelButton();
    void InventoryButton();
    // The shop link: the boosts tab, opened on the manager of the highest card position the
    // wrestler's level reaches (the incident unlock levels decide, as for the incident rewards).
    void ShopLinkButton();
    Enums::InventoryPosition ShopLinkPosition() const;
    void VideoButton();
    void CompetitionButton();
    void MultiplayButton();
    void Go1on1Button();
    void ShowProgressRewardInfo() { goToProgressReward.Invoke(1); }
    void ShowMultiplayProgressRewardInfo() { goToProgressReward.Invoke(2); }

    void FinishedWatchingAd();
    void FinishedTakedReward();

    // The selected show is skipped: see home::ApplyNoShow; then the list, the button and the
    // saves.
    void DoNoShow();

private:
    void Changed();
    int _selectedIndex = 0;
};
