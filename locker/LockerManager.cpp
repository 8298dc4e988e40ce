#include "locker/LockerManager.h"

void LockerManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void LockerManager::KUpdate() {}

void LockerManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void LockerManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
