/*
 * Passes the lifecycle calls of the tutorial state on to its TutorialMenuManager first and then to
 * KState, and turns the manager's goToHome event into a switch to HOME_STATE.
 */
#include "tutorial/TutorialMenuState.h"

#include "engine/Log.h"
#include "tutorial/TutorialMenuManager.h"

void TutorialMenuState::KInitialize() {
    if (tutorialMenuManager) {
        // Subscribed before the manager initialises, so a goToHome raised during its KInitialize
        // already finds a listener.
        tutorialMenuManager->goToHome.AddListener(Handler(&TutorialMenuState::GoToHome));
        tutorialMenuManager->KInitialize();
    } else {
        engine::Log::Error("[States] TutorialMenuState has no TutorialMenuManager");
    }
    KState::KInitialize();
}

void TutorialMenuState::KUpdate() {
    if (tutorialMenuManager) tutorialMenuManager->KUpdate();
    KState::KUpdate();
}

void TutorialMenuState::KOnEnable() {
    if (tutorialMenuManager) tutorialMenuManager->KOnEnable();
    KState::KOnEnable();
}

void TutorialMenuState::KOnDisable() {
    if (tutorialMenuManager) tutorialMenuManager->KOnDisable();
    KState::KOnDisable();
}

void TutorialMenuState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }
