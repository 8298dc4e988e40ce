/*
 * Ties the negotiation screen to the state machine by passing each lifecycle call to the manager
 * before the base class, and switching state when the manager reports the talk finished.
 */
#include "world/NegotiationMenuState.h"

#include "engine/Log.h"
#include "world/NegotiationManager.h"

void NegotiationMenuState::KInitialize() {
    if (negotiationManager) {
        negotiationManager->finishedNegotiation.AddListener(
            Handler(&NegotiationMenuState::FinishedNegotiation));
        negotiationManager->KInitialize();
    } else {
        engine::Log::Error("[States] NegotiationMenuState has no NegotiationManager");
    }
    KState::KInitialize();
}

void NegotiationMenuState::KUpdate() {
    if (negotiationManager) negotiationManager->KUpdate();
    KState::KUpdate();
}

void NegotiationMenuState::KOnEnable() {
    if (negotiationManager) negotiationManager->KOnEnable();
    KState::KOnEnable();
}

void NegotiationMenuState::KOnDisable() {
    if (negotiationManager) negotiationManager->KOnDisable();
    KState::KOnDisable();
}

// The target comes from the manager, so the screen returns to whoever opened the talk, unlike
// ShowButton, which ignores the caller.
void NegotiationMenuState::FinishedNegotiation(KStateManager::states p_negotiationCaller) {
    SwitchState(p_negotiationCaller);
}

void NegotiationMenuState::ShowButton() { SwitchState(KStateManager::states::SHOW_STATE); }
