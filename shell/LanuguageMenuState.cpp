/*
 * Turns the language manager's two exit events into state switches, and passes the state's enable
 * and disable on to the manager.
 */
#include "shell/LanuguageMenuState.h"

#include "engine/Log.h"
#include "shell/LanuguageManager.h"

void LanuguageMenuState::KInitialize() {
    if (lanuguageManager) {
        lanuguageManager->goToCharacterCreation.AddListener(
            Handler(&LanuguageMenuState::GoToCharacterCreation));
        lanuguageManager->goToSetting.AddListener(Handler(&LanuguageMenuState::GoToSetting));
    } else {
        // A missing manager is only logged: the base class still initialises, and enable and
        // disable skip the null pointer.
        engine::Log::Error("[States] LanuguageMenuState has no LanuguageManager");
    }
    KState::KInitialize();
}

void LanuguageMenuState::KOnEnable() {
    // The panel is already active when the base class's enable runs.
    if (lanuguageManager) lanuguageManager->KOnEnable();
    KState::KOnEnable();
}

void LanuguageMenuState::KOnDisable() {
    if (lanuguageManager) lanuguageManager->KOnDisable();
    KState::KOnDisable();
}

void LanuguageMenuState::GoToCharacterCreation() {
    SwitchState(KStateManager::states::CHARACTER_CREATION_STATE);
}

void LanuguageMenuState::GoToSetting() { SwitchState(KStateManager::states::SETTINGS_STATE); }
