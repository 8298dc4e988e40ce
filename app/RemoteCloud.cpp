#include "app/RemoteCloud.h"

#include "engine/Log.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/HttpCloud.h"

RemoteCloud::RemoteCloud() = default;
RemoteCloud::~RemoteCloud() = default;

void RemoteCloud::Connect(const std::string& url, const std::filesystem::path& dataDir) {
    const std::string session = dataDir.empty() ? std::string() : (dataDir / SessionFileName).string();
    _client = std::make_unique<engine::HttpCloud>(url, session);
    engine::Log::Info(_client->IsUsable() ? "[Cloud] Using the cloud server at " + url
                                          : std::string("[Cloud] The cloud server address is refused; playing offline"));
    engine::Cloud::SetCurrent(_client.get());
}

void RemoteCloud::Update() {
    if (_client) _client->Pump();
}

void RemoteCloud::OnDestroy() {
    if (_client && engine::Cloud::auth() == _client.get()) engine::Cloud::SetCurrent(nullptr, nullptr);
}
