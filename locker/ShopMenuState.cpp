/*
 * Connects the shop to the screen states: lifecycle calls go to ShopManager first and then to
 * KState, and the manager's exit events come back as state switches.
 */
#include "locker/ShopMenuState.h"

#include "engine/Log.h"
#include "locker/ShopManager.h"

void ShopMenuState::KInitialize() {
    // Without a ShopManager the error is logged and the state still initialises, showing no shop
    // content.
    if (shopManager) {
        shopManager->GoToHome.AddListener(Handler(&ShopMenuState::GoToHome));
        shopManager->goToLocker.AddListener(Handler(&ShopMenuState::GoToLocker));
        shopManager->KInitialize();
    } else {
        engine::Log::Error("[States] ShopMenuState has no ShopManager");
    }
    KState::KInitialize();
}

void ShopMenuState::KUpdate() {
    if (shopManager) shopManager->KUpdate();
    KState::KUpdate();
}

void ShopMenuState::KOnEnable() {
    if (shopManager) shopManager->KOnEnable();
    KState::KOnEnable();
}

void ShopMenuState::KOnDisable() {
    if (shopManager) shopManager->KOnDisable();
    KState::KOnDisable();
}

void ShopMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void ShopMenuState::GoToLocker() { SwitchState(KStateManager::states::LOCKER_STATE); }
