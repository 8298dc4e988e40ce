/*
 * Passes each of the state's four lifecycle calls to the match manager first and then to the base
 * state, and turns the manager's two exit events into state switches.
 */
#include "show/MatchMenuState.h"

#include "engine/Log.h"
#include "show/MatchManager.h"

void MatchMenuState::KInitialize() {
    if (matchManager) {
        // Both listeners go on before the manager initialises, so an exit raised during its
        // KInitialize already switches the state.
        matchManager->goToHome.AddListener(Handler(&MatchMenuState::GoToHome));
        matchManager->goToWorld.AddListener(Handler(&MatchMenuState::GoToWorld));
        matchManager->KInitialize();
    } else {
        engine::Log::Error("[States] MatchMenuState has no MatchManager");
    }
    KState::KInitialize();
}

void MatchMenuState::KUpdate() {
    if (matchManager) matchManager->KUpdate();
    KState::KUpdate();
}

void MatchMenuState::KOnEnable() {
    if (matchManager) matchManager->KOnEnable();
    KState::KOnEnable();
}

void MatchMenuState::KOnDisable() {
    if (matchManager) matchManager->KOnDisable();
    KState::KOnDisable();
}

void MatchMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void MatchMenuState::GoToWorld() { SwitchState(KStateManager::states::WORLD_STATE); }
