#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "screens/ViewFeed.h"

class HomeHub;

// Manager of the home screen: the hub of the player's day. Its sub-screens and their routing
// are the hub's (HomeHub); this manager hands the state machine its ways out and its back key.
class HomeManager : public engine::Component {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToLocker;
    engine::Action goToWorld;
    engine::Action goToShop;
    engine::Action goToSettings;
    engine::Action goToShow;
    engine::Action goToMultiplay;
    engine::Action goToTutorial;

    // Scene fields: the screen's page, shown while the screen is live, and the hub.
    engine::GameObject* screen = nullptr;
    HomeHub* hub = nullptr;
    // Raised whenever any sub-screen changed what it shows; the view, drawn from all of them,
    // redraws once those settle, at the next update, and never on a frame without a change.
    engine::Action viewChanged;
    screens::ViewFeed view;
    // Draws the widgets from the sub-screens' state.
    std::function<void()> refreshView;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
    void BackKey();

private:
};
