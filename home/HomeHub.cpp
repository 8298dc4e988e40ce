#include "home/HomeHub.h"

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "home/HomeChallengesManager.h"
#include "home/HomeLevelManager.h"
#include "home/HomeMainManager.h"
#include "home/HomeNextDayTransitionManager.h"
#include "home/HomeTravelDialogs.h"
#include "persistence/SaveManager.h"
#include "shell/LanguageDataManager.h"
#include "ui/Input.h"

namespace {
std::string HomeText(std::string_view key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(key) : std::string(key);
}
}  // namespace

void HomeHub::Changed() {
    if (viewChanged) viewChanged();
}

void HomeHub::Kinitialize() {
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
        main->dialogOpen = [this] { return TravelDialogOpen(); };
    }
    if (_levelManager) _levelManager->goToMain.AddListener([this] { GoToMainScreen(); });
    if (_exitManager) _exitManager->goToMain.AddListener([this] { GoToMainScreen(); });
    if (_nextDayTransitionManager) _nextDayTransitionManager->fadedIn.AddListener([this] { TransitionFadedIn(); });
    if (HomeChallengesManager* challenges = _challengesManager) {
        challenges->goToWorld.AddListener([this] { WorldButton(); });
        challenges->goToHome.AddListener([this] { HomeButton(); });
        challenges->goToShop.AddListener([this] { ShopButton(); });
        challenges->updateHeadline.AddListener([this] { UpdateHeadline(); });
    }
    if (_challengesManager) _challengesManager->KInitialize();
    if (_mainManager) _mainManager->KInitialize();
    if (_notEnoughMilesManager) {
        _notEnoughMilesManager->goToShop.AddListener([this] {
            _notEnoughMilesManager->Deactivate();
            goToShop.Invoke();
        });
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
            _worldShopCanvasOrder = 1;
            Changed();
        });
    }
}

void HomeHub::LangSelect() {
    _settingsCaption = HomeText(_inMain ? "settings" : "back");
    Changed();
}

void HomeHub::KOnEnable() {
    GoToMainScreen();
    UpdateHeadline();
    if (levelUpTutorialManager) levelUpTutorialManager->Activate();
}

void HomeHub::KOnDisable() {
    if (_mainManager) _mainManager->Deactivate();
    if (_levelManager) _levelManager->Deactivate();
    if (_challengesManager) _challengesManager->Deactivate();
    if (_exitManager) _exitManager->Deactivate();
    if (otherScreensRoute) otherScreensRoute("leave");
    _worldShopCanvasOrder = -1;
}

void HomeHub::KUpdate() {
    bool escapeTaken = false;
    if (ui::Input::GetKeyDown(ui::Key::Escape)) {
        if (TravelDialogOpen()) {
            // The dialog on top takes the key: the quit dialog beneath must not open as well.
            CloseTravelDialogs();
            escapeTaken = true;
        } else if (!_inMain && !_inIncidents) {
            GoToMainScreen();
            escapeTaken = true;
        }
    }
    if (_mainManager) _mainManager->KUpdate(escapeTaken);
    if (_challengesManager) _challengesManager->KUpdate();
    if (_levelManager) _levelManager->KUpdate();
}

void HomeHub::GoToMainScreen() {
    if (_levelManager) _levelManager->Deactivate();
    if (_challengesManager) _challengesManager->Deactivate();
    if (_exitManager) _exitManager->Deactivate();
    if (otherScreensRoute) otherScreensRoute("main");
    UpdateHeadline();
    if (_mainManager) {
        const bool incident = hasOpenIncident && hasOpenIncident();
        _mainManager->Activate(incident, _incidentSprite);
    }
    _inMain = true;
    _inIncidents = false;
    _homeTabSelected = true;
    _settingsCaption = HomeText("settings");
    _worldShopCanvasOrder = 1;
    Changed();
}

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

void HomeHub::GoToExitScreen() {
    if (_mainManager) _mainManager->Deactivate();
    if (_exitManager) _exitManager->Activate();
    _inMain = false;
    _worldShopCanvasOrder = -1;
    Changed();
}

void HomeHub::SettingsButton() {
    if (_inMain) {
        goToSettings.Invoke();
        return;
    }
    if (boardBack && boardBack()) return;
    GoToMainScreen();
}

void HomeHub::NextDay() {
    if (_nextDayTransitionManager) _nextDayTransitionManager->Activate();
    else TransitionFadedIn();
}

void HomeHub::TransitionFadedIn() {
    if (_mainManager) _mainManager->Deactivate();
    UpdateHeadline();
    if (_mainManager) {
        const bool incident = hasOpenIncident && hasOpenIncident();
        _mainManager->Activate(incident, _incidentSprite);
    }
    if (PlayerDataManager::instance && PlayerDataManager::instance->playerData) {
        PlayerDataManager::instance->playerData->matchOpponentList.clear();
        PlayerDataManager::instance->playerData->promoOpponentList.clear();
    }
    // The three saves one after the other, whatever each reports; then the overlay goes.
    auto self = engine::MakeWeak(this);
    auto finish = [self] {
        if (HomeHub* me = self.Get(); me && me->_nextDayTransitionManager) me->_nextDayTransitionManager->Deactivate();
    };
    SaveManager* saves = SaveManager::instance;
    if (!saves) {
        finish();
        return;
    }
    saves->SaveData([finish](bool, const std::string&) {
        if (!SaveManager::instance) return finish();
        SaveManager::instance->SaveBoostStoreData([finish](bool, const std::string&) {
            if (!SaveManager::instance) return finish();
            SaveManager::instance->SaveShowData([finish](bool, const std::string&) { finish(); });
        });
    });
    Changed();
}

void HomeHub::UpdateHeadline() {
    if (headlineChanged) headlineChanged();
}

void HomeHub::OpenNotEnoughMiles() {
    if (_notEnoughMilesManager) _notEnoughMilesManager->Activate();
    _worldShopCanvasOrder = -1;
    Changed();
}

bool HomeHub::TravelDialogOpen() const {
    return (_notEnoughMilesManager && _notEnoughMilesManager->IsOpen()) || (_noShowManager && _noShowManager->IsOpen());
}

void HomeHub::CloseTravelDialogs() {
    if (_notEnoughMilesManager) _notEnoughMilesManager->Deactivate();
    if (_noShowManager) _noShowManager->Deactivate();
    _worldShopCanvasOrder = 1;
    Changed();
}
