/*
 * Shows the settings screen on enable, and hides it on initialise and on disable.
 */
#include "shell/SettingsManager.h"

void SettingsManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void SettingsManager::KUpdate() {}

void SettingsManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void SettingsManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
