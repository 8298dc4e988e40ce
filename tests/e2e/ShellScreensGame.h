#pragma once
// The whole game in the harness, with the services the settings and login screens talk to
// made sure of: the text service, and a connection service that never goes to the network
// (its state is set by the test).
#include <memory>

#include "app/GameScene.h"
#include "app/HarnessGame.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Resources.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "platform/headless/GameHarness.h"
#include "shell/language/LanguageDataManager.h"

struct ShellScreensGame {
    engine::FakeHttpClient http;
    std::unique_ptr<platform::GameHarness> harness;

    ~ShellScreensGame() {
        harness.reset();
        ConnectionState::SetConnected(false);  // the flag outlives the scene
    }

    // Starts on the given screen; `preferences` (when given) is the store of an earlier run.
    void Start(KStateManager::states start, bool connected, const engine::MemoryPreferenceStore* preferences = nullptr) {
        http.Hang();
        engine::Resources::ResetRoots();  // the shipped texts, whatever an earlier test pointed at
        GameConfig config;
        config.startState = start;
        platform::GameBuilder inner = HarnessGameBuilder(config);
        engine::FakeHttpClient* client = &http;
        auto build = [inner, client, connected](engine::Scene& scene, platform::GameHarness& h) {
            platform::BuiltGame built = inner(scene, h);
            engine::GameObject* services = scene.Find("Services");
            if (!services->GetComponentInChildren<LanguageDataManager>(true))
                AddService<LanguageDataManager>(services, "LanguageDataManager");
            auto* connection = services->GetComponentInChildren<InternetConnectionManager>(true);
            if (!connection) connection = AddService<InternetConnectionManager>(services, "InternetConnectionManager");
            connection->checkPopUpsAtStart = false;
            connection->httpClient = client;
            connection->_connected = connected;
            return built;
        };
        harness.reset();
        harness = std::make_unique<platform::GameHarness>(build);
        // The store is read by the services when the scene starts, in the first frame.
        if (preferences) harness->preferences() = *preferences;
        harness->Frame();
    }

    platform::GameHarness& operator*() { return *harness; }
    platform::GameHarness* operator->() { return harness.get(); }
};
