/*
 * Switches the dialog's object on and off; without one, both calls do nothing.
 */
#include "shell/SettingsResetConfirmManager.h"

void SettingsResetConfirmManager::Activate() {
    if (_confirmScreen) _confirmScreen->SetActive(true);
}

void SettingsResetConfirmManager::Deactivate() {
    if (_confirmScreen) _confirmScreen->SetActive(false);
}
