/*
 * Declares the state that drives an AngleManager through a plain pointer, which may be null, and
 * leaves for home or world.
 */
#pragma once
#include "shell/KState.h"

class AngleManager;

// The angle's screen state.
class AngleMenuState : public KState {
public:
    AngleMenuState() { state = KStateManager::states::ANGLE_STATE; }

    // Scene field.
    AngleManager* angleManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToWorld();
};
