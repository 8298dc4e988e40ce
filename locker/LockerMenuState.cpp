/*
 * Connects the locker to the state machine: it forwards the state's lifecycle calls to the
 * LockerManager and turns the manager's exit events into state switches. In each lifecycle method
 * the manager runs before the KState base. The listeners are added in KInitialize, so the exits do
 * nothing until it has run.
 */
#include "locker/LockerMenuState.h"

#include "engine/Log.h"
#include "locker/LockerManager.h"
#include "locker/ShopManager.h"

void LockerMenuState::KInitialize() {
    // A missing manager is logged and the base is still initialized; the other lifecycle methods
    // test the pointer too and then run only the base.
    if (lockerManager) {
        lockerManager->KInitialize();
        lockerManager->backToHome.AddListener(Handler(&LockerMenuState::BackToHome));
        lockerManager->goBuy.AddListener(Handler(&LockerMenuState::GoToShop));
        lockerManager->goBuyExtras.AddListener(Handler(&LockerMenuState::GoToShopExtras));
        lockerManager->goToTutorial.AddListener(Handler(&LockerMenuState::GoToTutorial));
    } else {
        engine::Log::Error("[States] LockerMenuState has no LockerManager");
    }
    KState::KInitialize();
}

void LockerMenuState::KUpdate() {
    if (lockerManager) lockerManager->KUpdate();
    KState::KUpdate();
}

void LockerMenuState::KOnEnable() {
    if (lockerManager) lockerManager->KOnEnable();
    KState::KOnEnable();
}

void LockerMenuState::KOnDisable() {
    if (lockerManager) lockerManager->KOnDisable();
    KState::KOnDisable();
}

void LockerMenuState::BackToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void LockerMenuState::GoToShop() { SwitchState(KStateManager::states::SHOP_STATE); }

void LockerMenuState::GoToShopExtras() {
    // The shop is enabled first, then asked for its extras tab.
    SwitchState(KStateManager::states::SHOP_STATE);
    if (shopManager) shopManager->ExtrasButton();
}

void LockerMenuState::GoToTutorial() { SwitchState(KStateManager::states::TUTORIAL_STATE); }
