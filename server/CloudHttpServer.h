#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "server/CloudFront.h"

namespace httplib {
class Server;
}

namespace cloudserver {

// The service over HTTP with JSON bodies, under "/v1/": every request goes to
// CloudFront::Dispatch (the connection check, health, metrics, the log lines and the service
// behind them). Every answer carries a "date" header in
// the HTTP form ("Sun, 27 Dec 2026 21:00:00 GMT"), so the game can read the server's clock
// from it. Bodies larger than maxBodyBytes are refused with 413 before they are read.
class CloudHttpServer {
public:
    static constexpr std::size_t DefaultMaxBodyBytes = 4u * 1024u * 1024u;

    CloudHttpServer(CloudFront& front, std::size_t maxBodyBytes = DefaultMaxBodyBytes, int threads = 64);
    ~CloudHttpServer();

    // Connections the system completes and holds while every worker is busy or the accept loop
    // is behind (capped by the system's own limit).
    static constexpr int ListenBacklog = 4096;

    // Binds host:port (0: a free port chosen by the system) and answers the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); returns false when serving failed.
    bool Serve();
    void Stop();

    // The current time as an HTTP date.
    static std::string HttpDate();

private:
    CloudFront& _front;
    std::unique_ptr<httplib::Server> _server;
    // The socket the HTTP layer made last, the one it listens on once Bind succeeds.
    int _listenSocket = -1;
};

}  // namespace cloudserver
