#include "world/NegotiationManager.h"

#include "shell/ScreenBlackboards.h"

void NegotiationManager::KInitialize() {
    if (screen) screen->SetActive(false);
}

void NegotiationManager::KUpdate() {}

void NegotiationManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void NegotiationManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}

void NegotiationManager::FinishedNegotiation() {
    // Whoever opened the talk wrote where to come back on the negotiation blackboard.
    if (ScreenBlackboards::instance) negotiationCaller = ScreenBlackboards::instance->negotiationInfo.negotiationCaller;
    finishedNegotiation.Invoke(negotiationCaller);
}
