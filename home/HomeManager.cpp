/*
 * Passes the hub's exits on as the manager's own events and ties the hub and the view to the
 * screen's lifecycle. On each update the hub runs before the view is flushed, so its changes can
 * be drawn in the same pass.
 */
#include "home/HomeManager.h"

#include "home/HomeHub.h"

void HomeManager::KInitialize() {
    if (screen) screen->SetActive(false);
    if (!hub) return;
    hub->goToLocker.AddListener([this] { goToLocker.Invoke(); });
    hub->goToWorld.AddListener([this] { goToWorld.Invoke(); });
    hub->goToShop.AddListener([this] { goToShop.Invoke(); });
    hub->goToSettings.AddListener([this] { goToSettings.Invoke(); });
    hub->goToShow.AddListener([this] { goToShow.Invoke(); });
    hub->goToMultiplay.AddListener([this] { goToMultiplay.Invoke(); });
    hub->goToTutorial.AddListener([this] { goToTutorial.Invoke(); });
    hub->Kinitialize();
}

void HomeManager::KUpdate() {
    if (hub) hub->KUpdate();
    view.Flush();
}

void HomeManager::KOnEnable() {
    if (screen) screen->SetActive(true);
    if (hub) hub->KOnEnable();
    view.Start();
}

void HomeManager::KOnDisable() {
    if (hub) hub->KOnDisable();
    // What lies outside the page (the tutorial's dimming) is put away with it.
    view.Flush();
    // Stopped only after the flush above, which still has to draw the hub's last changes.
    view.Stop();
    if (screen) screen->SetActive(false);
}

void HomeManager::BackKey() {
    if (hub) hub->BackKey();
}
