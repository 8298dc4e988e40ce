#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Task.h"

namespace engine {

struct HttpResponse {
    long status = 0;
    std::string statusLine;  // "HTTP/1.1 200 OK"
    std::string body;
    // The headers of the final answer (after redirects), in arrival order, values trimmed.
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of that name, whatever its letter case ("date" finds "Date").
    std::optional<std::string> Header(std::string_view name) const;
};

struct HttpRequest {
    std::string url;
    // Connection and whole-request limit. At or below zero, the default of 10 seconds.
    double timeoutSeconds = 10.0;
    // An answer of 400 or above faults the task with its status line ("HTTP/1.1 404 Not Found"),
    // as a protocol error; switch off to receive such answers as results.
    bool errorStatusFaults = true;
};

// GET requests off the main thread. The task completes with the answer, or faults with a text:
// a connection error, a time-out or a protocol error (including an error status, see above).
// Requests may overlap; each completes on its own.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual Task<HttpResponse> Get(HttpRequest request) = 0;
    Task<HttpResponse> Get(const std::string& url, double timeoutSeconds) {
        return Get(HttpRequest{url, timeoutSeconds, true});
    }
};

// libcurl, one handle and one worker thread per request. HTTP and HTTPS only (also on
// redirects), certificates checked, answers capped at 16 MiB. Destroying the client aborts the
// requests still running (their tasks fault) and waits for the workers.
class HttpClient : public IHttpClient {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    using IHttpClient::Get;
    Task<HttpResponse> Get(HttpRequest request) override;

    static constexpr size_t kMaxBodyBytes = 16u << 20;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void ReapFinished();

    std::shared_ptr<std::atomic<bool>> _stopping = std::make_shared<std::atomic<bool>>(false);
    std::mutex _mutex;
    std::vector<Worker> _workers;
};

// The client the game's services use when none is handed to them: null in the game (each
// service then makes its own libcurl client); the headless harness installs a double here so
// that no test run reaches the network.
class Http {
public:
    static IHttpClient* current();
    static void SetCurrent(IHttpClient* client);
};

}  // namespace engine
