/*
 * Builds the scene that the data tests run against: one object carrying five data services, with
 * its player records attached before the scene is started. A derived fixture that overrides SetUp
 * has to call this one first, because the service pointers are null until then. Tests reach the
 * live player through player() and the services through the raw pointers, all of which depend on
 * the scene staying alive until TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/LevelProgressionDataManager.h"
#include "data/MinigamesDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"

// A scene holding the game-data services, with a live player and a template record.
class DataSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(false);
        // A fixed seed puts engine::Random in the same state at the start of each test, so a
        // failure can be repeated.
        engine::Random::Seed(1234);
        scene = std::make_unique<engine::Scene>();
        engine::GameObject* services = scene->CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        // Both records are attached before Start, so that start-up code in the services finds them
        // set.
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        levels = services->AddComponent<LevelProgressionDataManager>();
        promotions = services->AddComponent<PromotionDataManager>();
        wrestlers = services->AddComponent<WrestlerDataManager>();
        minigames = services->AddComponent<MinigamesDataManager>();
        scene->Start();
    }
    void TearDown() override {
        scene.reset();
        engine::Log::SetPrinting(true);
    }

    PlayerData& player() { return *players->playerData; }

    // A level table where level i needs the i-th entry.
    void SetLevelTable(std::vector<int> table) { levels->_overRequiredToLevelUp = std::move(table); }

    // Owns the object tree; the pointers below are plain views into it and must not be used after
    // reset().
    std::unique_ptr<engine::Scene> scene;
    PlayerDataManager* players = nullptr;
    LevelProgressionDataManager* levels = nullptr;
    PromotionDataManager* promotions = nullptr;
    WrestlerDataManager* wrestlers = nullptr;
    MinigamesDataManager* minigames = nullptr;
};
