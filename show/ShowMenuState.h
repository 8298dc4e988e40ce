/*
 * Declares the KState that tags itself SHOW_STATE on construction and holds a ShowManager pointer
 * that stays null until something sets it.
 */
#pragma once
#include "shell/KState.h"

class ShowManager;

// The show night's screen state.
class ShowMenuState : public KState {
public:
    ShowMenuState() { state = KStateManager::states::SHOW_STATE; }

    // Scene field.
    ShowManager* showManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToNegotiation();
    void GoToMatch();
    void GoToPromo();
    void GoToAngle();
};
