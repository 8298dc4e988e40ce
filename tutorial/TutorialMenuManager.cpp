#include "tutorial/TutorialMenuManager.h"

void TutorialMenuManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void TutorialMenuManager::KUpdate() {}

void TutorialMenuManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void TutorialMenuManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
