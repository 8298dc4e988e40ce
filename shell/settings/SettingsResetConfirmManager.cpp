/*
 * Shows and hides the reset dialog; both calls do nothing while _confirmScreen is null.
 */
#include "shell/settings/SettingsResetConfirmManager.h"

void SettingsResetConfirmManager::Activate() {
    if (_confirmScreen) _confirmScreen->SetActive(true);
}

void SettingsResetConfirmManager::Deactivate() {
    if (_confirmScreen) _confirmScreen->SetActive(false);
}
