#include "show/MatchManager.h"

void MatchManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void MatchManager::KUpdate() {}

void MatchManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void MatchManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
