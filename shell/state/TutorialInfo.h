#pragma once
#include "data/Enums.h"

// The tutorial's progress, shared by every screen that takes part in it; owned by the tutorial
// service, which sets it up at start-up and finishes and resets it.
struct TutorialInfo {
    bool isDoingTutorial = false;
    Enums::TutorialSteps tutorialStep = Enums::TutorialSteps::WELCOME;
};
