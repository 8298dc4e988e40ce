#include "show/PromoManager.h"

void PromoManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void PromoManager::KUpdate() {}

void PromoManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void PromoManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}
