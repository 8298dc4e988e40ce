#pragma once
#include <memory>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// The start of every world-career test scene: quiet logs, a "Services" object and the live
// player. A fixture adds its own services and screens, then starts the scene.
struct WorldTestScene {
    WorldTestScene() {
        engine::Log::SetPrinting(false);
        scene = std::make_unique<engine::Scene>();
        services = scene->CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        player = players->playerData.get();
        player->playerName = "Rook";
    }
    ~WorldTestScene() {
        scene.reset();
        engine::Log::SetPrinting(true);
    }

    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* services = nullptr;
    PlayerDataManager* players = nullptr;
    PlayerData* player = nullptr;
};
