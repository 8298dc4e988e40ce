/*
 * Declares the state that shows and hides the language screen through its manager.
 */
#pragma once
#include "shell/KState.h"

class LanuguageManager;

// The language screen's screen state.
class LanuguageMenuState : public KState {
public:
    // Set at construction, so the id is known before KInitialize runs.
    LanuguageMenuState() { state = KStateManager::states::LANGUAGE_STATE; }

    // Scene field.
    LanuguageManager* lanuguageManager = nullptr;

    void KInitialize() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToCharacterCreation();
    void GoToSetting();
};
