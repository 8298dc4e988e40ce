/*
 * Declares the state registered as SHOP_STATE, which drives a ShopManager set from the scene and
 * tolerates a null one.
 */
#pragma once
#include "shell/KState.h"

class ShopManager;

// The shop's screen state.
class ShopMenuState : public KState {
public:
    ShopMenuState() { state = KStateManager::states::SHOP_STATE; }

    // Scene field.
    ShopManager* shopManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToLocker();
};
