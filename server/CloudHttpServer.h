#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/CloudFront.h"

namespace cloudserver {

// How the HTTP layer treats its connections. Times are in seconds.
struct HttpOptions {
    std::size_t maxBodyBytes = 4u * 1024u * 1024u;
    std::size_t maxHeaderBytes = 16u * 1024u;
    // Request handlers run on this many workers; a connection itself costs no thread.
    int workers = 16;
    // A request's headers must all arrive within this time of its first byte, its body within
    // bodySeconds of the headers; a kept-alive connection with no request for idleSeconds is closed.
    double headerSeconds = 10;
    double bodySeconds = 60;
    double idleSeconds = 75;
    // Connections one client address may hold. A new one over the cap takes the place of that
    // address's longest idle connection; with none idle it is refused.
    int perAddressConnections = 256;
    // Proxies (exact addresses) whose "X-Forwarded-For" names the client; from anyone else
    // the header is ignored.
    std::vector<std::string> trustedProxies;
};

// One request as the transport hands it on: everything the service, its logs and its metrics
// need, with the path percent-decoded and the client address already resolved.
struct HttpRequest {
    std::string method;
    std::string path;  // decoded, starting with "/"
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string peer;
    std::string Header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

// The service over HTTP/1.1 with JSON bodies, under "/v1/": every request goes to
// CloudFront::Dispatch (the connection check, health, metrics, the log lines and the service
// behind them). Every answer carries a "date" header in
// the HTTP form ("Sun, 27 Dec 2026 21:00:00 GMT"), so the game can read the server's clock
// from it. Bodies larger than maxBodyBytes are refused with 413 before they are read.
// The connections are driven by one event loop; only the handling of a finished request
// takes a worker.
class CloudHttpServer {
public:
    static constexpr std::size_t DefaultMaxBodyBytes = 4u * 1024u * 1024u;

    CloudHttpServer(CloudFront& front, HttpOptions options = {});
    CloudHttpServer(CloudFront& front, std::size_t maxBodyBytes, int threads);
    ~CloudHttpServer();

    static constexpr int ListenBacklog = 4096;

    // Binds host:port (0: a free port chosen by the system) and answers the bound port, or -1
    // (with why in error()). A port another program listens on is refused, never shared.
    int Bind(const std::string& host, int port);
    const std::string& error() const { return _error; }
    // Serves until Stop(), then finishes every request it has read and answers it; returns
    // false when serving failed.
    bool Serve();
    // Safe to call from a signal handler.
    void Stop();

    // The one place a request is answered: the transport calls it on a worker for each request.
    Reply Dispatch(const HttpRequest& request);

    // The current time as an HTTP date.
    static std::string HttpDate();

    struct Impl;

private:
    CloudFront& _front;
    HttpOptions _options;
    std::unique_ptr<Impl> _impl;
    std::string _error;
};

}  // namespace cloudserver
