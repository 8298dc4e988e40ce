/*
 * Runs each HTTP GET as a blocking libcurl transfer on its own thread and reports the outcome
 * through a TaskSource. Get starts the worker, Perform sets up curl and settles the source exactly
 * once on each path, and the callbacks fill a Transfer while curl runs. Finished threads are
 * joined on the next Get, the rest in the destructor, which raises the shared stopping flag first
 * so that running transfers abort.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <cctype>

#include "engine/Log.h"

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string ErrorStatusText(const HttpResponse& r) {
    return r.statusLine.empty() ? "HTTP error " + std::to_string(r.status) : r.statusLine;
}

// State of one transfer, reached by the callbacks through their user pointer. It lives on
// Perform's stack and is used by one thread; only the stopping flag is shared.
struct Transfer {
    HttpResponse response;
    bool tooLarge = false;
    std::shared_ptr<std::atomic<bool>> stopping;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the stored body never exceeds the limit; a body of exactly
    // kMaxBodyBytes still passes. The size is counted as delivered by curl, after any
    // decompression.
    if (t->response.body.size() + n > HttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->response.body.append(data, n);
    return n;
}

// Header lines arrive one at a time, without a terminating NUL.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer begins (after a redirect or a 100 Continue): forget the previous one's.
        t->response.headers.clear();
        t->response.statusLine = std::string(Trim(line));
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        t->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                         std::string(Trim(line.substr(colon + 1))));
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stopping->load() ? 1 : 0;  // non-zero aborts the transfer
}

void Perform(HttpRequest request, TaskSource<HttpResponse> source, std::shared_ptr<std::atomic<bool>> stopping) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        source.SetError("Could not start the HTTP request");
        return;
    }
    Transfer t;
    t.stopping = std::move(stopping);
    char errorText[CURL_ERROR_SIZE] = {0};
    // Zero or negative seconds mean 10 s. A tiny value such as 0.0004 s truncates to 0 ms, which
    // curl reads as no time limit, so it is raised to 1.
    long timeoutMs = static_cast<long>((request.timeoutSeconds > 0 ? request.timeoutSeconds : 10.0) * 1000.0);
    if (timeoutMs < 1) timeoutMs = 1;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get signals
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "tolvaro");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // curl keeps this pointer and those to t without copying, so both must outlive the perform and
    // cleanup calls below.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    CURLcode rc = curl_easy_perform(curl);
    // Read before cleanup, which frees the handle.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (rc != CURLE_OK) {
        std::string text;
        // Tested first because curl knows only that the write callback refused data, and its own
        // text would not mention the size.
        if (t.tooLarge) text = "The answer is larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
        else if (rc == CURLE_ABORTED_BY_CALLBACK) text = "The request was aborted";
        else text = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc));
        source.SetError(std::move(text));
        return;
    }
    t.response.status = status;
    // curl counts a 404 or 500 as a successful transfer, so error statuses are sorted out here.
    if (request.errorStatusFaults && status >= 400) {
        source.SetError(ErrorStatusText(t.response));
        return;
    }
    source.SetResult(std::move(t.response));
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // With repeated headers the first one received wins; none at all gives nullopt, which differs
    // from a header with an empty value.
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return std::nullopt;
}

HttpClient::HttpClient() {
    // Once per process, before any worker thread exists.
    static const bool initialised = [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::Error(std::string("[Http] curl_global_init failed: ") + curl_easy_strerror(rc));
        return rc == CURLE_OK;
    }();
    (void)initialised;
}

HttpClient::~HttpClient() {
    // The flag must be raised before joining, otherwise each join would wait for its transfer to
    // finish or time out. Workers never take _mutex, so holding it here cannot deadlock.
    _stopping->store(true);
    std::lock_guard lock(_mutex);
    for (auto& w : _workers)
        if (w.thread.joinable()) w.thread.join();
}

// The caller must hold _mutex. A worker sets done as its last step, so these joins hardly wait.
void HttpClient::ReapFinished() {
    for (auto it = _workers.begin(); it != _workers.end();) {
        if (it->done->load()) {
            if (it->thread.joinable()) it->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    }
}

Task<HttpResponse> HttpClient::Get(HttpRequest request) {
    TaskSource<HttpResponse> source;
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(_mutex);
    ReapFinished();
    // The thread captures its own request, source and flags and never touches this client or the
    // _workers list, which may reallocate while it runs.
    _workers.push_back(Worker{std::thread([request = std::move(request), source, done, stopping = _stopping] {
                                  Perform(request, source, stopping);
                                  done->store(true);
                              }),
                              done});
    return source.GetTask();
}

namespace {
// Not owned: whoever sets a client must keep it alive while it is current. It is null until
// SetCurrent is called.
IHttpClient* g_currentClient = nullptr;
}  // namespace

IHttpClient* Http::current() { return g_currentClient; }
void Http::SetCurrent(IHttpClient* client) { g_currentClient = client; }

}  // namespace engine
