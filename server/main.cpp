// tolvaro-cloud: the account and database service many installs of the game share.
//   tolvaro-cloud [flags]                    serve (tolvaro-cloud --help lists the flags)
//   tolvaro-cloud backup FILE [--data DIR]   an online copy of the SQLite store
// Prints one line "listening on http://ADDR:PORT" once it serves (port 0 picks a free one); the
// request and error log goes to standard error.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CloudConfig.h"
#include "server/CloudFront.h"
#include "server/CloudHttpServer.h"
#include "server/CloudLog.h"
#include "server/CloudService.h"
#include "server/CloudStore.h"
#include "server/ResetMailer.h"

namespace {

// A signal handler receives no context of its own, so it reaches the running server through this
// pointer. It is null except from just before the handlers are installed until Serve returns.
cloudserver::CloudHttpServer* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->Stop();
}

// An unset variable gives nullopt and one set to nothing gives an empty string, so the caller can
// tell the two apart.
std::optional<std::string> Env(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

// The link names the running binary even when argv[0] is a bare name found through PATH. Where it
// cannot be read, argv[0] is used as it stands.
std::string ProgramPath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// Every designer document of the folder; a folder that is missing or cannot be read, or a
// document that is not JSON, stops the start: a server without them leaves every new game on
// the sign-in screen.
void Seed(cloudserver::CloudService& service, const std::string& folder) {
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem calls that take it from throwing, so the failures
    // can be reported with the folder's name.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw std::runtime_error("the seed folder " + folder + " does not exist");
    fs::directory_iterator it(folder, ec);
    if (ec) throw std::runtime_error("cannot read the seed folder " + folder + ": " + ec.message());
    int seeded = 0;
    for (const auto& entry : it) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        if (!in) throw std::runtime_error("cannot read " + entry.path().string());
        // With exceptions turned off, a syntax error yields a discarded value, which lets the
        // message below name the file.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) throw std::runtime_error(entry.path().string() + " is not JSON");
        // The file name without its extension is the document's name: "shop.json" is seeded as
        // "shop". Documents are handed over one by one, so those read before a bad one have
        // already been seeded when the start stops.
        service.SeedDeveloper(entry.path().stem().string(), doc);
        ++seeded;
    }
    if (seeded == 0) throw std::runtime_error("the seed folder " + folder + " holds no designer documents (*.json)");
}

// Returns 2 for wrong arguments or settings and 1 when the copy itself fails. FILE has to come
// first: "backup --data d f" gets the usage line, because a leading flag is not taken for a file
// name.
int Backup(const std::vector<std::string>& args, const std::string& exe) {
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: tolvaro-cloud backup FILE [--data DIR]\n");
        return 2;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // The rest are the server's own flags, so the copy is taken of the store the server uses.
    rest.insert(rest.end(), {"--seed", ""});
    auto parsed = cloudserver::ParseConfig(rest, Env, exe);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tolvaro-cloud backup: %s\n", parsed.error.c_str());
        return 2;
    }
    if (!parsed.config.postgres.empty()) {
        std::fprintf(stderr, "tolvaro-cloud backup copies the SQLite store; for PostgreSQL use pg_dump (see the README)\n");
        return 2;
    }
    try {
        cloudserver::BackupSqliteStore(parsed.config.data, args[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvaro-cloud backup: %s\n", e.what());
        return 1;
    }
    std::printf("copied %s/cloud-server.db to %s\n", parsed.config.data.c_str(), args[0].c_str());
    return 0;
}

}  // namespace

// Ends with 2 when the settings are wrong and 1 when starting or serving fails, so a caller can
// tell them apart.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string exe = ProgramPath(argv[0]);
    // The subcommand is split off before ParseConfig runs, as Backup parses the remaining flags
    // itself.
    if (!args.empty() && args[0] == "backup") return Backup({args.begin() + 1, args.end()}, exe);
    auto parsed = cloudserver::ParseConfig(args, Env, exe);
    if (parsed.help) {
        std::printf("tolvaro-cloud: the game's cloud server.\n%s", cloudserver::ConfigHelp().c_str());
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tolvaro-cloud: %s\n(tolvaro-cloud --help lists the flags)\n", parsed.error.c_str());
        return 2;
    }
    const cloudserver::ServerConfig& config = parsed.config;
    try {
        // The objects below hold references to earlier ones. Locals are destroyed in reverse
        // order, so the HTTP server goes first and the store last; keep this order when adding
        // one.
        auto store = config.postgres.empty() ? cloudserver::OpenSqliteStore(config.data)
                                             : cloudserver::OpenPostgresStore(config.postgres, config.PoolSize());
        cloudserver::ServiceLimits limits;
        // Days become seconds here: 30 days are 2592000.
        limits.sessionIdleSeconds = config.sessionIdleDays * 86400;
        cloudserver::CloudService service(*store, limits);
        // Seeding comes before Bind, so bad documents stop the start before the port is opened.
        if (!config.seed.empty()) Seed(service, config.seed);
        cloudserver::ResetMailer mailer(config);
        cloudserver::CloudFront front(service, *store, config.metrics);
        cloudserver::HttpOptions http;
        http.workers = config.threads;
        http.trustedProxies = config.trustedProxies;
        http.perAddressConnections = config.perAddress;
        cloudserver::CloudHttpServer server(front, http);
        // The result is the port really bound, which differs from config.port when that is 0; a
        // negative result means failure.
        int bound = server.Bind(config.host, config.port);
        if (bound < 0) {
            std::fprintf(stderr, "tolvaro-cloud: cannot listen on %s:%d: %s\n", config.host.c_str(), config.port,
                         server.error().c_str());
            return 1;
        }
        const std::string shownHost = config.host.find(':') != std::string::npos ? "[" + config.host + "]" : config.host;
        const std::string address = "http://" + shownHost + ":" + std::to_string(bound);
        // This waits until after Bind because the fallback address contains the bound port.
        service.SetResetMail(&mailer, config.publicUrl.empty() ? address : config.publicUrl);
        // Set before the handlers are installed, so the first signal they catch already finds the
        // server.
        g_server = &server;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        // Without this, writing to a connection the client has closed could end the whole process;
        // ignored, the write fails with an error instead.
        std::signal(SIGPIPE, SIG_IGN);
        std::printf("listening on %s (%s)\n", address.c_str(), store->Kind());
        // Standard output is buffered in full when it is a pipe, so a program waiting for this
        // line would not see it while Serve runs.
        std::fflush(stdout);
        cloudserver::LogInfo(std::string("serving on ") + address + " (" + store->Kind() + ", " +
                             (config.postgres.empty() ? config.data : std::to_string(config.PoolSize()) + " connections") +
                             "; reset e-mails " + (mailer.Configured() ? "on" : "off: no --smtp") +
                             "; metrics " + (config.metrics ? "on" : "off") + ")");
        server.Serve();
        // A signal that comes after serving has ended finds null and does nothing, instead of
        // calling Stop on a server about to be destroyed.
        g_server = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvaro-cloud: %s\n", e.what());
        return 1;
    }
    return 0;
}
