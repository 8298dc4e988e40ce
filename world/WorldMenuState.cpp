/*
 * Passes the screen state's lifecycle on to its WorldManager and turns that manager's navigation
 * events into state switches.
 */
#include "world/WorldMenuState.h"

#include "engine/Log.h"
#include "world/WorldManager.h"

void WorldMenuState::KInitialize() {
    if (worldManager) {
        // Attached before the manager initializes, so a request raised during that step is already
        // heard.
        worldManager->goToHome.AddListener(Handler(&WorldMenuState::GoToHome));
        worldManager->goToNegotiation.AddListener(Handler(&WorldMenuState::GoToNegotiation));
        worldManager->goToTutorial.AddListener(Handler(&WorldMenuState::GoToTutorial));
        worldManager->KInitialize();
    } else {
        // The base class is still initialized below, and the other lifecycle methods skip the null
        // manager.
        engine::Log::Error("[States] WorldMenuState has no WorldManager");
    }
    KState::KInitialize();
}

void WorldMenuState::KUpdate() {
    if (worldManager) worldManager->KUpdate();
    KState::KUpdate();
}

void WorldMenuState::KOnEnable() {
    if (worldManager) worldManager->KOnEnable();
    KState::KOnEnable();
}

void WorldMenuState::KOnDisable() {
    if (worldManager) worldManager->KOnDisable();
    KState::KOnDisable();
}

void WorldMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void WorldMenuState::GoToNegotiation() { SwitchState(KStateManager::states::NEGOTIATION_STATE); }

void WorldMenuState::GoToTutorial() { SwitchState(KStateManager::states::TUTORIAL_STATE); }
