#include "tutorial/GameTutorialManager.h"

#include "engine/Singleton.h"
#include "shell/ScreenBlackboards.h"

void GameTutorialManager::Awake() {
    if (!engine::ClaimInstance(instance, this, "Multiple GameTutorialManager!")) return;
    if (!tutorialInfo) tutorialInfo = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : &_ownInfo;
}

void GameTutorialManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void GameTutorialManager::Start() {
    // The blackboards may wake after this service.
    if (ScreenBlackboards::instance) tutorialInfo = &ScreenBlackboards::instance->tutorialInfo;
}

void GameTutorialManager::SetupTutorial() {
    if (ScreenBlackboards::instance) tutorialInfo = &ScreenBlackboards::instance->tutorialInfo;
    if (!tutorialInfo) tutorialInfo = &_ownInfo;
    tutorialInfo->isDoingTutorial = true;
    tutorialInfo->tutorialStep = Enums::TutorialSteps::WELCOME;
    if (exitButton) exitButton->SetActive(true);
}
