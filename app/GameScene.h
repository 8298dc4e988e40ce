#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/ScreenRegistry.h"

class KState;
class KStateManager;
class ScreenBuildContext;

// What BuildGameScene made: the three top-level parts of the scene.
struct GameSceneObjects {
    engine::GameObject* services = nullptr;  // one child per scene-wide service
    engine::GameObject* screens = nullptr;   // one child per screen, spanning the canvas
    KStateManager* stateManager = nullptr;   // on "StateMachine", the states below it
    std::vector<KState*> states;             // in the machine's order
};

// Adds a scene-wide service on its own object, so that a duplicate removes only itself.
template <class T>
T* AddService(engine::GameObject* servicesRoot, std::string name) {
    return servicesRoot->scene()->CreateObject(std::move(name), servicesRoot)->AddComponent<T>();
}

// Where later work plugs in: every service is made by one builder in a list, every screen by
// one row of the screen registry. Services are created first, in list order (so their Awake,
// and their `instance`, come before any screen's); screens are built in registry order, which
// is the machine's state order.
using ServiceBuilder = std::function<void(engine::GameObject* servicesRoot, const GameConfig& config)>;
const std::vector<ServiceBuilder>& GameServiceBuilders();
// The screen registry: one row per screen state, in the order of the state values.
const std::vector<ScreenRow>& GameScreens();
// The row of one state.
const ScreenRow& GameScreen(KStateManager::states state);

// Builds the whole game into an empty scene: services, every screen and the state machine.
// The scene is not started; its first frame starts it.
GameSceneObjects BuildGameScene(engine::Scene& scene, const GameConfig& config);
