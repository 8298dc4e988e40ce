#include "world/NegotiationManager.h"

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

void NegotiationManager::FinishedNegotiation() { finishedNegotiation.Invoke(negotiationCaller); }
