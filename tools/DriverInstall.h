#pragma once
// What the cloud server's test drivers share: one install's line protocol on stdout, its guest
// sign-in and the save services it posts through.
#include <cstdio>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/Scene.h"
#include "engine/cloud/HttpCloud.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"

namespace driver {

// One line on stdout, flushed so the test reads it at once.
inline void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Signs in as a guest, running frame until the answer comes (or about 30 s pass); says USER
// <uid>, or FAILED and why.
template <class Frame>
bool SignIn(engine::HttpCloud& cloud, Frame&& frame) {
    auto signIn = cloud.SignInAnonymously();
    for (int i = 0; i < 15000 && !signIn.IsDone(); ++i) frame();
    if (!signIn.IsCompletedSuccessfully()) {
        Say("FAILED " + (signIn.IsDone() ? signIn.Error() : std::string("sign-in timed out")));
        return false;
    }
    Say("USER " + signIn.Result().UserId);
    return true;
}

struct Services {
    PlayerDataManager* players = nullptr;
    SaveManager* save = nullptr;
};

// The player record, the connection watcher and the save service, before their first frame.
inline Services AddServices(engine::Scene& scene, engine::FakeHttpClient& http) {
    Services out;
    out.players = scene.CreateObject("Services")->AddComponent<PlayerDataManager>();
    out.players->playerData = std::make_shared<PlayerData>();
    out.players->_resetData = std::make_shared<PlayerData>();
    auto* connection = scene.CreateObject("InternetConnectionManager")->AddComponent<InternetConnectionManager>();
    connection->httpClient = &http;
    connection->checkPopUpsAtStart = false;
    out.save = scene.CreateObject("SaveManager")->AddComponent<SaveManager>();
    return out;
}

// After the first frame: the save service talks to the server straight away, online.
inline void Connect(SaveManager* save, engine::HttpCloud& cloud) {
    save->_isInitialized = true;
    save->_database = &cloud;
    ConnectionState::SetConnected(true);
}

}  // namespace driver
