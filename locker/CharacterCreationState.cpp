/*
 * Forwards the screen's life cycle to the manager and turns its two exit events into state
 * switches. In each step the manager goes first and KState second; without a manager only the
 * KState part runs.
 */
#include "locker/CharacterCreationState.h"

#include "engine/Log.h"
#include "locker/CharacterCreationManager.h"

void CharacterCreationState::KInitialize() {
    if (characterCreationManager) {
        // The listeners are added at initialization; doing it in KOnEnable would add another pair
        // with every opening.
        characterCreationManager->goToHome.AddListener(Handler(&CharacterCreationState::GoToHome));
        characterCreationManager->goToTutorial.AddListener(Handler(&CharacterCreationState::GoToTutorial));
    } else {
        engine::Log::Error("[States] CharacterCreationState has no CharacterCreationManager");
    }
    KState::KInitialize();
}

void CharacterCreationState::KUpdate() {
    if (characterCreationManager) characterCreationManager->KUpdate();
    KState::KUpdate();
}

void CharacterCreationState::KOnEnable() {
    if (characterCreationManager) characterCreationManager->KOnEnable();
    KState::KOnEnable();
}

void CharacterCreationState::KOnDisable() {
    if (characterCreationManager) characterCreationManager->KOnDisable();
    KState::KOnDisable();
}

void CharacterCreationState::GoToHome() { SwitchState(KStateManager::states::HOME_STATE); }

void CharacterCreationState::GoToTutorial() { SwitchState(KStateManager::states::TUTORIAL_STATE); }
