#include "locker/ShopManager.h"

void ShopManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void ShopManager::KUpdate() {}

void ShopManager::KOnEnable() {
    _extrasTab = false;  // opens on the boosts tab
    if (screen) screen->SetActive(true);
}

void ShopManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}

void ShopManager::ExtrasButton() { _extrasTab = true; }
