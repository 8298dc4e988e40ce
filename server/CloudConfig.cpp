/*
 * Turns environment variables and command-line flags into one ServerConfig. A single option table
 * drives the parsing, the variable names and the help text, and each given value goes through
 * Apply, which checks and stores it. ParseConfig applies the variables first and the flags second,
 * so a flag overwrites its variable; then it fills in default folders and checks the mail settings
 * against each other. The first refusal ends the parse and is reported in the result's error.
 */
#include "server/CloudConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include <arpa/inet.h>

namespace cloudserver {

namespace {

// Chooses the check in Apply. Port, Days, Switch and Addresses each lead to one setting, while
// Count and Text options are told apart there by flag name, so a new one of those needs its own
// branch as well as its table row.
enum class Kind { Text, Port, Count, Days, Switch, Addresses };

struct Option {
    const char* flag;  // without the dashes
    const char* arg;
    Kind kind;
    const char* help;
};

// The order of --help and of the README's table.
const Option kOptions[] = {
    {"data", "DIR", Kind::Text,
     "keep everything in DIR/cloud-server.db (SQLite, the default store;\n"
     "default folder: $STATE_DIRECTORY, else $XDG_DATA_HOME/tolvaro-cloud or\n"
     "~/.local/share/tolvaro-cloud, the one ./serve uses)"},
    {"postgres", "URL", Kind::Text,
     "keep everything in PostgreSQL (a libpq connection string or URL);\n"
     "several servers may share one database behind a load balancer"},
    {"pool", "N", Kind::Count, "PostgreSQL connections this server opens (default: one per thread)"},
    {"host", "ADDR", Kind::Text, "address to listen on (default 127.0.0.1; 0.0.0.0 or :: behind a balancer)"},
    {"port", "N", Kind::Port, "port to listen on (default 8787; 0 picks a free one)"},
    {"seed", "DIR", Kind::Text,
     "designer documents (*.json) written under Developer/ at start (default: the\n"
     "ones installed beside the server; an empty value seeds nothing)"},
    {"threads", "N", Kind::Count, "request workers (default 64, at least 4)"},
    {"trusted-proxy", "ADDR", Kind::Addresses,
     "a load balancer's address: only from it is X-Forwarded-For taken as the\n"
     "player's address (repeatable; the variable takes a comma-separated list)"},
    {"per-address", "N", Kind::Count,
     "connections one client address may hold (default 256; an idle one makes room)"},
    {"metrics", "on|off", Kind::Switch, "serve counters at /v1/metrics in the Prometheus text format (default off)"},
    {"session-idle-days", "N", Kind::Days,
     "an e-mail account's session ends after N days unused (default 60; guest\n"
     "sessions never end)"},
    {"public-url", "URL", Kind::Text,
     "the address players reach this service at, for the link in reset e-mails\n"
     "(default http://HOST:PORT)"},
    {"smtp", "URL", Kind::Text,
     "mail server for password-reset e-mails: smtp://HOST:PORT (STARTTLS) or\n"
     "smtps://HOST:PORT; without it a reset request is only logged"},
    {"smtp-user", "NAME", Kind::Text, "mail server login"},
    {"smtp-password", "TEXT", Kind::Text, "mail server password (better in the environment than on the command line)"},
    {"smtp-tls", "starttls|off", Kind::Text,
     "for smtp://: starttls (required, the default) or off (only for a mail server\n"
     "on this machine)"},
    {"mail-from", "ADDR", Kind::Text, "sender of reset e-mails (required with --smtp)"},
};

std::string EnvName(const std::string& flag) {
    std::string name = "TOLVARO_CLOUD_";
    // "trusted-proxy" becomes TOLVARO_CLOUD_TRUSTED_PROXY. The cast to unsigned char is needed
    // because toupper is undefined for negative values.
    for (char c : flag) name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<long long> Whole(const std::string& text) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "12x" stops before its end, while " 5", "+5" and a value
    // too large for long long fail in from_chars.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Applies one value; answers why it is refused, or "".
std::string Apply(ServerConfig& c, const Option& o, const std::string& value, bool fromFlag) {
    const std::string name = o.flag;
    auto number = [&](long long lo, long long hi) -> std::optional<long long> {
        // Replaces the 4096 that Count options share. The refusal message below spells out both
        // limits, so they have to change together.
        if (name == "per-address") hi = 1000000;
        auto v = Whole(value);
        if (!v || *v < lo || *v > hi) return std::nullopt;
        return v;
    };
    if (o.kind == Kind::Port) {
        auto v = number(0, 65535);
        if (!v) return "--" + name + " wants a port number from 0 to 65535, not \"" + value + "\"";
        c.port = static_cast<int>(*v);
    } else if (o.kind == Kind::Count) {
        auto v = number(1, 4096);
        if (!v) return "--" + name + " wants a whole number from 1 to " + (name == "per-address" ? "1000000" : "4096") +
                        ", not \"" + value + "\"";
        // 1 to 3 threads are accepted and raised to 4, not refused. The last branch takes any
        // other Count option as the pool size.
        if (name == "threads") c.threads = std::max(4, static_cast<int>(*v));
        else if (name == "per-address") c.perAddress = static_cast<int>(*v);
        else c.pool = static_cast<int>(*v);
    } else if (o.kind == Kind::Days) {
        auto v = number(1, 36500);
        if (!v) return "--" + name + " wants a number of days from 1 to 36500, not \"" + value + "\"";
        c.sessionIdleDays = *v;
    } else if (o.kind == Kind::Switch) {
        if (value != "on" && value != "off") return "--" + name + " wants on or off, not \"" + value + "\"";
        c.metrics = value == "on";
    } else if (o.kind == Kind::Addresses) {
        // The variable holds the whole list; each flag adds one, and the flags replace the variable's.
        std::vector<std::string> found;
        std::size_t start = 0;
        while (start <= value.size()) {
            std::size_t comma = value.find(',', start);
            if (comma == std::string::npos) comma = value.size();
            std::string item = value.substr(start, comma - start);
            while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front()))) item.erase(item.begin());
            while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back()))) item.pop_back();
            // Written as the server writes a peer's address, so the two compare equal.
            unsigned char buf[16];
            char text[INET6_ADDRSTRLEN];
            if (inet_pton(AF_INET, item.c_str(), buf) == 1) {
                inet_ntop(AF_INET, buf, text, sizeof text);
            } else if (inet_pton(AF_INET6, item.c_str(), buf) == 1) {
                static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
                if (std::equal(kMapped, kMapped + 12, buf)) inet_ntop(AF_INET, buf + 12, text, sizeof text);
                else inet_ntop(AF_INET6, buf, text, sizeof text);
            } else {
                return "--" + name + " wants an IP address, not \"" + item + "\"";
            }
            // Gathered apart from the config, so a list with one bad item changes nothing there.
            found.push_back(text);
            start = comma + 1;
        }
        // Must test the mark before the next line sets it. With two addresses from the variable
        // and then two flags, the first flag clears the variable's pair and the second only adds,
        // leaving the flags' two.
        if (fromFlag && !c.trustedProxiesFromFlag) c.trustedProxies.clear();
        c.trustedProxiesFromFlag = c.trustedProxiesFromFlag || fromFlag;
        c.trustedProxies.insert(c.trustedProxies.end(), found.begin(), found.end());
    } else if (name == "data") c.data = value;
    else if (name == "postgres") c.postgres = value;
    else if (name == "host") c.host = value;
    else if (name == "seed") {
        c.seed = value;
        // Kept apart from the value because an empty seed is a valid choice; ParseConfig searches
        // beside the program only when this is unset.
        c.seedGiven = true;
    } else if (name == "public-url") c.publicUrl = value;
    else if (name == "smtp") c.smtp = value;
    else if (name == "smtp-user") c.smtpUser = value;
    else if (name == "smtp-password") c.smtpPassword = value;
    else if (name == "smtp-tls") {
        if (value != "starttls" && value != "off") return "--smtp-tls wants starttls or off, not \"" + value + "\"";
        c.smtpTls = value;
    } else if (name == "mail-from") c.mailFrom = value;
    // The other free text options accept an empty value; an empty data or smtp later counts as not
    // set.
    if (name == "host" && value.empty()) return "--host wants an address";
    return {};
}

}  // namespace

std::string DefaultDataDir(const std::function<std::optional<std::string>(const std::string&)>& env) {
    // The variable may hold several folders separated by colons, and the first is taken:
    // "/var/lib/a:/var/lib/b" gives "/var/lib/a". Unlike the two fallbacks below, it gets no
    // subfolder added.
    if (auto state = env("STATE_DIRECTORY"); state && !state->empty()) return state->substr(0, state->find(':'));
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty()) return *xdg + "/tolvaro-cloud";
    if (auto home = env("HOME"); home && !home->empty()) return *home + "/.local/share/tolvaro-cloud";
    // Empty means that no variable helped; ParseConfig turns that into an error.
    return {};
}

std::string SeedBesideProgram(const std::string& exePath) {
    namespace fs = std::filesystem;
    // Without a program path the candidates would be relative to the working directory.
    if (exePath.empty()) return {};
    const fs::path dir = fs::path(exePath).parent_path();
    // Installed: bin/tolvaro-cloud and share/tolvaro-cloud/seed. Built: the build folder holds a
    // share/tolvaro-cloud/seed of its own that points at the game's designer documents.
    for (const fs::path& candidate : {dir / ".." / "share" / "tolvaro-cloud" / "seed", dir / "share" / "tolvaro-cloud" / "seed"}) {
        std::error_code ec;
        // The error_code forms do not throw on a file system error: a folder that cannot be
        // examined is passed over. The result has the ".." step resolved.
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return {};
}

// The arguments must come without the program's name, since any word that is not a known flag is
// refused. On an error or a help request the config may be only partly filled, so callers have to
// look at those two results first.
ParsedConfig ParseConfig(const std::vector<std::string>& args,
                         const std::function<std::optional<std::string>(const std::string&)>& env,
                         const std::string& exePath) {
    ParsedConfig out;
    ServerConfig& c = out.config;
    for (const Option& o : kOptions) {
        // Variables are read before any argument, so a bad one is reported even if a flag would
        // replace it or help was asked for.
        if (auto v = env(EnvName(o.flag))) {
            if (std::string why = Apply(c, o, *v, false); !why.empty()) {
                out.error = EnvName(o.flag) + ": " + why;
                return out;
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Answered before the defaults are worked out, so help needs neither a data folder nor
        // designer documents.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return out;
        }
        std::string flag = arg, value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--smtp-password=a=b" gives the value "a=b".
        // "--seed=" gives an empty value, and inlineValue keeps the next argument from being taken
        // in its place.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (flag == std::string("--") + o.flag) option = &o;
        if (!option) {
            out.error = "unknown flag: " + arg;
            return out;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                out.error = flag + " wants a value (" + option->arg + ")";
                return out;
            }
            // Whatever follows is the value, even if it starts with dashes; the increment keeps
            // the loop from reading it again as a flag.
            value = args[++i];
        }
        if (std::string why = Apply(c, *option, value, true); !why.empty()) {
            out.error = why;
            return out;
        }
    }
    // With a PostgreSQL address and no data folder, data stays empty and none of the folder
    // variables is needed.
    if (c.data.empty() && c.postgres.empty()) {
        c.data = DefaultDataDir(env);
        if (c.data.empty()) {
            out.error = "no data folder: set --data (neither STATE_DIRECTORY, XDG_DATA_HOME nor HOME is set)";
            return out;
        }
    }
    if (!c.seedGiven) {
        c.seed = SeedBesideProgram(exePath);
        if (c.seed.empty()) {
            out.error = "no designer documents beside " + exePath +
                        " (share/tolvaro-cloud/seed): give --seed DIR, or --seed \"\" to seed nothing";
            return out;
        }
    }
    // Checked only after all sources are read, because the mail server and the sender may come in
    // either order, one from a variable and the other from a flag. The scheme must be in lower
    // case.
    if (!c.smtp.empty()) {
        if (c.smtp.rfind("smtp://", 0) != 0 && c.smtp.rfind("smtps://", 0) != 0) {
            out.error = "--smtp wants smtp://HOST:PORT or smtps://HOST:PORT, not \"" + c.smtp + "\"";
            return out;
        }
        if (c.mailFrom.find('@') == std::string::npos) {
            out.error = "--smtp needs --mail-from ADDR, the sender of reset e-mails";
            return out;
        }
    }
    return out;
}

std::string ConfigHelp() {
    std::string text =
        "usage: tolvaro-cloud [flags]            serve\n"
        "       tolvaro-cloud backup FILE [--data DIR]   an online copy of the SQLite store\n"
        "Each flag also reads from the environment variable named after it (--smtp-user:\n"
        "TOLVARO_CLOUD_SMTP_USER); a flag given wins over its variable.\n";
    for (const Option& o : kOptions) {
        std::string head = std::string("  --") + o.flag + " " + o.arg;
        // Pads the flag column to 30 characters, or by two spaces when it is longer than 28: "
        // --port N" has 10 and gains 20.
        head.resize(std::max<std::size_t>(head.size() + 2, 30), ' ');
        std::string body = o.help;
        std::string indented;
        for (char ch : body) {
            indented += ch;
            // A line break in the help text is followed by the same 30 spaces, so continuation
            // lines start under the first. Changing the column width means changing it here, in
            // the padding above and in the line below.
            if (ch == '\n') indented += std::string(30, ' ');
        }
        text += head + indented + "\n" + std::string(30, ' ') + "(" + EnvName(o.flag) + ")\n";
    }
    return text;
}

}  // namespace cloudserver
