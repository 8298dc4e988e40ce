/*
 * Keeps the screen object, when there is one, hidden except between KOnEnable and KOnDisable.
 */
#include "persistence/LoginManager.h"

void LoginManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void LoginManager::KUpdate() {}

void LoginManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void LoginManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
