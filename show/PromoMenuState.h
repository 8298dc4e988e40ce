/*
 * Declares the state registered as PROMO_STATE, whose lifecycle overrides forward to a
 * PromoManager pointer that stays null until set.
 */
#pragma once
#include "shell/KState.h"

class PromoManager;

// The promo's screen state.
class PromoMenuState : public KState {
public:
    PromoMenuState() { state = KStateManager::states::PROMO_STATE; }

    // Scene field.
    PromoManager* promoManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToWorld();
};
