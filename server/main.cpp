// tolvaro-cloud: the account and database service many installs of the game share.
//   tolvaro-cloud [--data DIR | --postgres URL] [--host ADDR] [--port N] [--seed DIR] [--threads N]
// Prints one line "listening on http://ADDR:PORT" once it serves (port 0 picks a free one).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "server/CloudHttpServer.h"
#include "server/CloudService.h"
#include "server/CloudStore.h"

namespace {

cloudserver::CloudHttpServer* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->Stop();
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "%s\nusage: tolvaro-cloud [--data DIR | --postgres URL] [--host ADDR] [--port N] [--seed DIR] [--threads N]\n"
                 "  --data DIR       keep everything in DIR/cloud-server.db (SQLite, the default: ./cloud-data)\n"
                 "  --postgres URL   keep everything in PostgreSQL (a libpq connection string or URL);\n"
                 "                   several servers may share one database behind a load balancer\n"
                 "  --host ADDR      address to listen on (default 127.0.0.1)\n"
                 "  --port N         port to listen on (default 8787; 0 picks a free one)\n"
                 "  --seed DIR       designer documents (*.json) written under Developer/ at start\n"
                 "                   (default: the game's LocalDeveloperDatabase)\n"
                 "  --threads N      request workers (default 64)\n"
                 "  --trusted-proxy ADDR  a proxy whose X-Forwarded-For names the client (repeatable)\n"
                 "  --per-address N  connections one client address may hold (default 256)\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = "cloud-data", postgres, host = "127.0.0.1";
    std::string seed = std::string(TOLVARO_SOURCE_ASSETS) + "/LocalDeveloperDatabase";
    int port = 8787, threads = 64;
    cloudserver::HttpOptions http;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") return Usage("The game's cloud server.") == 2 ? 0 : 0;
        if (arg == "--data" && (v = value())) data = v;
        else if (arg == "--postgres" && (v = value())) postgres = v;
        else if (arg == "--host" && (v = value())) host = v;
        else if (arg == "--port" && (v = value())) port = std::atoi(v);
        else if (arg == "--seed" && (v = value())) seed = v;
        else if (arg == "--threads" && (v = value())) threads = std::max(4, std::atoi(v));
        else if (arg == "--trusted-proxy" && (v = value())) http.trustedProxies.push_back(v);
        else if (arg == "--per-address" && (v = value())) http.perAddressConnections = std::max(1, std::atoi(v));
        else return Usage(("Unknown or incomplete flag: " + arg).c_str());
    }
    if (postgres.empty()) {
        if (const char* env = std::getenv("TOLVARO_CLOUD_POSTGRES")) postgres = env;
    }
    try {
        auto store = postgres.empty() ? cloudserver::OpenSqliteStore(data)
                                      : cloudserver::OpenPostgresStore(postgres, std::max(4, threads / 2));
        cloudserver::CloudService service(*store);
        if (!seed.empty() && std::filesystem::is_directory(seed)) {
            for (const auto& entry : std::filesystem::directory_iterator(seed)) {
                if (entry.path().extension() != ".json") continue;
                std::ifstream in(entry.path());
                nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
                if (doc.is_discarded()) {
                    std::fprintf(stderr, "skipped %s: not JSON\n", entry.path().c_str());
                    continue;
                }
                service.SeedDeveloper(entry.path().stem().string(), doc);
            }
        }
        http.workers = threads;
        cloudserver::CloudHttpServer server(service, http);
        int bound = server.Bind(host, port);
        if (bound < 0) {
            std::fprintf(stderr, "cannot listen on %s:%d: %s\n", host.c_str(), port, server.error().c_str());
            return 1;
        }
        g_server = &server;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        std::signal(SIGPIPE, SIG_IGN);
        std::printf("listening on http://%s:%d (%s)\n", host.find(':') != std::string::npos ? ("[" + host + "]").c_str() : host.c_str(),
                    bound, store->Kind());
        std::fflush(stdout);
        server.Serve();
        g_server = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvaro-cloud: %s\n", e.what());
        return 1;
    }
    return 0;
}
