#include "multiplay/MultiplayManager.h"

void MultiplayManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void MultiplayManager::KUpdate() {}

void MultiplayManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void MultiplayManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
