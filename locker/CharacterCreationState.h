/*
 * Declares the state that passes its life cycle on to a CharacterCreationManager and switches to
 * home or to the tutorial.
 */
#pragma once
#include "shell/KState.h"

class CharacterCreationManager;

// The character creation's screen state.
class CharacterCreationState : public KState {
public:
    CharacterCreationState() { state = KStateManager::states::CHARACTER_CREATION_STATE; }

    // Scene field.
    CharacterCreationManager* characterCreationManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
    void GoToTutorial();
};
