/*
 * Shows the language screen's panel on enable and hides it on disable.
 */
#include "shell/LanuguageManager.h"

void LanuguageManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void LanuguageManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
