/*
 * Connects the show-night screen to the state machine: the manager's four exits become state
 * switches, and each lifecycle call goes to the manager before the base state. The manager is
 * optional in every call.
 */
#include "show/ShowMenuState.h"

#include "engine/Log.h"
#include "show/ShowManager.h"

void ShowMenuState::KInitialize() {
    if (showManager) {
        // The exits are connected before the manager initialises, so one fired from then on
        // already finds its switch.
        showManager->goingToNegotiation.AddListener(Handler(&ShowMenuState::GoToNegotiation));
        showManager->goToMatch.AddListener(Handler(&ShowMenuState::GoToMatch));
        showManager->goToPromo.AddListener(Handler(&ShowMenuState::GoToPromo));
        showManager->goToAngle.AddListener(Handler(&ShowMenuState::GoToAngle));
        showManager->KInitialize();
    } else {
        // A missing manager is logged, and the base state still initialises.
        engine::Log::Error("[States] ShowMenuState has no ShowManager");
    }
    KState::KInitialize();
}

void ShowMenuState::KUpdate() {
    if (showManager) showManager->KUpdate();
    KState::KUpdate();
}

void ShowMenuState::KOnEnable() {
    if (showManager) showManager->KOnEnable();
    KState::KOnEnable();
}

void ShowMenuState::KOnDisable() {
    if (showManager) showManager->KOnDisable();
    KState::KOnDisable();
}

void ShowMenuState::GoToNegotiation() { SwitchState(KStateManager::states::NEGOTIATION_STATE); }

void ShowMenuState::GoToMatch() { SwitchState(KStateManager::states::MATCH_STATE); }

void ShowMenuState::GoToPromo() { SwitchState(KStateManager::states::PROMO_STATE); }

void ShowMenuState::GoToAngle() { SwitchState(KStateManager::states::ANGLE_STATE); }
