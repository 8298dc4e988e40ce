#pragma once
// A whole game in the headless harness that finds no network: it starts up on the offline road,
// optionally on a device's saved preferences (a restart).
#include <memory>
#include <string>

#include "app/HarnessGame.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "persistence/InternetConnectionManager.h"
#include "platform/headless/GameHarness.h"
#include "shell/state/KStateManager.h"

struct OfflineGame {
    engine::FakeHttpClient http;
    std::unique_ptr<platform::GameHarness> harness;
    explicit OfflineGame(const engine::MemoryPreferenceStore* preferences = nullptr) {
        http.FailWith("Could not resolve host");
        InternetConnectionManager::sharedHttpClient = &http;
        harness = std::make_unique<platform::GameHarness>(HarnessGameBuilder({}));
        if (preferences) harness->preferences() = *preferences;
        harness->Frame();
    }
    ~OfflineGame() {
        harness.reset();
        InternetConnectionManager::sharedHttpClient = nullptr;
    }
    // Runs the start-up to its first screen and lets the splash fade; the screen it reached.
    std::string Settle() {
        harness->RunUntil([this] { return harness->CurrentState() != "SPLASH_SCREEN_STATE" && !harness->CurrentState().empty(); },
                          30.0f);
        harness->Tick(1.5f);
        return harness->CurrentState();
    }
    void Open(KStateManager::states state) {
        KStateManager::instance->SwitchState(state);
        harness->Frame();
    }
    platform::GameHarness* operator->() { return harness.get(); }
};
