/*
 * Drives the negotiation screen as a front for two talks, of which one at a time is active.
 * Entering the screen hides both, then activates the contract or the match talk by the type on the
 * negotiation blackboard. Changes raised by either talk are passed on to one view event that
 * redraws the panels, and a finished talk becomes a single event carrying the screen to return to.
 * KInitialize must run first, since it makes these connections.
 */
#include "world/NegotiationManager.h"

#include "shell/state/NegotiationInfo.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "world/NegotiationContractManager.h"
#include "world/NegotiationOtherManager.h"

void NegotiationManager::KInitialize() {
    if (contractManager) {
        contractManager->finishedNegotiation.AddListener([this] { FinishedNegotiation(); });
        contractManager->KInitialize();
    }
    if (otherManager) otherManager->finishedNegotiation.AddListener([this] { FinishedNegotiation(); });
    if (contractManager) contractManager->changed.AddListener([this] { viewChanged.Invoke(); });
    if (otherManager) otherManager->changed.AddListener([this] { viewChanged.Invoke(); });
    view.Listen(viewChanged, [this] {
        if (refreshView) refreshView();
    });
    if (negotiationMenu) negotiationMenu->SetActive(false);
}

void NegotiationManager::KUpdate() {
    if (otherManager) otherManager->KUpdate();
}

void NegotiationManager::KOnEnable() {
    if (!negotiationInfo && ScreenBlackboards::instance) negotiationInfo = &ScreenBlackboards::instance->negotiationInfo;
    if (contractManager && !contractManager->tutorialInfo && ScreenBlackboards::instance)
        contractManager->tutorialInfo = &ScreenBlackboards::instance->tutorialInfo;
    // Both are cleared first, so the talk from an earlier visit cannot stay shown when the other
    // kind, or none, is activated now.
    if (contractManager) contractManager->Deactivate();
    if (otherManager) otherManager->Deactivate();
    if (negotiationInfo) {
        if (negotiationInfo->negotiationType == Enums::NegotiationType::CONTRACT) {
            if (contractManager) contractManager->Activate(negotiationInfo);
        } else if (otherManager) {
            otherManager->Activate(negotiationInfo);
        }
    }
    if (_playerHeadline) _playerHeadline->UpdateContent();
    if (_dateHeadline) _dateHeadline->UpdateContent();
    if (negotiationMenu) negotiationMenu->SetActive(true);
    view.Start();
}

void NegotiationManager::KOnDisable() {
    view.Stop();
    if (contractManager) contractManager->Deactivate();
    if (otherManager) otherManager->Deactivate();
    if (negotiationMenu) negotiationMenu->SetActive(false);
}

void NegotiationManager::FinishedNegotiation() {
    // Whoever opened the talk wrote where to come back on the negotiation blackboard.
    if (negotiationInfo) negotiationCaller = negotiationInfo->negotiationCaller;
    else if (ScreenBlackboards::instance) negotiationCaller = ScreenBlackboards::instance->negotiationInfo.negotiationCaller;
    // With neither blackboard available, the field's own value goes out, SHOW_STATE unless set
    // elsewhere.
    finishedNegotiation.Invoke(negotiationCaller);
}

// A talk that could not start also counts as not shown. While one is shown, Back does nothing
// until its Continue button is pressable, so it cannot cut the talk short.
void NegotiationManager::BackButton() {
    if (!(contractManager && contractManager->shown) && !(otherManager && otherManager->shown)) {
        FinishedNegotiation();  // nothing to talk about: straight back
        return;
    }
    if (contractManager && contractManager->shown && contractManager->continueButton.Pressable())
        contractManager->ContinueButton();
    else if (otherManager && otherManager->shown && otherManager->buttonContinue.Pressable())
        otherManager->ContinueButton();
}
