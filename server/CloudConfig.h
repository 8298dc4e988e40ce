#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cloudserver {

// Everything an operator sets. One surface: each flag "--name VALUE" has an environment
// variable of the same name, "TOLVARO_CLOUD_NAME" (dashes as underscores); a flag wins over its
// variable, a variable over the default. "tolvaro-cloud --help" lists them all.
struct ServerConfig {
    std::string data;      // SQLite folder (the default store)
    std::string postgres;  // a libpq URL; when set, PostgreSQL instead of SQLite
    int pool = 0;          // PostgreSQL connections per server (0: threads / 2, at least 4)
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string seed;      // designer documents; "" after an explicit empty value: none
    bool seedGiven = false;
    int threads = 64;
    // Proxies whose "X-Forwarded-For" names the client; connections one client address may hold.
    std::vector<std::string> trustedProxies;
    bool trustedProxiesFromFlag = false;
    int perAddress = 256;
    bool metrics = false;  // "/v1/metrics" in the Prometheus text format
    long long sessionIdleDays = 60;
    std::string publicUrl;  // the address players' browsers reach, for the reset link
    std::string smtp;       // smtp://host:port or smtps://host:port; empty: no e-mail is sent
    std::string smtpUser, smtpPassword;
    std::string smtpTls = "starttls";  // starttls | off (only smtps:// or a mail server on this machine)
    std::string mailFrom;

    // One connection per worker: a write holds its connection while its COMMIT waits for the
    // disk, so fewer connections than workers leave workers waiting for one.
    int PoolSize() const { return pool > 0 ? pool : std::max(4, threads); }
};

struct ParsedConfig {
    ServerConfig config;
    bool help = false;
    std::string error;  // non-empty: refuse to start
};

// env answers a variable's value, or nullopt when unset. exePath is the program's own path, for
// the seed documents installed beside it.
ParsedConfig ParseConfig(const std::vector<std::string>& args,
                         const std::function<std::optional<std::string>(const std::string&)>& env,
                         const std::string& exePath);

std::string ConfigHelp();

// The one default data folder of ./serve and the server: $XDG_DATA_HOME/tolvaro-cloud, or
// ~/.local/share/tolvaro-cloud; a service gets its state directory from the unit instead.
std::string DefaultDataDir(const std::function<std::optional<std::string>(const std::string&)>& env);

// The seed folder an installed or built server finds beside itself, or "" when there is none.
std::string SeedBesideProgram(const std::string& exePath);

}  // namespace cloudserver
