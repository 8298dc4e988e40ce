/*
 * Turns account and database calls into HTTP requests with JSON bodies and hands the answers back
 * through Tasks. Public methods check their input and then call Start, which runs one libcurl
 * transfer on a worker thread and passes the Answer to a callback there. Successful sign-in
 * replies go through SetUser, which changes the user and token under _mutex, queues the change and
 * saves the session file; Pump later raises the queued changes on its caller's thread. The
 * destructor stops and joins the workers before the members they use go away.
 */
#include "engine/cloud/HttpCloud.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/cloud/CloudAccountRules.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/CloudRequest.h"
#include "engine/cloud/CloudTree.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Rules = CloudAccountRules;

// Folds ASCII letters only, so the result does not depend on the locale; other bytes pass
// unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Each path segment percent-encoded; the slashes between them kept.
std::string EncodePath(std::string_view path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned so that one above 0x7F gives a valid index into digits. A
    // space becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // Returning fewer bytes than were offered makes libcurl end the transfer with a write error,
    // so the caller sees status 0 and not a shortened body.
    if (body->size() + size * count > (32u << 20)) return 0;  // an answer past 32 MiB is cut off
    body->append(data, size * count);
    return size * count;
}

// libcurl calls this during a transfer, also while it waits; a nonzero return aborts it. This is
// how the destructor cuts short requests that are still running.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// The error text of an answer: the server's own when it gave one.
std::string ErrorOf(const HttpCloud::Answer& a) {
    if (a.status == 0) return "The cloud could not be reached: " + a.error;
    // Parsing without exceptions gives a discarded value for a body that is not JSON. That is not
    // an object, so the plain status text is used.
    json body = json::parse(a.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) return body["error"].get<std::string>();
    return "The cloud answered " + std::to_string(a.status);
}

// Reads the "user" object that sign-in replies and the session file share. A missing "anonymous"
// counts as true, and a user id that IsSafeId refuses gives no user at all.
std::optional<CloudUser> UserOf(const json& body) {
    if (!body.is_object() || !body.contains("user") || !body["user"].is_object()) return std::nullopt;
    const json& u = body["user"];
    CloudUser user;
    user.UserId = u.value("uid", std::string());
    user.IsAnonymous = u.value("anonymous", true);
    user.Email = u.value("email", std::string());
    if (!CloudPath::IsSafeId(user.UserId)) return std::nullopt;
    return user;
}

// A Task that has already faulted, for calls turned down before any request is started.
template <class T>
Task<T> Fail(std::string text) {
    return Task<T>::FromError(std::move(text));
}

}  // namespace

// Works on a lower-case copy, so the scheme and host match in any letter case. The checks run from
// the scheme to the authority to the bare host.
std::optional<std::string> HttpCloud::CheckAddress(std::string_view url) {
    const std::string lower = Lower(url);
    std::string_view rest;
    bool https = false;
    if (lower.rfind("https://", 0) == 0) {
        https = true;
        rest = std::string_view(lower).substr(8);
    } else if (lower.rfind("http://", 0) == 0) {
        rest = std::string_view(lower).substr(7);
    } else {
        return "the cloud address must start with https:// (or http:// on this machine)";
    }
    // The authority ends at the first slash, question mark or hash: "localhost:8080/x" gives
    // "localhost:8080", and the port is cut off below to leave "localhost".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // What stands before an @ is user information and the real host follows it. Without this test
    // "localhost:1@other" would be cut at the colon and pass as localhost.
    if (authority.find('@') != std::string_view::npos) return "the cloud address may not carry a user name";
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        // An IPv6 host has colons of its own, so the brackets mark its end. In "[::1]:8080" the
        // closing bracket is at index 4, and the 3 characters from index 1 give "::1".
        host = host.substr(1, host.find(']') == std::string_view::npos ? host.size() : host.find(']') - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return "the cloud address names no host";
    if (https) return std::nullopt;
    // 127.x.y.z written out in digits, not a name that merely starts so ("127.0.0.1.example.org").
    const bool dotted = host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string_view::npos;
    const bool loopback = host == "localhost" || host == "::1" || dotted;
    if (!loopback) return "plain http is only for a server on this machine; use https://";
    return std::nullopt;
}

// A few idle transfer handles; libcurl keeps a handle's connection open after its transfer, so
// the next call through it reuses the connection (and its TLS session) when it is still good.
struct HttpCloud::Handles {
    static constexpr std::size_t kKept = 4;
    std::mutex mutex;
    std::vector<CURL*> idle;
    // No lock is needed: this runs when the last shared_ptr to the pool goes, so no worker can
    // still be using it.
    ~Handles() {
        for (CURL* c : idle) curl_easy_cleanup(c);
    }
    // The caller owns the handle until it passes it to Give or cleans it up. The result is null
    // when the pool is empty and libcurl cannot make a new handle.
    CURL* Take() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!idle.empty()) {
                CURL* c = idle.back();
                idle.pop_back();
                // Every option back to its default; the open connection stays.
                curl_easy_reset(c);
                return c;
            }
        }
        return curl_easy_init();
    }
    // Takes ownership. With kKept handles already idle the extra one is closed, so a burst of
    // calls does not leave its connections open.
    void Give(CURL* c) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (idle.size() < kKept) {
                idle.push_back(c);
                return;
            }
        }
        curl_easy_cleanup(c);
    }
};

HttpCloud::HttpCloud(std::string baseUrl, std::string sessionFile)
    : _base(std::move(baseUrl)), _sessionFile(std::move(sessionFile)), _handles(std::make_shared<Handles>()) {
    // libcurl's global setup must come before the first handle is made and is shared by the whole
    // process, so it runs once however many HttpCloud objects exist.
    static std::once_flag curlOnce;
    std::call_once(curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    while (!_base.empty() && _base.back() == '/') _base.pop_back();
    // The trailing slashes are gone by now, so Start can add "/v1/" without doubling one, and the
    // session file compares the same spelling of the address.
    _refused = CheckAddress(_base);
    if (_refused) {
        Log::Error("[Cloud] The cloud address is refused: " + *_refused);
        return;
    }
    if (_sessionFile.empty()) return;
    std::ifstream in(_sessionFile);
    if (!in) return;
    json saved = json::parse(in, nullptr, false);
    // A saved token is taken up only for the server that issued it; after a change of address the
    // player starts signed out. No change is queued here, so Pump raises nothing for a restored
    // user.
    if (saved.is_object() && saved.value("server", std::string()) == _base && saved.contains("token") &&
        saved["token"].is_string()) {
        if (auto user = UserOf(saved)) {
            _token = saved["token"].get<std::string>();
            _current = user;
        }
    }
}

HttpCloud::~HttpCloud() {
    // The flag is raised before the joins so that Progress aborts running transfers; otherwise a
    // join could last until the request timed out. Callbacks of aborted calls still run and finish
    // their Tasks with an error.
    _stopping->store(true);
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(_workersMutex);
        // Taken out under the lock and joined outside it, so _workersMutex is not held while
        // waiting.
        workers.swap(_workers);
    }
    for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

// Runs one request on its own thread. The done callback is called there, also when the request
// fails, so whatever it touches must be locked or belong to it alone.
void HttpCloud::Start(std::string method, std::string route, std::string body,
                      std::function<void(const Answer&)> done, bool withSession) {
    std::string token;
    if (withSession) {
        std::lock_guard<std::mutex> lock(_mutex);
        // Copied now, on the calling thread: a later sign-in or sign-out does not change the token
        // of a request already begun.
        token = _token;
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto stopping = _stopping;
    std::string url = _base + "/v1/" + route;
    // The flag and the handle pool are held by shared_ptr. The drop function holds a plain this,
    // which stays valid because the destructor joins the worker.
    std::thread worker([url = std::move(url), method = std::move(method), body = std::move(body),
                        token = std::move(token), done = std::move(done), finished, stopping, handles = _handles,
                        drop = [this](const std::string& stale) { DropSession(stale); }]() mutable {
        Answer answer;
        CURL* curl = handles->Take();
        if (!curl) {
            answer.error = "no HTTP handle";
        } else {
            curl_slist* headers = nullptr;
            headers = curl_slist_append(headers, "Content-Type: application/json");
            std::string auth = "Authorization: Bearer " + token;
            // Without a token the header is left out altogether; an empty token also keeps the 401
            // rule below from applying.
            if (!token.empty()) headers = curl_slist_append(headers, auth.c_str());
            char error[CURL_ERROR_SIZE] = {0};
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
            if (method != "GET" && method != "DELETE") {
                // libcurl does not copy this data; the lambda owns the body and outlives the
                // transfer. The explicit size lets the body hold any bytes, and the custom request
                // name above decides whether it goes out as POST or PUT.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            }
#if LIBCURL_VERSION_NUM >= 0x075500
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
            // A redirect comes back as its own 3xx status, which the callers treat as a failure,
            // so no request goes to an address that CheckAddress has not seen.
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            // Signals belong to the whole process; libcurl must not use them for timeouts when
            // several threads run transfers.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, RequestTimeoutSeconds);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, StallSeconds);
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
            // Progress reports are off by default, and without them the Progress callback would
            // not run and shutdown could not interrupt a transfer.
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stopping.get());
            CURLcode rc = curl_easy_perform(curl);
            // The status is read only after a complete transfer. A reply that began with 200 but
            // broke off halfway keeps status 0, so its partial body is not taken for an answer.
            if (rc == CURLE_OK) {
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
            } else {
                answer.error = error[0] ? error : curl_easy_strerror(rc);
            }
            // libcurl keeps only a pointer to this list, so it may be freed only once the transfer
            // is over.
            curl_slist_free_all(headers);
            // A call that failed may have left its connection in any state: it is not kept.
            if (rc == CURLE_OK) handles->Give(curl);
            else curl_easy_cleanup(curl);
        }
        // A session the server no longer knows (signed out elsewhere, a store started anew) is
        // dropped, so that the next sign-in makes a fresh one instead of failing for ever.
        if (answer.status == 401 && !token.empty() && !stopping->load()) drop(token);
        done(answer);
        // Set last: once another thread reads true, only the thread's exit remains.
        finished->store(true);
    });
    std::lock_guard<std::mutex> lock(_workersMutex);
    // Joins the workers that have finished, so the list does not grow with every call. A running
    // one is skipped and looked at again by the next Start or the destructor.
    for (auto it = _workers.begin(); it != _workers.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    }
    _workers.push_back(Worker{std::move(worker), finished});
}

void HttpCloud::DropSession(const std::string& stale) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Several calls may carry the same token and all get a 401. The first one clears the
        // session; for the others the tokens differ, and so they also leave a newer session alone.
        if (_token != stale) return;
    }
    Log::Warning("[Cloud] The server no longer knows this session; signed out");
    SetUser(std::nullopt, "");
}

// Also called from worker threads, which is why the change is queued for Pump and not raised here.
// A new token for the same user is stored and saved but queues nothing.
void HttpCloud::SetUser(std::optional<CloudUser> user, std::string token) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_current != user) _changes.push_back(user);
    _current = std::move(user);
    _token = std::move(token);
    SaveSession();
}

// Expects the caller to hold _mutex, since it reads _token and _current. With no user the file is
// removed, so the next run starts signed out.
void HttpCloud::SaveSession() {
    if (_sessionFile.empty()) return;
    std::error_code ec;
    if (!_current) {
        std::filesystem::remove(_sessionFile, ec);
        return;
    }
    // Written beside the session file and then renamed over it, so a run that ends midway leaves
    // the old session in place.
    const std::string temp = _sessionFile + ".new";
    json saved{{"server", _base},
               {"token", _token},
               {"user", {{"uid", _current->UserId}, {"anonymous", _current->IsAnonymous}, {"email", _current->Email}}}};
    {
        // The token is a secret: the file is the owner's alone.
        std::FILE* f = std::fopen(temp.c_str(), "w");
        if (!f) return;
        ::chmod(temp.c_str(), 0600);
        const std::string text = saved.dump();
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::filesystem::rename(temp, _sessionFile, ec);
}

void HttpCloud::Pump() {
    std::deque<std::optional<CloudUser>> changes;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The queue is emptied under the lock, but the handlers run without it: one may call
        // CurrentUser or SignOut, which lock _mutex themselves. Changes are raised in the order
        // they were queued.
        changes.swap(_changes);
    }
    for (auto& user : changes) _userChanged.Invoke(user);
}

std::optional<CloudUser> HttpCloud::CurrentUser() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _current;
}

// Does not fault: a refused address, a failed transfer and any status but 200 all give
// UnavailableOther.
Task<DependencyStatus> HttpCloud::CheckDependencies() {
    if (_refused) return Task<DependencyStatus>::FromResult(DependencyStatus::UnavailableOther);
    TaskSource<DependencyStatus> source;
    Start("GET", "ping", "", [source](const Answer& a) mutable {
        source.SetResult(a.status == 200 ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
    return source.GetTask();
}

// Shared by the calls that end with a user signed in. Only the pointer outer is kept until the
// answer comes, so it must point to text that lives that long, such as a constant.
Task<CloudUser> HttpCloud::SignInCall(const char* outer, std::string route, std::string body) {
    if (_refused) return Fail<CloudUser>(CloudError{outer, {*_refused}}.ToText());
    TaskSource<CloudUser> source;
    // Linking changes the signed-in guest, so it goes with the session; the other calls make a
    // new session and go without one.
    const bool keepToken = route == "auth/link";
    Start("POST", std::move(route), std::move(body), [this, source, outer, keepToken](const Answer& a) mutable {
        if (a.status != 200) {
            std::string why = ErrorOf(a);
            // Without an answer the text is wrapped under the operation's message; an error status
            // passes on the server's text alone.
            source.SetError(a.status == 0 ? CloudError{outer, {why}}.ToText() : why);
            return;
        }
        json reply = json::parse(a.body, nullptr, false);
        auto user = UserOf(reply);
        std::string token;
        // Linking keeps the session it was sent with, so the current token is read again. If the
        // player signed out meanwhile it is empty, and the check below faults the link.
        if (keepToken) {
            std::lock_guard<std::mutex> lock(_mutex);
            token = _token;
        } else if (reply.is_object() && reply.contains("token") && reply["token"].is_string()) {
            token = reply["token"].get<std::string>();
        }
        if (!user || token.empty()) {
            source.SetError(CloudError{outer, {"The cloud's answer could not be read."}}.ToText());
            return;
        }
        // The user is stored before the Task completes, so whoever sees the result finds
        // CurrentUser already up to date.
        SetUser(user, token);
        source.SetResult(*user);
    }, keepToken);
    return source.GetTask();
}

std::string HttpCloud::GuestToken() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _current && _current->IsAnonymous ? _token : std::string();
}

Task<CloudUser> HttpCloud::SignInAnonymously() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A guest with a session is kept and no request is made. A signed-in e-mail account does
        // not stop here: the call asks for a new guest, which then replaces it.
        if (_current && _current->IsAnonymous && !_token.empty()) return Task<CloudUser>::FromResult(*_current);
    }
    return SignInCall(Rules::SignInFailed, "auth/anonymous", "{}");
}

Task<CloudUser> HttpCloud::CreateUserWithEmailAndPassword(std::string_view email, std::string_view password) {
    json body{{"email", std::string(email)}, {"password", std::string(password)}};
    // A guest's board rows follow it to the account it makes; the server checks the guest's
    // session itself, and a wrong one only means nothing is handed over.
    if (std::string guest = GuestToken(); !guest.empty()) {
        // The token travels in the body because SignInCall sends this route without the session
        // header.
        body["guest"] = guest;
        body["boards"] = guestBoards ? guestBoards() : std::vector<std::string>{};
    }
    // The replace handler turns invalid UTF-8 into the replacement character; the default one
    // would throw.
    return SignInCall(Rules::CreateFailed, "auth/create", body.dump(-1, ' ', false, json::error_handler_t::replace));
}

Task<CloudUser> HttpCloud::SignInWithEmailAndPassword(std::string_view email, std::string_view password) {
    return SignInCall(Rules::SignInFailed, "auth/signin",
                      json{{"email", std::string(email)}, {"password", std::string(password)}}.dump(
                          -1, ' ', false, json::error_handler_t::replace));
}

Task<CloudUser> HttpCloud::SignInWithCredential(const CloudCredential& credential) {
    if (!credential.IsValid())
        return Fail<CloudUser>(CloudError{Rules::SignInFailed, {Rules::BadCredential}}.ToText());
    return SignInWithEmailAndPassword(credential.Email(), credential.Password());
}

Task<CloudUser> HttpCloud::LinkWithCredential(const CloudCredential& credential) {
    if (!credential.IsValid()) return Fail<CloudUser>(CloudError{Rules::LinkFailed, {Rules::BadCredential}}.ToText());
    // Linking needs a session to act on. Whether the user is still a guest is not checked here, so
    // that is left to the server's answer.
    if (!CurrentUser()) return Fail<CloudUser>(CloudError{Rules::LinkFailed, {Rules::NoUser}}.ToText());
    return SignInCall(Rules::LinkFailed, "auth/link",
                      json{{"email", credential.Email()}, {"password", credential.Password()}}.dump(
                          -1, ' ', false, json::error_handler_t::replace));
}

Task<void> HttpCloud::SendPasswordResetEmail(std::string_view email) {
    if (_refused) return Fail<void>(CloudError{Rules::ResetFailed, {*_refused}}.ToText());
    TaskSource<void> source;
    json request{{"email", std::string(email)}};
    // Asked on the calling thread, before the worker starts. An empty answer leaves the "language"
    // key out of the request.
    if (mailLanguage) {
        if (std::string language = mailLanguage(); !language.empty()) request["language"] = std::move(language);
    }
    Start("POST", "auth/reset", request.dump(-1, ' ', false, json::error_handler_t::replace),
          [source](const Answer& a) mutable {
              if (a.status == 200) source.SetResult();
              else source.SetError(a.status == 0 ? CloudError{Rules::ResetFailed, {ErrorOf(a)}}.ToText() : ErrorOf(a));
          },
          /*withSession=*/false);
    return source.GetTask();
}

Task<void> HttpCloud::SignOut() {
    std::string token;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        token = _token;
    }
    // Local at once; the server forgets the session when it hears of it.
    if (!token.empty() && !_refused) Start("POST", "auth/signout", "{}", [](const Answer&) {});
    SetUser(std::nullopt, "");
    // Raises the change before returning, together with any others still waiting, so the caller
    // need not wait for the next frame.
    Pump();
    return Task<void>::Done();
}

// The last path segment becomes the snapshot's key. A reply object without "value" gives a
// snapshot of JSON null, while a reply that is not an object faults.
Task<DataSnapshot> HttpCloud::Read(std::string_view path) {
    if (_refused) return Fail<DataSnapshot>(*_refused);
    if (auto why = CloudPath::Validate(path)) return Fail<DataSnapshot>(*why);
    std::string key = CloudPath::Split(path).back();
    TaskSource<DataSnapshot> source;
    Start("GET", "data/" + EncodePath(path), "", [source, key](const Answer& a) mutable {
        if (a.status != 200) {
            source.SetError(ErrorOf(a));
            return;
        }
        json reply = json::parse(a.body, nullptr, false);
        if (!reply.is_object()) {
            source.SetError("The cloud's answer could not be read.");
            return;
        }
        json value = reply.contains("value") ? reply["value"] : json();
        source.SetResult(DataSnapshot(key, std::move(value)));
    });
    return source.GetTask();
}

// The checks go from cheap to costly, so text over the limit is not parsed. Valid text is sent
// exactly as given, not written out anew.
Task<void> HttpCloud::WriteJson(std::string_view path, std::string_view text) {
    if (_refused) return Fail<void>(*_refused);
    if (auto why = CloudPath::Validate(path)) return Fail<void>(*why);
    if (text.size() > CloudTree::MaxBodyBytes)
        return Fail<void>(CloudRequest::TooLarge(path));
    if (!json::accept(text))
        return Fail<void>(CloudRequest::Unparsable(path));
    TaskSource<void> source;
    // The text passed accept above, so this parse does not throw. A null turns into DELETE, for
    // which Start attaches no body.
    Start(json::parse(text).is_null() ? "DELETE" : "PUT", "data/" + EncodePath(path), std::string(text),
          [source](const Answer& a) mutable {
              if (a.status == 200) source.SetResult();
              else source.SetError(ErrorOf(a));
          });
    return source.GetTask();
}

Task<void> HttpCloud::WriteString(std::string_view path, std::string_view value) {
    // The 2 stands for the quotes that encoding adds. Escapes can add more, so WriteJson measures
    // again: a"b has 3 bytes, counts as 5 here and is 6 once encoded.
    if (value.size() + 2 > CloudTree::MaxBodyBytes)
        return Fail<void>(CloudRequest::TooLarge(path));
    return WriteJson(path, json(std::string(value)).dump(-1, ' ', false, json::error_handler_t::replace));
}

Task<void> HttpCloud::Remove(std::string_view path) { return WriteJson(path, "null"); }

}  // namespace engine
