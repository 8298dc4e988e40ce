#pragma once
// A real tolvaro-cloud started for a test on a free loopback port, over SQLite in a fresh
// folder or over the PostgreSQL named by TOLVARO_TEST_POSTGRES_URL.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include <httplib.h>
#include <ctime>

#include "engine/DateTime.h"
#include <nlohmann/json.hpp>

namespace servertest {

inline std::string PostgresUrl() {
    const char* url = std::getenv("TOLVARO_TEST_POSTGRES_URL");
    return url ? url : "";
}

inline std::string RandomHex(std::size_t n) {
    static thread_local std::mt19937_64 gen{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += digits[gen() % 16];
    return out;
}

inline std::string NewGuid() {
    return RandomHex(8) + "-" + RandomHex(4) + "-" + RandomHex(4) + "-" + RandomHex(4) + "-" + RandomHex(12);
}

inline std::filesystem::path FreshDir(const std::string& what) {
    auto dir = std::filesystem::temp_directory_path() / ("tolvaro-" + what + "-" + RandomHex(12));
    std::filesystem::create_directories(dir);
    return dir;
}

// A child process whose standard output is read line by line.
class Child {
public:
    // errPath: where its standard error goes (the test's own when empty).
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, const std::string& errPath = "") {
        int out[2];
        if (pipe(out) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            if (!errPath.empty()) {
                int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
                if (err >= 0) dup2(err, 2);
            }
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        _out = out[0];
    }
    ~Child() {
        Kill(SIGKILL);
        if (_out >= 0) close(_out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line, or "" after the time runs out or at the end.
    std::string ReadLine(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            auto nl = _buffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || _out < 0) return "";
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
            char chunk[4096];
            ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0) {
                std::string rest;
                rest.swap(_buffer);
                close(_out);
                _out = -1;
                return rest;
            }
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Everything printed until the process ends (or the time runs out), and its exit status.
    std::string ReadAll(double seconds) {
        std::string all, line;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (_out >= 0 && std::chrono::steady_clock::now() < until) {
            line = ReadLine(std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count());
            all += line + "\n";
        }
        return all;
    }
    int Wait() {
        if (_pid <= 0) return -1;
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Sends sig without waiting for the process to end (SIGSTOP, SIGCONT).
    void Signal(int sig) {
        if (_pid > 0) kill(_pid, sig);
    }
    void Kill(int sig) {
        if (_pid > 0) {
            kill(_pid, sig);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
};

// The server. kind is "sqlite" or "postgres"; a SQLite server keeps its folder between
// restarts of the same object. Its standard error (the request and error log) goes to a file
// of its own, read by Log(). extra flags come after the test's own, so they win.
class Server {
public:
    explicit Server(std::string kind, bool seed = false, int threads = 16, std::vector<std::string> extra = {},
                    std::string program = TOLVARO_CLOUD_SERVER)
        : _kind(std::move(kind)), _seed(seed), _threads(threads), _extra(std::move(extra)), _program(std::move(program)) {
        if (_kind == "sqlite") _data = FreshDir("cloud");
        _logDir = FreshDir("cloud-log");
        Start();
    }
    ~Server() {
        _child.reset();
        std::error_code ec;
        if (!_data.empty()) std::filesystem::remove_all(_data, ec);
        std::filesystem::remove_all(_logDir, ec);
    }

    const std::filesystem::path& data() const { return _data; }
    // Everything the server wrote to standard error so far.
    std::string Log() const {
        std::ifstream in(_logDir / "stderr.log");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    bool ok() const { return _port > 0; }
    int port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // Starts it again on the port it had (an outage and a restart, as players meet them).
    void StartOnSamePort() { Start(_port); }

    void Start(int port = 0) {
        std::vector<std::string> args{_program, "--port", std::to_string(port), "--threads", std::to_string(_threads)};
        if (_kind == "sqlite") args.insert(args.end(), {"--data", _data.string()});
        else args.insert(args.end(), {"--postgres", PostgresUrl()});
        if (!_seed) args.insert(args.end(), {"--seed", ""});
        // The test client speaks for many players, as a proxy would: SignInGuest names each
        // guest's own address, so the sign-up limit per address counts them apart.
        args.insert(args.end(), {"--trusted-proxy", "127.0.0.1"});
        args.insert(args.end(), _extra.begin(), _extra.end());
        _child = std::make_unique<Child>(args, std::vector<std::string>{}, (_logDir / "stderr.log").string());
        std::string line = _child->ReadLine(30);
        auto at = line.rfind(':');
        _port = line.rfind("listening on", 0) == 0 && at != std::string::npos ? std::atoi(line.c_str() + at + 1) : -1;
    }
    void Kill() { _child->Kill(SIGKILL); }
    // Asks the server to stop (SIGTERM) and answers its exit status.
    int Terminate() {
        _child->Signal(SIGTERM);
        return _child->Wait();
    }
    Child& process() { return *_child; }
    // Freezes the server (SIGSTOP) and lets it go on (SIGCONT): while frozen it accepts nothing,
    // and only the system answers its port.
    void Freeze() { _child->Signal(SIGSTOP); }
    void Thaw() { _child->Signal(SIGCONT); }
    void Restart() {
        Kill();
        Start();
    }

    std::unique_ptr<httplib::Client> Client() const {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", _port);
        c->set_read_timeout(30, 0);
        c->set_tcp_nodelay(true);  // as the game's client sends
        return c;
    }

private:
    std::string _kind;
    bool _seed;
    int _threads;
    std::vector<std::string> _extra;
    std::string _program;
    std::filesystem::path _data, _logDir;
    std::unique_ptr<Child> _child;
    int _port = -1;
};

struct Answer {
    int status = 0;
    nlohmann::json body;
    std::string date;
    // Why no answer came (status 0): refused, reset, timed out...
    httplib::Error error = httplib::Error::Success;
};

// One request as a player's install sends it.
inline Answer Call(httplib::Client& c, const std::string& method, const std::string& route, const std::string& token,
                   const std::string& body = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const std::string path = "/v1/" + route;
    httplib::Result r = method == "GET"    ? c.Get(path.c_str(), headers)
                        : method == "PUT"  ? c.Put(path.c_str(), headers, body, "application/json")
                        : method == "POST" ? c.Post(path.c_str(), headers, body, "application/json")
                                           : c.Delete(path.c_str(), headers);
    Answer a;
    if (!r) {
        a.error = r.error();
        return a;
    }
    a.status = r->status;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    a.date = r->get_header_value("Date");
    return a;
}

// A loopback connection to the server, sent without delay as the game's client does, optionally
// from another loopback source address (127.0.0.2 ...), which the server sees as another client;
// -1 when none was made.
inline int ConnectLoopback(int port, const char* from = nullptr) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (from) {
        sockaddr_in src{};
        src.sin_family = AF_INET;
        inet_pton(AF_INET, from, &src.sin_addr);
        bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src);
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

struct Player {
    std::string uid;
    std::string token;
};

// A guest signing up from an address of its own (10.x.y.z, named by the trusted proxy header).
inline Player SignInGuest(httplib::Client& c) {
    static thread_local std::mt19937 gen{std::random_device{}()};
    const std::string from = "10." + std::to_string(gen() % 250 + 1) + "." + std::to_string(gen() % 250 + 1) + "." +
                             std::to_string(gen() % 250 + 1);
    auto r = c.Post("/v1/auth/anonymous", httplib::Headers{{"X-Forwarded-For", from}}, "{}", "application/json");
    if (!r || r->status != 200) return {};
    auto body = nlohmann::json::parse(r->body, nullptr, false);
    if (!body.is_object()) return {};
    return Player{body["user"]["uid"].get<std::string>(), body["token"].get<std::string>()};
}

// The name of the running week of a weekly board, as the game names it when its week changes
// on the weekday and hour of day; the server takes rows for the running, last and next week.
inline std::string RunningWeek() {
    const auto now = engine::DateTime::FromUnixSeconds(std::time(nullptr));
    return std::to_string(now.Year()) + "-" + std::to_string((now.DayOfYear() - 1) / 7);
}

// A board row as the game writes it.
inline std::string BoardRow(const std::string& name, double score, int style = 1) {
    return nlohmann::json{{"strUserName", name}, {"nStyle", style}, {"fScore", score}}.dump();
}

// The stores a test runs on: SQLite always, PostgreSQL when a cluster is named.
inline std::vector<std::string> Stores() { return {"sqlite", "postgres"}; }

}  // namespace servertest

// Skips the PostgreSQL half with a clear message when no cluster is named.
#define SKIP_WITHOUT_STORE(kind)                                                                   \
    do {                                                                                           \
        if ((kind) == std::string("postgres") && servertest::PostgresUrl().empty())                \
            GTEST_SKIP() << "TOLVARO_TEST_POSTGRES_URL is not set: the PostgreSQL half is skipped " \
                            "(.ci/run starts a throwaway cluster and sets it)";                    \
    } while (0)
