#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"

namespace {

InternetConnectionManager* AddService(engine::Scene& scene, engine::FakeHttpClient& http) {
    auto* service = scene.CreateObject("InternetConnectionManager")->AddComponent<InternetConnectionManager>();
    service->httpClient = &http;
    service->checkPopUpsAtStart = false;
    return service;
}

}  // namespace

// The connected flag belongs to the scene's connection service: a scene that went online does
// not hand that to the next one, and a duplicate service going away leaves it alone.
TEST(ConnectionLifetime, TheFlagGoesOfflineWithTheLiveServiceOnly) {
    engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
    engine::FakeHttpClient http;
    {
        auto scene = std::make_unique<engine::Scene>();
        InternetConnectionManager* live = AddService(*scene, http);
        AddService(*scene, http);
        live->SetConnected(true);
        scene->Frame(1.0f / 60.0f);  // the duplicate removes itself at the end of the frame
        scene->Frame(1.0f / 60.0f);
        ASSERT_EQ(InternetConnectionManager::instance, live);
        ASSERT_EQ(scene->root()->GetComponentsInChildren<InternetConnectionManager>(true).size(), 1u);
        EXPECT_TRUE(ConnectionState::connected());
        EXPECT_TRUE(live->_connected);  // what the settings screen reads
        scene.reset();
        EXPECT_FALSE(ConnectionState::connected());
    }
    {
        engine::Scene next;
        InternetConnectionManager* service = AddService(next, http);
        next.Frame(1.0f / 60.0f);
        EXPECT_FALSE(service->IsConnected()) << "a new scene starts offline";
    }
    engine::Log::SetPrinting(true);
}
