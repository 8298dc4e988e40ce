#include "server/CloudHttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <ctime>

#include "engine/DateTime.h"

namespace cloudserver {

namespace {

std::string Bearer(const httplib::Request& req) {
    std::string value = req.get_header_value("Authorization");
    if (value.rfind("Bearer ", 0) != 0) return {};
    return value.substr(7);
}

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_header("Date", CloudHttpServer::HttpDate());
    res.set_header("Cache-Control", "no-store");
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    if (!reply.contentType.empty()) res.set_content(reply.text, reply.contentType);
    else res.set_content(reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

}  // namespace

// The game reads the server's clock with the same date code it is written with here.
std::string CloudHttpServer::HttpDate() {
    return engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(std::time(nullptr))).ToHttpDate();
}

CloudHttpServer::CloudHttpServer(CloudFront& front, std::size_t maxBodyBytes, int threads)
    : _front(front), _server(std::make_unique<httplib::Server>()) {
    auto& svr = *_server;
    // Each kept-alive connection holds a worker while it is open.
    svr.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    svr.set_payload_max_length(maxBodyBytes);
    // An answer goes out as headers and body: without this each would wait on the peer's
    // delayed acknowledgement (40 ms a request on loopback).
    svr.set_tcp_nodelay(true);
    svr.set_keep_alive_max_count(100000);
    svr.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        _listenSocket = sock;
    });
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, _front.Dispatch(req.method, req.matches[1].str(), Bearer(req), req.body, req.remote_addr));
    };
    svr.Get("/v1/(.*)", handler);
    svr.Post("/v1/(.*)", handler);
    svr.Put("/v1/(.*)", handler);
    svr.Delete("/v1/(.*)", handler);
    svr.set_error_handler(httplib::Server::HandlerWithResponse([maxBodyBytes](const httplib::Request&, httplib::Response& res) {
        // An answer of the service's own keeps its text.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        std::string text = res.status == 413 ? "The request body is larger than " + std::to_string(maxBodyBytes) + " bytes."
                           : res.status == 404 ? std::string("There is no such call.")
                                               : "The request was refused (" + std::to_string(res.status) + ").";
        Send(res, Reply{res.status, {{"error", text}}});
        return httplib::Server::HandlerResponse::Handled;
    }));
}

CloudHttpServer::~CloudHttpServer() { Stop(); }

int CloudHttpServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? _server->bind_to_any_port(host) : _server->bind_to_port(host, port) ? port : -1;
    if (bound < 0) return -1;
    // The HTTP layer listens with a queue of five: when more players connect at once than that
    // (a burst after the server restarts, fifty installs saving together), the system drops
    // their connections or resets them under a request that never gets an answer. Listening
    // again on the same socket only lengthens its queue.
    if (::listen(_listenSocket, ListenBacklog) != 0) return -1;
    return bound;
}

bool CloudHttpServer::Serve() { return _server->listen_after_bind(); }

void CloudHttpServer::Stop() {
    if (_server) _server->stop();
}

}  // namespace cloudserver
