#include "show/AngleManager.h"

void AngleManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void AngleManager::KUpdate() {}

void AngleManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void AngleManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
