/*
 * Forwards the screen state's life-cycle calls to the angle manager and turns the manager's two
 * exit events into state switches. Each call reaches the manager before the base state. A null
 * manager is logged at initialisation and skipped from then on.
 */
#include "show/AngleMenuState.h"

#include "engine/Log.h"
#include "show/AngleManager.h"

void AngleMenuState::KInitialize() {
    if (angleManager) {
        // The ways out are wired before the manager initialises, so an exit raised during that
        // call is already heard.
        angleManager->goToHome.AddListener(Handler(&AngleMenuState::GoToHome));
        angleManager->goToWorld.AddListener(Handler(&AngleMenuState::GoToWorld));
        angleManager->KInitialize();
    } else {
        engine::Log::Error("[States] AngleMenuState has no AngleManager");
    }
    KState::KInitialize();
}

void AngleMenuState::KUpdate() {
    if (angleManager) angleManager->KUpdate();
    KState::KUpdate();
}

void AngleMenuState::KOnEnable() {
    engine::Log::Info("GOING TO ANGLE");
    if (angleManager) angleManager->KOnEnable();
    KState::KOnEnable();
}

void AngleMenuState::KOnDisable() {
    if (angleManager) angleManager->KOnDisable();
    KState::KOnDisable();
}

void AngleMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void AngleMenuState::GoToWorld() { SwitchState(KStateManager::states::WORLD_STATE); }
