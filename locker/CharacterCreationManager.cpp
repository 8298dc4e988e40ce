#include "locker/CharacterCreationManager.h"

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "persistence/SaveManager.h"
#include "tutorial/GameTutorialManager.h"

void CharacterCreationManager::KUpdate() {}

void CharacterCreationManager::KOnEnable() {
    if (screen) screen->SetActive(true);
}

void CharacterCreationManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}

void CharacterCreationManager::NextButton() {
    PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    if (!player) {
        engine::Log::Error("[CharacterCreation] No player record to finish");
        return;
    }
    engine::PreferenceStore& prefs = engine::Preferences::current();
    if (prefs.GetInt(FIRST_EXECUTION_KEY, 0) != 2) {
        engine::Log::Info("first execution, force tutorial");
        player->hasDoneTutorial = false;
        prefs.SetInt(FIRST_EXECUTION_KEY, 2);
    }
    if (player->hasDoneTutorial) {
        goToHome.Invoke();
    } else {
        if (GameTutorialManager::instance) GameTutorialManager::instance->SetupTutorial();
        goToTutorial.Invoke();
        engine::Log::Info("Go to tutorial from creation");
    }
    // The save starts after the switch was asked for.
    if (SaveManager::instance) {
        auto self = engine::MakeWeak(this);
        SaveManager::instance->SaveData([self](bool success, const std::string& message) {
            if (CharacterCreationManager* m = self.Get()) m->SaveCallback(success, message);
        });
    }
}

void CharacterCreationManager::SaveCallback(bool success, const std::string& message) {
    if (!success) engine::Log::Warning("[CharacterCreation] The new career was not saved: " + message);
}
