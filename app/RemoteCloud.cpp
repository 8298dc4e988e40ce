/*
 * Connect builds the HTTP client, gives it two callbacks that read the game's state when they are
 * called, and installs it as the current cloud backend. Update then pumps that client, and
 * OnDestroy withdraws it again. Connect has to come first: without a client Update does nothing.
 */
#include "app/RemoteCloud.h"

#include "engine/Log.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/HttpCloud.h"
#include "persistence/CloudNotice.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/WeeklyBoards.h"
#include "shell/language/LanguageDataManager.h"

RemoteCloud::RemoteCloud() = default;
RemoteCloud::~RemoteCloud() = default;

void RemoteCloud::Connect(const std::string& url, const std::filesystem::path& dataDir) {
    // An empty folder must give an empty path: joined to nothing, the file name alone would point
    // into the working directory.
    const std::string session = dataDir.empty() ? std::string() : (dataDir / SessionFileName).string();
    _client = std::make_unique<engine::HttpCloud>(url, session);
    // The weeks whose board rows a guest takes to the e-mail account it makes: this week's and
    // last week's of both boards.
    _client->guestBoards = [] {
        std::vector<std::string> boards;
        InternetConnectionManager* c = InternetConnectionManager::instance;
        // Looked up on each call, so without a manager the answer is an empty list.
        if (!c) return boards;
        for (const std::string& week : {c->currentCompetitionName(), c->lastCompetitionName()})
            if (!week.empty()) boards.push_back(WeeklyBoards::LEADERBOARD_PATH + week);
        for (const std::string& week : {c->currentMultiplayName(), c->lastMultiplayName()})
            if (!week.empty()) boards.push_back(WeeklyBoards::MULTIPLAY_RANKING_PATH + week);
        return boards;
    };
    // A reset e-mail speaks the language the game shows when it is asked for.
    _client->mailLanguage = [] {
        return LanguageDataManager::instance ? std::string(EnumName(LanguageDataManager::instance->language()))
                                             : std::string();
    };
    engine::Log::Info(_client->IsUsable() ? "[Cloud] Using the cloud server at " + url
                                          : std::string("[Cloud] The cloud server address is refused; playing offline"));
    engine::Cloud::SetCurrent(_client.get());
    CloudNotice::remote = true;
}

void RemoteCloud::Update() {
    if (!_client) return;
    _client->Pump();
}

void RemoteCloud::OnDestroy() {
    CloudNotice::remote = false;
    CloudNotice::due = CloudNotice::shown = false;
    // The backend is held as a raw pointer, so it is withdrawn before the client dies, but only if
    // no other backend has replaced it.
    if (_client && engine::Cloud::auth() == _client.get()) engine::Cloud::SetCurrent(nullptr, nullptr);
}
