#pragma once
#include "shell/KState.h"

class LockerManager;
class ShopManager;

// The locker's screen state.
class LockerMenuState : public KState {
public:
    LockerMenuState() { state = KStateManager::states::LOCKER_STATE; }

    // Scene fields.
    LockerManager* lockerManager = nullptr;
    ShopManager* shopManager = nullptr;  // opened on its extras tab

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void BackToHome();
    void GoToShop();
    void GoToShopExtras();
    void GoToTutorial();
};
