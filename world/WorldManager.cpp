/*
 * Connects the parts of the world screen and decides which of them is active. KInitialize routes
 * the parts' requests to this class and gathers their changed events into viewChanged, which leads
 * to refreshView when KUpdate flushes the view. KOnEnable and KOnDisable bracket a visit to the
 * screen. SelectSubmenu deactivates the tab panels before it activates one, and BackButton tries
 * the innermost page first and ends at home. The parts are optional pointers, tested before use.
 */
#include "world/WorldManager.h"

#include "screens/ViewFeed.h"

#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "shell/state/WorldMenuInfo.h"
#include "world/WorldBookingsManager.h"
#include "world/WorldFeudPanels.h"
#include "world/WorldMyWorkManager.h"
#include "world/WorldPromotionTalkToPromoterManager.h"
#include "world/WorldPromotionUnlockBeltManager.h"
#include "world/WorldPromotionManager.h"
#include "world/WorldTerritoriesManager.h"

// Meant to run once: the listeners are lambdas holding this, so a second call would attach them
// all again, and this object must outlive the events it listens to.
void WorldManager::KInitialize() {
    if (_territoriesManager) {
        _territoriesManager->goToNegotiation.AddListener([this] { GoToNegotiation(); });
        _territoriesManager->goToBooking.AddListener([this] { GoToBooking(); });
        _territoriesManager->goToTutorial.AddListener([this] { goToTutorial.Invoke(); });
        _territoriesManager->unlockBelt.AddListener(
            [this](std::shared_ptr<PromotionData> p, bool main) { UnlockBelt(std::move(p), main); });
        _territoriesManager->talkingToPromoter.AddListener([this](bool talking) { TalkingToPromoter(talking); });
    }
    if (_unlockBeltManager) _unlockBeltManager->next.AddListener([this] { UnlockBeltNext(); });
    if (_talkManager)
        _talkManager->worldUnlockBelt = [this](std::shared_ptr<PromotionData> p, bool main) { UnlockBelt(std::move(p), main); };
    // Runs after the navigation listeners are attached, so a request raised during initialization
    // already reaches them.
    if (_territoriesManager) _territoriesManager->KInitialize();
    if (_bookingsManager) _bookingsManager->KInitialize();
    if (_myWorkManager) {
        _myWorkManager->goToPreviousResults.AddListener([this](std::shared_ptr<PromotionData> p) { ShowPreviousResults(std::move(p)); });
        _myWorkManager->goToPreviousFeuds.AddListener([this](std::shared_ptr<PromotionData> p) { ShowPreviousFeuds(std::move(p)); });
    }
    // Every part says when it changed what the screen shows; the view draws once they settle.
    const auto hear = [this](engine::Action& changed) { changed.AddListener([this] { viewChanged.Invoke(); }); };
    if (_territoriesManager) {
        hear(_territoriesManager->changed);
        // The promotion page and its roster raise changed events of their own, so each is listened
        // to separately.
        if (WorldPromotionManager* page = _territoriesManager->_promotionManager) {
            hear(page->changed);
            hear(page->_rosterManager.changed);
        }
    }
    if (_bookingsManager) hear(_bookingsManager->changed);
    if (_unlockBeltManager) hear(_unlockBeltManager->changed);
    if (_talkManager) {
        hear(_talkManager->changed);
        hear(_talkManager->rechallengeManager.changed);
        // The feud panels raise their own events as well, for instance from Hide, so listening to
        // the conversation alone would miss them.
        if (_talkManager->enterFeudManager) hear(_talkManager->enterFeudManager->changed);
        if (_talkManager->endFuedManager) hear(_talkManager->endFuedManager->changed);
    }
    if (_myWorkManager) hear(_myWorkManager->changed);
    if (_previousResultsManager) hear(_previousResultsManager->changed);
    if (_previousFeudsManager) hear(_previousFeudsManager->changed);
    view.Listen(viewChanged, [this] {
        // Tested when the callback runs and not when it is registered, so refreshView may be set
        // after KInitialize.
        if (refreshView) refreshView();
    }, screens::ViewFeed::When::AtFlush);
    if (_worldMenu) _worldMenu->SetActive(false);
}

void WorldManager::KOnEnable() {
    // The blackboards live with the scene; they may wake after the screens are built.
    if (ScreenBlackboards* b = ScreenBlackboards::instance) {
        // Each pointer is filled only while null, so one assigned beforehand is kept and later
        // visits leave it alone.
        if (!_worldMenuInfo) _worldMenuInfo = &b->worldMenuInfo;
        if (_talkManager && !_talkManager->negotiationInfo) _talkManager->negotiationInfo = &b->negotiationInfo;
        if (_talkManager && !_talkManager->tutorialInfo) _talkManager->tutorialInfo = &b->tutorialInfo;
        if (_territoriesManager && !_territoriesManager->tutorialInfo) _territoriesManager->tutorialInfo = &b->tutorialInfo;
        if (_territoriesManager && _territoriesManager->_promotionManager && !_territoriesManager->_promotionManager->tutorialInfo)
            _territoriesManager->_promotionManager->tutorialInfo = &b->tutorialInfo;
        if (_bookingsManager && !_bookingsManager->tutorialInfo) _bookingsManager->tutorialInfo = &b->tutorialInfo;
    }
    if (_playerHeadline) _playerHeadline->UpdateContent();
    if (_dateHeadline) _dateHeadline->UpdateContent();
    if (_worldMenu) _worldMenu->SetActive(true);
    // Opens bookings (tab 1) if the menu info asks for it, otherwise territories (tab 0). It needs
    // the blackboard pointer set above, so that step comes first.
    SelectSubmenu(_worldMenuInfo && _worldMenuInfo->TakeGoToBooking() ? 1 : 0);
    // SelectSubmenu also closes these two pages, but it returns early while a modal is open; these
    // calls close them in that case too.
    if (_previousResultsManager) _previousResultsManager->Deactivate();
    if (_previousFeudsManager) _previousFeudsManager->Deactivate();
    view.Start();
}

void WorldManager::KOnDisable() {
    view.Stop();
    // No booking edit survives the screen: its counts must never reach a save elsewhere.
    if (_bookingsManager) _bookingsManager->Deactivate();
    // A reveal left open would keep ModalOpen true, and SelectSubmenu would then refuse the tab at
    // the next KOnEnable.
    if (_unlockBeltManager && _unlockBeltManager->IsOpen()) _unlockBeltManager->Deactivate();
    if (_worldMenu) _worldMenu->SetActive(false);
}

void WorldManager::KUpdate() {
    if (_unlockBeltManager) {
        _unlockBeltManager->KUpdate();
        // the belt's reveal moves in every frame it plays, and once more for its last step
        const bool revealing = _unlockBeltManager->Revealing();
        // If the reveal runs in frames 1 to 3, this raises in those frames and in frame 4, where
        // only _wasRevealing is still true.
        if (revealing || _wasRevealing) viewChanged.Invoke();
        _wasRevealing = revealing;
    }
    // Flushed last, so a change raised by the reveal above is drawn in the same frame.
    view.Flush();
}

bool WorldManager::ModalOpen() const {
    // Only the conversation's popup counts as a modal. The conversation being shown does not block
    // tabs or Back by itself; it just hides the tab bar.
    return (_unlockBeltManager && _unlockBeltManager->IsOpen()) || (_talkManager && _talkManager->popupShown);
}

void WorldManager::SelectSubmenu(int p_tab) {
    const screens::RaiseOnExit raise{viewChanged};
    // Refused before anything is deactivated, so a modal or an index outside 0 to 2 leaves the
    // current tab as it was.
    if (ModalOpen() || p_tab < 0 || p_tab > 2) return;
    // Every tab change reverts a pending booking edit, the same tab included.
    if (_territoriesManager) _territoriesManager->Deactivate();
    if (_bookingsManager) _bookingsManager->Deactivate();
    if (_myWorkManager) _myWorkManager->Deactivate();
    if (_previousResultsManager) _previousResultsManager->Deactivate();
    if (_previousFeudsManager) _previousFeudsManager->Deactivate();
    switch (p_tab) {
        case 1:
            if (_bookingsManager) _bookingsManager->Activate();
            break;
        case 2:
            if (_myWorkManager) _myWorkManager->Activate();
            break;
        default:
            if (_territoriesManager) _territoriesManager->Activate();
            break;
    }
    _activeScreen = p_tab;
    // Worked out after the panels have switched, so the bar stays hidden if a conversation is
    // still shown at that point.
    tabBarShown = !(_talkManager && _talkManager->shown);
}

void WorldManager::BackButton() {
    const screens::RaiseOnExit raise{viewChanged};
    if (ModalOpen()) return;
    // The previous results and previous feuds pages open from my work while _activeScreen stays 2,
    // so they are checked before the tabs.
    if (_previousResultsManager && _previousResultsManager->shown) {
        _previousResultsManager->Deactivate();
        // Sets shown directly because Activate would rebuild the lists and jump back to the first
        // region, country and promotion. This way the player returns to the promotion they left.
        if (_myWorkManager) _myWorkManager->shown = true;
        return;
    }
    if (_previousFeudsManager && _previousFeudsManager->shown) {
        _previousFeudsManager->Deactivate();
        if (_myWorkManager) _myWorkManager->shown = true;
        return;
    }
    // A part returns true when it has used the press itself; otherwise the chain goes on to
    // HomeButton, as it does from my work.
    if (_activeScreen == 0 && _territoriesManager && _territoriesManager->BackButton()) return;
    if (_activeScreen == 1 && _bookingsManager && _bookingsManager->BackButton()) return;
    HomeButton();
}

void WorldManager::HomeButton() {
    const screens::RaiseOnExit raise{viewChanged};
    if (ModalOpen()) return;
    goToHome.Invoke();
}

void WorldManager::UnlockBelt(std::shared_ptr<PromotionData> p_promotion, bool p_isMainTitle) {
    const screens::RaiseOnExit raise{viewChanged};
    if (_unlockBeltManager) _unlockBeltManager->Activate(std::move(p_promotion), p_isMainTitle);
}

void WorldManager::UnlockBeltNext() {
    const screens::RaiseOnExit raise{viewChanged};
    if (_unlockBeltManager) _unlockBeltManager->Deactivate();
}

void WorldManager::ShowPreviousResults(std::shared_ptr<PromotionData> p_promotion) {
    const screens::RaiseOnExit raise{viewChanged};
    // Checked before my work is put away, so a request that cannot be served leaves that page in
    // place.
    if (!p_promotion || !_previousResultsManager) return;
    if (_myWorkManager) _myWorkManager->Deactivate();
    _previousResultsManager->Activate(*p_promotion);
}

void WorldManager::ShowPreviousFeuds(std::shared_ptr<PromotionData> p_promotion) {
    const screens::RaiseOnExit raise{viewChanged};
    if (!p_promotion || !_previousFeudsManager) return;
    if (_myWorkManager) _myWorkManager->Deactivate();
    _previousFeudsManager->Activate(*p_promotion);
}
