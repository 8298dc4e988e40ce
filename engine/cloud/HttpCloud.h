#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"

namespace engine {

// The cloud as a server many installs share (tolvaro-cloud), over HTTP with JSON bodies.
//  - The address is checked once: https for any host, plain http only for a loopback host
//    (127.0.0.1, ::1, localhost); certificates are checked and redirects are not followed. A
//    refused address makes CheckDependencies report UnavailableOther and every call fault.
//  - Each call runs on a worker thread and completes its Task there; nothing blocks the frame.
//    Finished calls leave their connection open for the next (kept alive, as the server
//    allows), so a save's requests in turn do not each connect and shake hands anew.
//    Paths and JSON are checked here first by the same rules the server applies, so a bad
//    path faults at once without a request.
//  - A sign-in gives a bearer token, sent with every later call but the ones that make a new
//    session (sign-in, account creation, reset request): a wrong password there says nothing
//    about the session in use, so it never signs the player out. Only a 401 on a call that
//    carried the session drops it. The token and the user are kept in the session file
//    (owner-only) so the signed-in user persists between runs.
//  - UserChanged is raised from Pump(), which the game calls once a frame on the main thread.
// Public calls are made on the main thread.
class HttpCloud final : public ICloudAuth, public ICloudDatabase {
public:
    // A server that takes a request and never answers costs seconds, not minutes: a request that
    // moves no byte for StallSeconds ends, and none lasts longer than RequestTimeoutSeconds (a
    // long career on a slow line still goes up). The game's own limits may decide first.
    static constexpr long StallSeconds = 10;
    static constexpr long RequestTimeoutSeconds = 60;
    static constexpr long ConnectTimeoutSeconds = 5;

    HttpCloud(std::string baseUrl, std::string sessionFile);
    ~HttpCloud() override;
    HttpCloud(const HttpCloud&) = delete;
    HttpCloud& operator=(const HttpCloud&) = delete;

    // nullopt when the address may be used, else why not.
    static std::optional<std::string> CheckAddress(std::string_view url);
    bool IsUsable() const { return !_refused; }

    void Pump();
    // The game's language, asked when a reset request is sent so the e-mail and its page speak it.
    std::function<std::string()> mailLanguage;

    // The board weeks ("Leaderboard/<week>", "Multiplay/Ranking/<week>") whose rows a guest
    // takes along when it makes an e-mail account; the game names its running weeks here.
    std::function<std::vector<std::string>()> guestBoards;

    Task<DependencyStatus> CheckDependencies() override;
    Task<CloudUser> SignInAnonymously() override;
    Task<CloudUser> CreateUserWithEmailAndPassword(std::string_view email, std::string_view password) override;
    Task<CloudUser> SignInWithEmailAndPassword(std::string_view email, std::string_view password) override;
    Task<void> SendPasswordResetEmail(std::string_view email) override;
    Task<CloudUser> SignInWithCredential(const CloudCredential& credential) override;
    Task<CloudUser> LinkWithCredential(const CloudCredential& credential) override;
    Task<void> SignOut() override;
    std::optional<CloudUser> CurrentUser() const override;
    Event<std::optional<CloudUser>>& UserChanged() override { return _userChanged; }

    Task<DataSnapshot> Read(std::string_view path) override;
    Task<void> WriteJson(std::string_view path, std::string_view json) override;
    Task<void> WriteString(std::string_view path, std::string_view value) override;
    Task<void> Remove(std::string_view path) override;

    struct Answer {
        long status = 0;  // 0: no answer (the error says why)
        std::string body;
        std::string error;
    };

private:
    void Start(std::string method, std::string route, std::string body, std::function<void(const Answer&)> done,
               bool withSession = true);
    Task<CloudUser> SignInCall(const char* outer, std::string route, std::string body);
    // The session the guest plays under, when one is signed in (sent in the body of an account
    // creation, so the server can hand the guest's board rows to the new account).
    std::string GuestToken() const;
    void SetUser(std::optional<CloudUser> user, std::string token);
    void DropSession(const std::string& stale);
    void SaveSession();

    std::string _base;
    std::string _sessionFile;
    std::optional<std::string> _refused;

    mutable std::mutex _mutex;
    std::string _token;
    std::optional<CloudUser> _current;
    std::deque<std::optional<CloudUser>> _changes;
    Event<std::optional<CloudUser>> _userChanged;

    std::shared_ptr<std::atomic<bool>> _stopping = std::make_shared<std::atomic<bool>>(false);
    // Transfer handles of finished calls, each with its open connection, for the next calls.
    struct Handles;
    std::shared_ptr<Handles> _handles;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex _workersMutex;
    std::vector<Worker> _workers;
};

}  // namespace engine
