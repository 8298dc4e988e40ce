#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class HttpCloud;
}

// The run's cloud when it is a shared server: owns the client, makes it the run's backend, and
// hands its sign-in changes to the game once a frame. The session (a bearer token) is kept in
// the data folder, so the player stays signed in between runs.
class RemoteCloud : public engine::Component {
public:
    static constexpr const char* SessionFileName = "cloud-session.json";

    RemoteCloud();
    ~RemoteCloud() override;

    // Call before the scene starts.
    void Connect(const std::string& url, const std::filesystem::path& dataDir);
    engine::HttpCloud* client() const { return _client.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::HttpCloud> _client;
};
