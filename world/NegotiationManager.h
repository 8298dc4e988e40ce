#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/KStateManager.h"

// Manager of the negotiation screen.
// For now its screen is a titled placeholder with one button per way out, so that every
// switch between screens can be played.
class NegotiationManager : public engine::Component {
public:
    // The way out of the screen; the screen's state turns each into a switch.
    engine::Event<KStateManager::states> finishedNegotiation;

    // Scene field: the screen's panel, shown while the screen is live.
    engine::GameObject* screen = nullptr;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    // The screen to go back to, recorded by whoever opened the negotiation.
    KStateManager::states negotiationCaller = KStateManager::states::SHOW_STATE;
    // The talk is over: go back where it was opened from.
    void FinishedNegotiation();
};
