/*
 * Shows and hides the credits panel, putting its content back at the origin on each showing.
 */
#include "shell/settings/SettingsCreditManager.h"

void SettingsCreditManager::Activate() {
    if (_creditContent) _creditContent->rect.anchoredPosition = {0.0f, 0.0f};
    if (_creditScreen) _creditScreen->SetActive(true);
}

void SettingsCreditManager::Deactivate() {
    if (_creditScreen) _creditScreen->SetActive(false);
}
