#include "world/WorldManager.h"

void WorldManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void WorldManager::KUpdate() {}

void WorldManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void WorldManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
