#include "home/HomeManager.h"

void HomeManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void HomeManager::KUpdate() {}

void HomeManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void HomeManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
