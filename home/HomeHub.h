#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

class HomeMainManager;
class HomeLevelManager;
class HomeLevelUpTutorialManager;
class HomeChallengesManager;
class HomeExitGameManager;
class HomeNotEnoughMilesManager;
class HomeNoShowManager;
class HomeNextDayTransitionManager;
class HomeBoardScreenManager;
class HomeProgressRewardManager;
class HomeIncidentManager;
class UIDailyChallengeNotification;
namespace engine {
class Sprite;
}

// The routing of the home screen between its sub-screens and dialogs, the day's end and the
// refresh under the next-day overlay. The home manager owns one and hands it its sub-screens;
// sub-screens not built yet are left null and their routes do nothing.
class HomeHub : public LanguageCtrl {
public:
    // Navigation out of the home screen (the home manager forwards them to its own events).
    engine::Action goToLocker;
    engine::Action goToWorld;
    engine::Action goToShop;
    engine::Action goToSettings;
    engine::Action goToShow;
    engine::Action goToMultiplay;
    engine::Action goToTutorial;

    // Sub-screens (scene fields).
    HomeMainManager* _mainManager = nullptr;
    HomeLevelManager* _levelManager = nullptr;
    HomeChallengesManager* _challengesManager = nullptr;
    HomeExitGameManager* _exitManager = nullptr;
    HomeNextDayTransitionManager* _nextDayTransitionManager = nullptr;
    HomeNotEnoughMilesManager* _notEnoughMilesManager = nullptr;
    HomeNoShowManager* _noShowManager = nullptr;
    HomeLevelUpTutorialManager* levelUpTutorialManager = nullptr;
    HomeBoardScreenManager* _competitionManager = nullptr;
    HomeBoardScreenManager* _multiplayManager = nullptr;
    HomeProgressRewardManager* _progressRewardManager = nullptr;
    HomeIncidentManager* _incidentManager = nullptr;
    // The slide-in card of finished daily challenges, handed to the challenges service.
    UIDailyChallengeNotification* _challengeNotification = nullptr;
    // The platforms of the incidents banks; the last one carries the first incident.
    std::vector<std::string> _newsContainer;

    // Today's incident as the main screen shows it: open or not, and the publication's logo.
    // Supplied by the incident of the day; none until then.
    std::function<bool()> hasOpenIncident;
    std::shared_ptr<engine::Sprite> _incidentSprite;
    // Hooks for sub-screens that live elsewhere (boards, board reward, incident): each gets
    // the route's name ("main", "level", ...) when a route hides everything else.
    std::function<void(const std::string& route)> otherScreensRoute;

    // The tab bar.
    bool _inMain = false;
    bool _inIncidents = false;
    bool _homeTabSelected = true;
    std::string _settingsCaption;
    int _worldShopCanvasOrder = 1;
    engine::Action changed;  // raised whenever what its view shows changed

    void Kinitialize();
    void KOnEnable();
    void KOnDisable();
    void KUpdate();
    // The back key once no panel of the screen is open above it: a travel dialog still open
    // closes (the quit dialog beneath must not open with it), a sub-screen returns to the main
    // screen, the main screen asks to quit; the incident screen keeps the key.
    void BackKey();
    void LangSelect() override;

    // Routes.
    void GoToMainScreen();
    void GoToLevelScreen();
    void GoToChallengesScreen();
    void GoToExitScreen();
    void GoToProgressRewardScreen(int nRewardMode);
    void GoToCompetitionScreen();
    void GoToMultiplayScreen();
    void GoToIncidentScreen();
    // Whether today has an open incident, and the choice of one (also on a language change).
    void AvaliateIncidentOcurrence();
    void GetNewIncident();
    bool HasOpenIncident() const;
    void NextDay();
    void TransitionFadedIn();
    void UpdateHeadline();

    // Tab bar buttons.
    void HomeButton() { GoToMainScreen(); }
    void LockerButton() { goToLocker.Invoke(); }
    void WorldButton() { goToWorld.Invoke(); }
    void ShopButton() { goToShop.Invoke(); }
    void SettingsButton();

    // The travel dialogs.
    void OpenNotEnoughMiles();
    bool TravelDialogOpen() const;
    // Escape over an open travel dialog closes it (the show stays, nothing is charged).
    void CloseTravelDialogs();

    // The tutorial guides: while the tutorial runs, its contract and gear steps dim the screen
    // and raise the world or the shop tab above the dimming; the incident step points at the
    // incident button.
    enum class TabGuide { None, World, Shop };
    TabGuide _tabGuide = TabGuide::None;
    bool _incidentGuide = false;
    void ActivateTutorial();
    void DeactivateTutorial();

    // Set by the board screens while they are open: the settings tab then calls their back.
    std::function<bool()> boardBack;
    std::function<void()> headlineChanged;

private:
    void Changed();
    bool _incidentOpenAtEntry = false;
};
