#include "locker/CharacterCreationManager.h"

void CharacterCreationManager::KUpdate() {}

void CharacterCreationManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void CharacterCreationManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
