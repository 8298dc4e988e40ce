#pragma once
#include "shell/KState.h"

class NegotiationManager;

// The negotiation screen's screen state.
class NegotiationMenuState : public KState {
public:
    NegotiationMenuState() { state = KStateManager::states::NEGOTIATION_STATE; }

    // Scene field.
    NegotiationManager* negotiationManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void FinishedNegotiation(KStateManager::states p_negotiationCaller);
    // Not bound to an event; the scene may wire it to a control.
    void ShowButton();
};
