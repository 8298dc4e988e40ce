/*
 * Runs the outside services a server under test talks to and ends them with the object that owns
 * them. SmtpSink listens on a thread of its own and takes one connection at a time; finished mails
 * go into a queue under _mutex, from which Next hands them out oldest first. OwnPostgres builds a
 * cluster while it is constructed and fills url() as its last step, after which Stop and Start may
 * be repeated on the same data. A test declares either one before its server, so that the server
 * is destroyed first.
 */
#pragma once
// What the operator tests share: a mail server sink on a loopback port, a PostgreSQL cluster of
// the test's own (to stop and start under a running server) and small HTTP helpers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cctype>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerProcess.h"

namespace servertest {

// Speaks just enough SMTP to take e-mails from the server's mail client and keep them.
class SmtpSink {
public:
    SmtpSink() {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        // Port 0 lets the kernel pick a free port, which getsockname then reads back. On failure
        // _port stays -1 and no thread starts, so a port above 0 means the sink is listening.
        if (bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(_listen, 8) != 0) return;
        socklen_t len = sizeof addr;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~SmtpSink() {
        _stopping = true;
        // shutdown makes a blocked accept return an error, on which Serve ends; close alone would
        // not wake it on Linux. The join also waits for an open session, which lasts until the
        // client quits or closes.
        shutdown(_listen, SHUT_RDWR);
        close(_listen);
        if (_thread.joinable()) _thread.join();
    }
    int port() const { return _port; }

    struct Mail {
        std::string from, to, data;
    };
    // The next e-mail taken, waiting up to seconds for it.
    std::optional<Mail> Next(double seconds) {
        std::unique_lock<std::mutex> lock(_mutex);
        if (!_got.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !_mails.empty(); }))
            return std::nullopt;
        Mail m = _mails.front();
        _mails.erase(_mails.begin());
        return m;
    }
    std::size_t Count() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _mails.size();
    }

private:
    void Serve() {
        while (!_stopping) {
            int c = accept(_listen, nullptr, nullptr);
            if (c < 0) return;
            Session(c);
            close(c);
        }
    }
    static void Say(int c, const std::string& line) { (void)!write(c, line.data(), line.size()); }
    void Session(int c) {
        Say(c, "220 sink.test ready\r\n");
        // Lines may arrive split or several at once, so bytes collect here across reads and the
        // inner loop takes out each complete line or message.
        std::string buffer;
        Mail mail;
        bool inData = false;
        while (true) {
            char chunk[4096];
            ssize_t n = read(c, chunk, sizeof chunk);
            if (n <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(n));
            while (true) {
                if (inData) {
                    auto end = buffer.find("\r\n.\r\n");
                    if (end == std::string::npos) break;
                    // For "Hi\r\n.\r\n" end is 2: the mail keeps the first 4 characters, its last
                    // line break included, and 7 leave the buffer. What follows is read as
                    // commands again.
                    mail.data = buffer.substr(0, end + 2);
                    buffer.erase(0, end + 5);
                    inData = false;
                    {
                        // Queued before the 250 goes out, so a client that has its answer can rely
                        // on the mail being there for Next.
                        std::lock_guard<std::mutex> lock(_mutex);
                        _mails.push_back(mail);
                    }
                    _got.notify_all();
                    Say(c, "250 kept\r\n");
                    continue;
                }
                auto nl = buffer.find("\r\n");
                if (nl == std::string::npos) break;
                std::string line = buffer.substr(0, nl);
                buffer.erase(0, nl + 2);
                std::string verb = line.substr(0, 4);
                for (char& ch : verb) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                if (verb == "EHLO" || verb == "HELO") Say(c, "250 sink.test\r\n");
                else if (verb == "MAIL") {
                    mail = Mail{line.substr(line.find(':') + 1), "", ""};
                    Say(c, "250 ok\r\n");
                } else if (verb == "RCPT") {
                    mail.to = line.substr(line.find(':') + 1);
                    Say(c, "250 ok\r\n");
                } else if (verb == "DATA") {
                    inData = true;
                    Say(c, "354 go on\r\n");
                } else if (verb == "QUIT") {
                    Say(c, "221 bye\r\n");
                    return;
                } else Say(c, "250 ok\r\n");
            }
        }
    }

    int _listen = -1;
    int _port = -1;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _got;
    std::vector<Mail> _mails;
};

// A PostgreSQL cluster of the test's own on a private socket folder, so the test can stop it
// under a running server and start it again. Empty url() when the server programs are missing.
class OwnPostgres {
public:
    // Each early return leaves _url empty, and callers skip their test on that. The destructor
    // still removes a folder made before the failure.
    OwnPostgres() {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string bin;
        for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
            if (fs::exists(e.path() / "bin" / "initdb") && e.path().string() > bin) bin = e.path().string();
        if (bin.empty()) return;
        _bin = bin + "/bin/";
        _dir = FreshDir("own-pg");
        fs::permissions(_dir, fs::perms::all, ec);
        // PostgreSQL refuses to run as root; as root the cluster runs as "nobody".
        if (geteuid() == 0) {
            _run = "runuser -u nobody -- ";
            if (std::system(("chown nobody " + _dir.string()).c_str()) != 0) return;
        }
        if (Sh(_run + "mkdir -p " + _dir.string() + "/sock") != 0) return;
        if (Sh(_run + _bin + "initdb -D " + _dir.string() + "/data -A trust -U tolvaro -E UTF8 --no-sync >" +
               _dir.string() + "/initdb.log 2>&1") != 0)
            return;
        if (!Start()) return;
        _url = "postgresql:///postgres?host=" + _dir.string() + "/sock&port=5432&user=tolvaro";
    }
    ~OwnPostgres() {
        Stop();
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }
    const std::string& url() const { return _url; }
    bool Start() {
        // With listen_addresses empty there is no TCP port, only a socket file in the private
        // folder, so 5432 cannot clash with another cluster. -w returns once the server takes
        // connections.
        return Sh(_run + _bin + "pg_ctl -D " + _dir.string() + "/data -l " + _dir.string() + "/data/server.log -w -o \"-k " +
                  _dir.string() + "/sock -p 5432 -c listen_addresses=''\" start >/dev/null") == 0;
    }
    void Stop() {
        // Immediate mode cuts open connections without a clean shutdown; the next Start recovers
        // from the write-ahead log. -w waits for the server to be down.
        if (!_dir.empty()) Sh(_run + _bin + "pg_ctl -D " + _dir.string() + "/data -m immediate -w stop >/dev/null 2>&1");
    }

private:
    // Run from / because the user the cluster runs as may have no right to enter the test's
    // working folder.
    static int Sh(const std::string& command) { return std::system(("cd / && " + command).c_str()); }
    std::string _bin, _run, _url;
    std::filesystem::path _dir;
};

struct Page {
    // Stays 0 when no HTTP reply came.
    int status = 0;
    std::string body, type;
};

inline Page GetPage(httplib::Client& c, const std::string& path) {
    auto r = c.Get(path.c_str());
    if (!r) return {};
    return Page{r->status, r->body, r->get_header_value("Content-Type")};
}

inline Page PostForm(httplib::Client& c, const std::string& path, const std::string& form) {
    auto r = c.Post(path.c_str(), form, "application/x-www-form-urlencoded");
    if (!r) return {};
    return Page{r->status, r->body, r->get_header_value("Content-Type")};
}

}  // namespace servertest
