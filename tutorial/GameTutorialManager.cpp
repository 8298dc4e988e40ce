/*
 * Keeps the tutorial's progress in the screen blackboards, or in a record of its own when the
 * scene has none, and starts, abandons and completes the tutorial on it. The start-up reaches
 * SetupTutorial through a registered step. Leaving early and finishing normally meet in
 * FinishedTutorial, which marks the player and asks for the save, so lent boosts must be back and
 * rewards paid before it gets that far. A counter guards the boost and a flag on the player guards
 * the first reward, so repeated calls change nothing.
 */
#include "tutorial/GameTutorialManager.h"

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "persistence/SaveManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/startup/StartupSteps.h"

namespace {
PlayerData* LivePlayer() {
    PlayerDataManager* players = PlayerDataManager::instance;
    return players && players->playerData ? players->playerData.get() : nullptr;
}
}  // namespace

void GameTutorialManager::BindInfo() {
    // Blackboards that appear later take over from _ownInfo; what was already written to _ownInfo
    // is not copied across.
    if (ScreenBlackboards::instance) tutorialInfo = &ScreenBlackboards::instance->tutorialInfo;
    if (!tutorialInfo) tutorialInfo = &_ownInfo;
}

void GameTutorialManager::Awake() {
    // A duplicate stops here, before it can register a second start-up step.
    if (!engine::ClaimInstance(instance, this, "Multiple GameTutorialManager!")) return;
    BindInfo();
    // A player who has not done the tutorial goes there from the start-up, set up first.
    StartupSteps::Add(this, {"tutorial", StartupMoment::TutorialAhead, 100, [this] { SetupTutorial(); }});
    if (exitButton) exitButton->SetActive(false);
}

void GameTutorialManager::OnDestroy() {
    StartupSteps::RemoveAll(this);
    // The blackboards may be gone already at the end of the scene: only a live one is touched.
    if (instance == this) {
        if (ScreenBlackboards::instance) ScreenBlackboards::instance->tutorialInfo.isDoingTutorial = false;
        _ownInfo.isDoingTutorial = false;
    }
    engine::ReleaseInstance(instance, this);
}

void GameTutorialManager::Start() {
    // The blackboards may wake after this service.
    BindInfo();
    if (exitButton) exitButton->SetActive(tutorialInfo->isDoingTutorial);
}

void GameTutorialManager::SetupTutorial() {
    BindInfo();
    tutorialInfo->isDoingTutorial = true;
    tutorialInfo->tutorialStep = Enums::TutorialSteps::WELCOME;
    if (exitButton) exitButton->SetActive(true);
}

void GameTutorialManager::ExitTutorial() {
    BindInfo();
    engine::Log::Info("Exit tutorial");
    // The lent boost goes back before anything is saved.
    TakeBackLentManagerBoost();
    // This relies on the order of the enum: up to FINISHED_MINIGAMES the menu has not yet handed
    // out the first reward.
    if (tutorialInfo->tutorialStep <= Enums::TutorialSteps::FINISHED_MINIGAMES) ApplyInitialReward();
    FinishedTutorial();
    exitedTutorial.Invoke();
}

void GameTutorialManager::FinishedTutorial() {
    BindInfo();
    // Does nothing when ExitTutorial has already taken the boost back, because the counter is then
    // zero.
    TakeBackLentManagerBoost();
    tutorialInfo->isDoingTutorial = false;
    if (exitButton) exitButton->SetActive(false);
    if (PlayerData* player = LivePlayer()) player->hasDoneTutorial = true;
    tutorialInfo->tutorialStep = Enums::TutorialSteps::WELCOME;
    if (SaveManager* saves = SaveManager::instance) {
        // The daily challenges are saved from the answer to the first save, whether it succeeded
        // or not, so the two requests follow one another.
        saves->SaveData([](bool, const std::string&) {
            if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData([](bool, const std::string&) {});
        });
    }
}

bool GameTutorialManager::ApplyInitialReward() {
    PlayerData* player = LivePlayer();
    LevelProgressionDataManager* levels = LevelProgressionDataManager::instance;
    // The paid flag stays unset when the player or the level data is missing, so a later call can
    // still pay.
    if (!player || !levels || player->tutorialInitialRewardPaid) return false;
    levels->InitialReward().Apply();
    player->tutorialInitialRewardPaid = true;
    return true;
}

void GameTutorialManager::ApplyTutorialReward() {
    if (LevelProgressionDataManager* levels = LevelProgressionDataManager::instance) levels->TutorialReward().Apply();
}

void GameTutorialManager::LendManagerBoost() {
    PlayerData* player = LivePlayer();
    // A second call while a boost is out must not add another, since only the counted one is taken
    // back.
    if (!player || _lentManagers > 0) return;
    if (PlayerData::Inventory* inv = player->InventoryFor(Enums::InventoryPosition::MAIN_EVENT)) {
        inv->Manager(inv->Manager() + 1);
        _lentManagers = 1;
    }
}

void GameTutorialManager::TakeBackLentManagerBoost() {
    if (_lentManagers <= 0) return;
    PlayerData* player = LivePlayer();
    if (PlayerData::Inventory* inv = player ? player->InventoryFor(Enums::InventoryPosition::MAIN_EVENT) : nullptr)
        inv->Manager(inv->Manager() - _lentManagers);
    _lentManagers = 0;
}
