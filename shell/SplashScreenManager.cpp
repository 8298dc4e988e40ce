/*
 * Shows the screen's object while its state is enabled and hides it otherwise.
 */
#include "shell/SplashScreenManager.h"

void SplashScreenManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void SplashScreenManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void SplashScreenManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
