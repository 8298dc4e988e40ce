#include "show/ShowManager.h"

void ShowManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void ShowManager::KUpdate() {}

void ShowManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void ShowManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
