/*
 * Passes each lifecycle call to the PromoManager first and then to the KState base, and turns the
 * manager's two exit events into state switches. Without a manager, initialising logs an error and
 * the other calls run only the base part.
 */
#include "show/PromoMenuState.h"

#include "engine/Log.h"
#include "show/PromoManager.h"

void PromoMenuState::KInitialize() {
    if (promoManager) {
        // The exits are connected before the manager initialises.
        promoManager->goToHome.AddListener(Handler(&PromoMenuState::GoToHome));
        promoManager->goToWorld.AddListener(Handler(&PromoMenuState::GoToWorld));
        promoManager->KInitialize();
    } else {
        engine::Log::Error("[States] PromoMenuState has no PromoManager");
    }
    KState::KInitialize();
}

void PromoMenuState::KUpdate() {
    if (promoManager) promoManager->KUpdate();
    KState::KUpdate();
}

void PromoMenuState::KOnEnable() {
    if (promoManager) promoManager->KOnEnable();
    KState::KOnEnable();
}

void PromoMenuState::KOnDisable() {
    if (promoManager) promoManager->KOnDisable();
    KState::KOnDisable();
}

void PromoMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void PromoMenuState::GoToWorld() { SwitchState(KStateManager::states::WORLD_STATE); }
