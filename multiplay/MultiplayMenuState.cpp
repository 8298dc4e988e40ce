/*
 * Ties the one-on-one to the game's state machine: each state callback goes to the manager first
 * and then to KState, and the manager's goToHome event becomes a switch to the home state.
 */
#include "multiplay/MultiplayMenuState.h"

#include "engine/Log.h"
#include "multiplay/MultiplayManager.h"

void MultiplayMenuState::KInitialize() {
    if (multiplayManager) {
        multiplayManager->goToHome.AddListener(Handler(&MultiplayMenuState::GoToHome));
        multiplayManager->goToWorld.AddListener(Handler(&MultiplayMenuState::GoToWorld));
        multiplayManager->KInitialize();
    } else {
        // The state still works without a manager, but shows no duel and can't leave by itself.
        engine::Log::Error("[States] MultiplayMenuState has no MultiplayManager");
    }
    KState::KInitialize();
}

void MultiplayMenuState::KUpdate() {
    if (multiplayManager) multiplayManager->KUpdate();
    KState::KUpdate();
}

void MultiplayMenuState::KOnEnable() {
    if (multiplayManager) multiplayManager->KOnEnable();
    KState::KOnEnable();
}

void MultiplayMenuState::KOnDisable() {
    if (multiplayManager) multiplayManager->KOnDisable();
    KState::KOnDisable();
}

void MultiplayMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void MultiplayMenuState::GoToWorld() { SwitchState(KStateManager::states::WORLD_STATE); }
