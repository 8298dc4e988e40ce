/*
 * Switches the home screen between its main page, sub-screens and travel dialogs, and runs the
 * change to a new day. Kinitialize wires the events of the sub-screens to the routes here; a route
 * hides the main page, opens its target and sets the tab bar state, and GoToMainScreen undoes all
 * of that. The flags _inMain and _inIncidents decide what the back key and the settings tab do, so
 * a new route must keep them right. NextDay goes through the overlay to TransitionFadedIn, which
 * refreshes the main page and then saves. Sub-screen pointers may be null and are tested before
 * use.
 */
#include "home/HomeHub.h"

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "data/IncidentDataManager.h"
#include "home/HomeBoardScreenManager.h"
#include "home/DailyChallengesDataManager.h"
#include "home/HomeChallengesManager.h"
#include "home/HomeIncidentManager.h"
#include "home/HomeProgressRewardManager.h"
#include "home/HomeLevelManager.h"
#include "home/HomeMainManager.h"
#include "home/HomeNextDayTransitionManager.h"
#include "home/HomeTravelDialogs.h"
#include "persistence/SaveManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/Input.h"

namespace {
std::string HomeText(std::string_view key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(key) : std::string(key);
}
}  // namespace

void HomeHub::Changed() {
    changed.Invoke();
}

// Listeners are attached before the sub-screens' own KInitialize calls, so an event raised during
// those already finds its route. Call it once: a second call would attach the listeners again and
// run each route twice.
void HomeHub::Kinitialize() {
    if (_challengeNotification && DailyChallengesDataManager::instance)
        DailyChallengesDataManager::instance->_challengeNotification = _challengeNotification;
    if (HomeMainManager* main = _mainManager) {
        main->_nextDayTransition = _nextDayTransitionManager;
        main->goToChallenges.AddListener([this] { GoToChallengesScreen(); });
        main->goToLevel.AddListener([this] { GoToLevelScreen(); });
        main->goToInventory.AddListener([this] { goToLocker.Invoke(); });
        main->goToShow.AddListener([this] { goToShow.Invoke(); });
        main->goTo1on1Game.AddListener([this] { goToMultiplay.Invoke(); });
        main->goToExitGame.AddListener([this] { GoToExitScreen(); });
        main->nextDay.AddListener([this] { NextDay(); });
        main->goToNotEnoughMiles.AddListener([this] { OpenNotEnoughMiles(); });
        main->goToShop.AddListener([this] { ShopButton(); });
        main->updateHeadline.AddListener([this] {
            if (headlineChanged) headlineChanged();
        });
    }
    if (HomeMainManager* main = _mainManager) {
        main->goToProgressReward.AddListener([this](int mode) { GoToProgressRewardScreen(mode); });
        main->goToCompetition.AddListener([this] { GoToCompetitionScreen(); });
        main->goToMultiplay.AddListener([this] { GoToMultiplayScreen(); });
        main->goToIncident.AddListener([this] { GoToIncidentScreen(); });
    }
    for (HomeBoardScreenManager* board : {_competitionManager, _multiplayManager}) {
        if (!board) continue;
        board->goToMain.AddListener([this] { GoToMainScreen(); });
        board->goTo1on1Game.AddListener([this] { goToMultiplay.Invoke(); });
    }
    if (_progressRewardManager) _progressRewardManager->goToMain.AddListener([this] { GoToMainScreen(); });
    if (_incidentManager) {
        _incidentManager->goToMain.AddListener([this] { GoToMainScreen(); });
        _incidentManager->updateHeadline.AddListener([this] { UpdateHeadline(); });
        _incidentManager->goToTutorial.AddListener([this] { goToTutorial.Invoke(); });
    }
    // The default platforms fill in just for an empty list; one supplied beforehand is kept, as is
    // a hasOpenIncident hook set earlier.
    if (_newsContainer.empty()) _newsContainer = IncidentDataManager::DefaultPlatforms();
    if (!hasOpenIncident) hasOpenIncident = [this] { return HasOpenIncident(); };
    // Returns true when an open board took the press; on false SettingsButton goes to the main
    // screen itself. The competition board is asked first, and one press reaches at most one
    // board.
    boardBack = [this] {
        for (HomeBoardScreenManager* board : {_competitionManager, _multiplayManager}) {
            if (board && board->_isActive) {
                board->BackButton();
                return true;
            }
        }
        return false;
    };
    if (_levelManager) _levelManager->goToMain.AddListener([this] { GoToMainScreen(); });
    if (_exitManager) _exitManager->goToMain.AddListener([this] { GoToMainScreen(); });
    if (_nextDayTransitionManager) _nextDayTransitionManager->fadedIn.AddListener([this] { TransitionFadedIn(); });
    if (HomeChallengesManager* challenges = _challengesManager) {
        challenges->goToWorld.AddListener([this] { WorldButton(); });
        challenges->goToHome.AddListener([this] { HomeButton(); });
        challenges->goToShop.AddListener([this] { ShopButton(); });
        challenges->updateHeadline.AddListener([this] { UpdateHeadline(); });
    }
    if (_progressRewardManager) _progressRewardManager->KInitialize();
    if (_competitionManager) _competitionManager->KInitialize();
    if (_multiplayManager) _multiplayManager->KInitialize();
    if (_challengesManager) _challengesManager->KInitialize();
    if (_incidentManager) _incidentManager->KInitialize();
    if (_mainManager) _mainManager->KInitialize();
    if (_notEnoughMilesManager) {
        // The dialog is closed before leaving, so it is not still open when the player comes back
        // from the shop.
        _notEnoughMilesManager->goToShop.AddListener([this] {
            _notEnoughMilesManager->Deactivate();
            goToShop.Invoke();
        });
        // The two travel dialogs replace each other. The canvas order stays at the -1 set by
        // OpenNotEnoughMiles, because one of them is still open.
        _notEnoughMilesManager->goToNoShow.AddListener([this] {
            _notEnoughMilesManager->Deactivate();
            if (_noShowManager) _noShowManager->Activate();
            Changed();
        });
    }
    if (_noShowManager) {
        _noShowManager->goToNotEnoughMiles.AddListener([this] {
            _noShowManager->Deactivate();
            if (_notEnoughMilesManager) _notEnoughMilesManager->Activate();
            Changed();
        });
        _noShowManager->doNoShow.AddListener([this] {
            _noShowManager->Deactivate();
            if (_mainManager) _mainManager->DoNoShow();
            // Both dialogs are closed by now, so the canvas order returns to the value the main
            // page uses.
            _worldShopCanvasOrder = 1;
            Changed();
        });
    }
    if (DateManager::instance) DateManager::instance->dateChanged.AddListener([this] { AvaliateIncidentOcurrence(); });
    // Closing through either dialog's own back runs the same path as the back key here, so the
    // canvas order is restored in both cases.
    if (_notEnoughMilesManager) _notEnoughMilesManager->closedByBack = [this] { CloseTravelDialogs(); };
    if (_noShowManager) _noShowManager->closedByBack = [this] { CloseTravelDialogs(); };
    if (_exitManager) _exitManager->closedByBack = [this] { GoToMainScreen(); };
    // Every text of the sub-screens in the current language from the start.
    LanguageCtrl* texts[] = {_mainManager,      _levelManager,         levelUpTutorialManager, _challengesManager,
                             _exitManager,      _notEnoughMilesManager, _competitionManager,   _multiplayManager,
                             _progressRewardManager, _incidentManager,
                             _incidentManager ? _incidentManager->_rewardManager : nullptr};
    // Runs last, after the KInitialize calls above; entries for absent sub-screens are null and
    // skipped.
    for (LanguageCtrl* t : texts)
        if (t) t->LangSelect();
}

void HomeHub::LangSelect() {
    _settingsCaption = HomeText(_inMain ? "settings" : "back");
    // A held, unanswered incident is replaced by one in the new language.
    if (_incidentManager && !_incidentManager->finishedIncident) GetNewIncident();
    Changed();
}

void HomeHub::KOnEnable() {
    // The incident is settled before the main screen opens, because GoToMainScreen hands its state
    // and logo to the main page.
    AvaliateIncidentOcurrence();
    GoToMainScreen();
    UpdateHeadline();
    const TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    if (tutorial && tutorial->isDoingTutorial) ActivateTutorial();
    else DeactivateTutorial();
    if (levelUpTutorialManager) levelUpTutorialManager->Activate();
}

void HomeHub::KOnDisable() {
    if (_mainManager) _mainManager->Deactivate();
    if (_levelManager) _levelManager->Deactivate();
    if (_challengesManager) _challengesManager->Deactivate();
    if (_exitManager) _exitManager->Deactivate();
    if (_progressRewardManager) _progressRewardManager->Deactivate();
    if (_competitionManager) _competitionManager->Deactivate();
    if (_multiplayManager) _multiplayManager->Deactivate();
    if (_incidentManager) _incidentManager->Deactivate();
    if (otherScreensRoute) otherScreensRoute("leave");
    _worldShopCanvasOrder = -1;
    // The tutorial's dimming lies outside the page: it must not stay over the next screen.
    DeactivateTutorial();
}

// Hidden sub-screens are updated too, so each must cope with being called while closed; the
// challenges countdown relies on it.
void HomeHub::KUpdate() {
    if (_mainManager) _mainManager->KUpdate();
    if (_progressRewardManager) _progressRewardManager->KUpdate();
    if (_competitionManager) _competitionManager->KUpdate();
    if (_multiplayManager) _multiplayManager->KUpdate();
    if (_challengesManager) _challengesManager->KUpdate();
    if (_levelManager) _levelManager->KUpdate();
}

void HomeHub::ActivateTutorial() {
    // Any earlier guide is dropped first, so a step other than the contract or gear one leaves no
    // tab raised.
    DeactivateTutorial();
    const TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    if (!tutorial) return;
    if (tutorial->tutorialStep == Enums::TutorialSteps::SIGN_CONTRACT) _tabGuide = TabGuide::World;
    if (tutorial->tutorialStep == Enums::TutorialSteps::GEAR) _tabGuide = TabGuide::Shop;
    Changed();
}

void HomeHub::DeactivateTutorial() {
    _tabGuide = TabGuide::None;
    Changed();
}

void HomeHub::BackKey() {
    // Asked first because a travel dialog leaves _inMain set; without this the key would go on to
    // the main page beneath it.
    if (TravelDialogOpen()) {
        CloseTravelDialogs();
        return;
    }
    // GoToIncidentScreen leaves _inMain set as well, so without this line the key would reach the
    // main page's BackKey behind the incident.
    if (_inIncidents) return;
    if (!_inMain) {
        GoToMainScreen();
        return;
    }
    if (_mainManager) _mainManager->BackKey();
}

// Closes the sub-screens whichever one was open, so it works as the way back from any of them and
// can be called again while already on the main page.
void HomeHub::GoToMainScreen() {
    if (_levelManager) _levelManager->Deactivate();
    // This route calls Abandon where KOnDisable and the board routes call Deactivate; keep the two
    // apart when changing either.
    if (_progressRewardManager) _progressRewardManager->Abandon();
    if (_competitionManager) _competitionManager->Deactivate();
    if (_multiplayManager) _multiplayManager->Deactivate();
    if (_incidentManager) _incidentManager->Deactivate();
    if (_challengesManager) _challengesManager->Deactivate();
    if (_exitManager) _exitManager->Deactivate();
    if (otherScreensRoute) otherScreensRoute("main");
    UpdateHeadline();
    if (_mainManager) {
        // Goes through the hook, which Kinitialize points at HasOpenIncident unless another was
        // supplied; with no hook the day counts as having no incident.
        const bool incident = hasOpenIncident && hasOpenIncident();
        _mainManager->Activate(incident, _incidentManager ? _incidentManager->logo : _incidentSprite);
    }
    // The main screen's own guide points at the incident button during the incident step.
    _incidentGuide = ScreenBlackboards::instance &&
                     ScreenBlackboards::instance->tutorialInfo.tutorialStep == Enums::TutorialSteps::INCIDENTS;
    // The whole tab bar state is set here, since the routes away from the main page each change
    // just a part of it.
    _inMain = true;
    _inIncidents = false;
    _homeTabSelected = true;
    _settingsCaption = HomeText("settings");
    _worldShopCanvasOrder = 1;
    Changed();
}

// Hides the main page alone, as this route starts from there. The canvas order is not touched,
// unlike on the exit, reward and incident routes.
void HomeHub::GoToLevelScreen() {
    if (_mainManager) _mainManager->Deactivate();
    if (_levelManager) _levelManager->Activate();
    _settingsCaption = HomeText("back");
    _homeTabSelected = false;
    _inMain = false;
    Changed();
}

void HomeHub::GoToChallengesScreen() {
    if (_mainManager) _mainManager->Deactivate();
    if (_challengesManager) _challengesManager->Activate();
    _settingsCaption = HomeText("back");
    _homeTabSelected = false;
    _inMain = false;
    Changed();
}

// The caption and the selected tab stay as on the main page, but _inMain is cleared, so the back
// key returns to the main page instead of asking it again.
void HomeHub::GoToExitScreen() {
    if (_mainManager) _mainManager->Deactivate();
    if (_exitManager) _exitManager->Activate();
    _inMain = false;
    _worldShopCanvasOrder = -1;
    Changed();
}

// The mode is passed on unread to the reward screen. Both boards are closed as well, so neither
// stays active under it and catches the settings tab through boardBack.
void HomeHub::GoToProgressRewardScreen(int nRewardMode) {
    if (_mainManager) _mainManager->Deactivate();
    if (_progressRewardManager) _progressRewardManager->Activate(nRewardMode);
    if (_multiplayManager) _multiplayManager->Deactivate();
    if (_competitionManager) _competitionManager->Deactivate();
    _settingsCaption = HomeText("back");
    _homeTabSelected = false;
    _inMain = false;
    _worldShopCanvasOrder = -1;
    Changed();
}

// The other board is closed before this one opens: boardBack stops at the first active board, so
// two open at once would send the press to the competition board.
void HomeHub::GoToCompetitionScreen() {
    if (_mainManager) _mainManager->Deactivate();
    if (_progressRewardManager) _progressRewardManager->Deactivate();
    if (_multiplayManager) _multiplayManager->Deactivate();
    if (_competitionManager) _competitionManager->Activate();
    _settingsCaption = HomeText("back");
    _homeTabSelected = false;
    _inMain = false;
    Changed();
}

void HomeHub::GoToMultiplayScreen() {
    if (_mainManager) _mainManager->Deactivate();
    if (_progressRewardManager) _progressRewardManager->Deactivate();
    if (_competitionManager) _competitionManager->Deactivate();
    if (_multiplayManager) _multiplayManager->Activate();
    _settingsCaption = HomeText("back");
    _homeTabSelected = false;
    _inMain = false;
    Changed();
}

void HomeHub::GoToIncidentScreen() {
    // Tested before anything is hidden, so a press without an open incident leaves the main page
    // as it is.
    if (!_incidentManager || !HasOpenIncident()) return;
    if (_mainManager) _mainManager->Deactivate();
    _incidentManager->Activate();
    _inIncidents = true;
    _worldShopCanvasOrder = -1;
    Changed();
}

// An incident counts as open when it is unfinished and has data; an empty record is treated as
// none even if it was never marked finished.
bool HomeHub::HasOpenIncident() const {
    return _incidentManager && !_incidentManager->finishedIncident && !_incidentManager->data.IsEmpty();
}

void HomeHub::AvaliateIncidentOcurrence() {
    if (!_incidentManager) return;
    home::AvaliateIncidentOcurrence(*_incidentManager, _newsContainer);
    // Runs second, so the tutorial's guarantee works on the outcome of the normal choice and not
    // the other way round.
    home::GuaranteeTutorialIncident(*_incidentManager, _newsContainer);
}

void HomeHub::GetNewIncident() {
    if (_incidentManager) home::GetNewIncident(*_incidentManager, _newsContainer);
}

void HomeHub::SettingsButton() {
    if (_inMain) {
        goToSettings.Invoke();
        return;
    }
    // An open board handles its own back step, which need not lead to the main page; other
    // sub-screens return there directly.
    if (boardBack && boardBack()) return;
    GoToMainScreen();
}

// With an overlay the day's refresh waits for its fadedIn event, wired in Kinitialize; without one
// it runs at once.
void HomeHub::NextDay() {
    if (_nextDayTransitionManager) _nextDayTransitionManager->Activate();
    else TransitionFadedIn();
}

void HomeHub::TransitionFadedIn() {
    // Closed and opened again, so the main page goes through its normal entry with the new day's
    // incident state and logo.
    if (_mainManager) _mainManager->Deactivate();
    UpdateHeadline();
    if (_mainManager) {
        const bool incident = hasOpenIncident && hasOpenIncident();
        // The same masthead as on every other entry: the new day's incident keeps its logo.
        _mainManager->Activate(incident, _incidentManager ? _incidentManager->logo : _incidentSprite);
    }
    // Both opponent lists are emptied before the first save starts, so the saves begin without the
    // past day's opponents.
    if (PlayerDataManager::instance && PlayerDataManager::instance->playerData) {
        PlayerDataManager::instance->playerData->matchOpponentList.clear();
        PlayerDataManager::instance->playerData->promoOpponentList.clear();
    }
    // The three saves one after the other, whatever each reports; then the overlay goes.
    auto self = engine::MakeWeak(this);
    // A save may report after this hub is gone, so the callback holds a weak handle and touches
    // the overlay just while the hub still exists.
    auto finish = [self] {
        if (HomeHub* me = self.Get(); me && me->_nextDayTransitionManager) me->_nextDayTransitionManager->Deactivate();
    };
    SaveManager* saves = SaveManager::instance;
    if (!saves) {
        // With nothing to save the overlay still has to be taken down here, or it would stay over
        // the page.
        finish();
        return;
    }
    // Each save starts from the callback of the one before, and the success flag is ignored, so a
    // failed first save does not stop the other two. The service is looked up again at each step
    // because it may have gone in between. Each path ends in finish; a save that never reports
    // would leave the overlay up.
    saves->SaveData([finish](bool, const std::string&) {
        if (!SaveManager::instance) return finish();
        SaveManager::instance->SaveBoostStoreData([finish](bool, const std::string&) {
            if (!SaveManager::instance) return finish();
            SaveManager::instance->SaveShowData([finish](bool, const std::string&) { finish(); });
        });
    });
    // Does not wait for the saves: the view may redraw while the overlay still covers it.
    Changed();
}

void HomeHub::UpdateHeadline() {
    if (headlineChanged) headlineChanged();
}

// The dialog opens over the current page: _inMain and the selected tab stay, and the canvas order
// drops to -1 until the dialogs close.
void HomeHub::OpenNotEnoughMiles() {
    if (_notEnoughMilesManager) _notEnoughMilesManager->Activate();
    _worldShopCanvasOrder = -1;
    Changed();
}

bool HomeHub::TravelDialogOpen() const {
    return (_notEnoughMilesManager && _notEnoughMilesManager->IsOpen()) || (_noShowManager && _noShowManager->IsOpen());
}

// Closes both without asking which one is open, since they take turns and either may be up.
void HomeHub::CloseTravelDialogs() {
    if (_notEnoughMilesManager) _notEnoughMilesManager->Deactivate();
    if (_noShowManager) _noShowManager->Deactivate();
    _worldShopCanvasOrder = 1;
    Changed();
}
