/*
 * Connects the home screen to the screen state machine. Each lifecycle call goes to the
 * HomeManager first and then to the KState base, and each exit event of the manager ends in a
 * switch to the matching state. KInitialize makes these bindings, so the exits lead nowhere before
 * it has run.
 */
#include "home/HomeMenuState.h"

#include "engine/Log.h"
#include "home/HomeManager.h"

void HomeMenuState::KInitialize() {
    if (homeManager) {
        homeManager->KInitialize();
        homeManager->goToLocker.AddListener(Handler(&HomeMenuState::GoToLocker));
        homeManager->goToWorld.AddListener(Handler(&HomeMenuState::GoToWorld));
        homeManager->goToShop.AddListener(Handler(&HomeMenuState::GoToShop));
        homeManager->goToSettings.AddListener(Handler(&HomeMenuState::GoToSettings));
        homeManager->goToShow.AddListener(Handler(&HomeMenuState::GoToShow));
        homeManager->goToMultiplay.AddListener(Handler(&HomeMenuState::GoToMultiplay));
        homeManager->goToTutorial.AddListener(Handler(&HomeMenuState::GoToTutorial));
    } else {
        // A missing manager is logged, but the base is still initialised, and the other lifecycle
        // calls skip the manager too.
        engine::Log::Error("[States] HomeMenuState has no HomeManager");
    }
    KState::KInitialize();
}

void HomeMenuState::KUpdate() {
    if (homeManager) homeManager->KUpdate();
    KState::KUpdate();
}

void HomeMenuState::KOnEnable() {
    if (homeManager) homeManager->KOnEnable();
    KState::KOnEnable();
}

void HomeMenuState::KOnDisable() {
    if (homeManager) homeManager->KOnDisable();
    KState::KOnDisable();
}

// This and the methods below are the listeners bound in KInitialize; each one only names its
// target state.
void HomeMenuState::GoToLocker() { SwitchState(KStateManager::states::LOCKER_STATE); }

void HomeMenuState::GoToWorld() { SwitchState(KStateManager::states::WORLD_STATE); }

void HomeMenuState::GoToShop() { SwitchState(KStateManager::states::SHOP_STATE); }

void HomeMenuState::GoToSettings() { SwitchState(KStateManager::states::SETTINGS_STATE); }

void HomeMenuState::GoToShow() { SwitchState(KStateManager::states::SHOW_STATE); }

void HomeMenuState::GoToMultiplay() { SwitchState(KStateManager::states::MULTIPLAY_STATE); }

void HomeMenuState::GoToTutorial() { SwitchState(KStateManager::states::TUTORIAL_STATE); }
