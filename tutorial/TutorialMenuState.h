/*
 * Declares a KState that sets its state to TUTORIAL_STATE and holds a pointer to the manager that
 * does the work.
 */
#pragma once
#include "shell/KState.h"

class TutorialMenuManager;

// The tutorial's screen state.
class TutorialMenuState : public KState {
public:
    TutorialMenuState() { state = KStateManager::states::TUTORIAL_STATE; }

    // Scene field.
    TutorialMenuManager* tutorialMenuManager = nullptr;

    void KInitialize() override;
    void KUpdate() override;
    void KOnEnable() override;
    void KOnDisable() override;

    void GoToHome();
};
