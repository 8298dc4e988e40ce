// The cloud server under a crowd, each figure printed beside its floor from the same run:
//  - save: 200 players each saving the game's three records in turn (PlayerData, Schedule,
//    PromotionData; one value changed per save) over a kept-alive connection each, as the
//    game's client sends them (a plain socket client, so the players cost the machine little),
//    per-PUT rate and p50/p99; beside it a bare
//    program doing the same durable writes (one transaction per record) straight to SQLite
//    (WAL, the server's sync setting) on the same disk, or to PostgreSQL as plain transactions;
//  - idle: a new client's ping (connect, ask, answer) while 1,000 kept-alive connections sit
//    idle and 64 connections trickle their headers, beside the same ping on a quiet server.
//   bench_cloud_crowd [seconds per phase, default 8] [sqlite | postgres: that store only]
//   (BENCH_THREADS=N: the server's request workers, default 64)
#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "../tests/server/ServerProcess.h"

using namespace servertest;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

constexpr int kClients = 200;

// Counts and latencies of one client, or of the whole crowd once Crowd has merged them. The ms
// samples are in milliseconds and in no useful order until Pct sorts them.
struct Figures {
    long done = 0, failed = 0;
    double seconds = 0;
    std::vector<double> ms;
    double Rate() const { return seconds > 0 ? done / seconds : 0; }
    // Sorts the samples in place, which is why it isn't const, and picks one by rank without
    // interpolating. No samples give 0.
    double Pct(double p) {
        if (ms.empty()) return 0;
        std::sort(ms.begin(), ms.end());
        // With 200 samples, 0.5 picks index 100 and 0.99 picks index 198. A p of 1.0 would give
        // 200, one past the end, so the clamp brings it to 199, the largest sample.
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * ms.size()))];
    }
};

// The three records of a career some months in: many small values in nested objects, as the
// save service writes them (the server keeps one row per value).
std::string PlayerRecord(int client, long n) {
    // Money carries n, so each save of a client differs from the one before it.
    json r = {{"playerName", "Player " + std::to_string(client)}, {"money", n}, {"level", 12}, {"wrestlingStyle", 2}};
    for (int i = 0; i < 60; ++i)
        r["wardrobe"]["item" + std::to_string(i)] = {{"name", "Kit piece " + std::to_string(i)}, {"owned", true}, {"worn", i % 7 == 0}};
    for (int i = 0; i < 40; ++i)
        r["feuds"]["feud" + std::to_string(i)] = {{"rival", "Rival " + std::to_string(i)}, {"heat", i * 3}, {"weeks", i % 9}};
    for (int i = 0; i < 30; ++i)
        r["leaderboardInfo"][std::to_string(i)] = {{"strCompetitionName", "2026-" + std::to_string(i)}, {"fScore", 120.5 + i}, {"nRanking", i + 4}};
    for (const char* s : {"strength", "technical", "speed", "charisma"}) r["stats"][s] = {{"value", 40}, {"xp", 1200}};
    return r.dump();
}
std::string ScheduleRecord(long n) {
    // The week wraps from 51 to 0, so two saves in a row still differ.
    json r = {{"week", n % 52}};
    for (int d = 0; d < 60; ++d)
        r["days"][std::to_string(d)] = {{"promotion", "Promotion " + std::to_string(d % 6)}, {"show", d % 3}, {"booked", d % 2 == 0}};
    return r.dump();
}
std::string PromotionRecord(long n) {
    json r = {{"version", 3}, {"seen", n % 5}};
    for (int p = 0; p < 6; ++p) {
        // A reference into r: filling promo, and then its roster, changes the record itself. The
        // assignment comes first because it replaces the whole object and would wipe a roster
        // added earlier.
        auto& promo = r["promotions"]["Promotion" + std::to_string(p)];
        promo = {{"happiness", 50 + p}, {"titleShots", p}, {"contractWeeks", 20}, {"position", p % 5}};
        for (int w = 0; w < 20; ++w) promo["roster"][std::to_string(w)] = {{"name", "Worker " + std::to_string(w)}, {"pop", 30 + w}};
    }
    return r.dump();
}

// Lifts the soft limit on open files to the hard one. The idle phase alone keeps more than 1,000
// sockets open, which a common soft limit of 1,024 would barely hold. Processes started afterwards
// inherit the raised limit.
void RaiseDescriptors() {
    rlimit l{};
    getrlimit(RLIMIT_NOFILE, &l);
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_NOFILE, &l);
}

// Runs body(client, n) from kClients threads for the given time; body answers whether it worked.
Figures Crowd(double seconds, const std::function<bool(int, long, std::vector<double>&)>& body) {
    // One slot per thread: each thread writes to per[c] alone, so the counts and samples need no
    // lock. They are read only after the joins.
    std::vector<Figures> per(kClients);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            // The flag is looked at between rounds, so a round that has begun is always finished
            // and counted.
            for (long n = 0; !stop; ++n) {
                // A round is three PUTs, so success adds 3. A failed round adds a single failure
                // and nothing to done, while samples it pushed before failing stay in ms.
                if (body(c, n, per[c].ms)) per[c].done += 3;
                else ++per[c].failed;
            }
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    Figures all;
    // Taken after the joins rather than from the requested time, because the last rounds run past
    // the stop and their saves are in the count.
    all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& p : per) {
        all.done += p.done;
        all.failed += p.failed;
        all.ms.insert(all.ms.end(), p.ms.begin(), p.ms.end());
    }
    return all;
}

// One player's kept-alive connection, speaking just enough HTTP/1.1 for a PUT and its answer:
// the players' side should cost the machine little, so the figure is the server's.
class KeptConnection {
public:
    // Nothing is opened here. The first Put connects, so its time includes the connect.
    explicit KeptConnection(int port) : _port(port) {}
    ~KeptConnection() { Close(); }
    // The answer's status, 0 when none came.
    int Put(const std::string& path, const std::string& token, const std::string& body) {
        // Sending the request twice is harmless, since a PUT of the same body leaves the same
        // record. A second failure, or a connect that fails, ends in 0.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (_fd < 0 && !Open()) return 0;
            std::string request = "PUT " + path + " HTTP/1.1\r\nHost: cloud\r\nAuthorization: Bearer " + token +
                                  "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\n\r\n";
            request += body;
            if (SendAll(request))
                if (int status = ReadAnswer()) return status;
            Close();  // closed by the server while idle: once more on a new connection
        }
        return 0;
    }

private:
    bool Open() {
        _fd = ConnectLoopback(_port);
        return _fd >= 0;
    }
    void Close() {
        if (_fd >= 0) close(_fd);
        _fd = -1;
        // Bytes left from a broken answer would otherwise be taken for the start of the next
        // connection's first answer.
        _buffer.clear();
    }
    bool SendAll(const std::string& text) {
        // The kernel may take only part of a large record at a time, so this goes on from where
        // the last send stopped.
        for (std::size_t sent = 0; sent < text.size();) {
            // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise
            // SIGPIPE and end the whole benchmark.
            ssize_t n = send(_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Appends whatever has arrived, up to 16 KB, and blocks when there is nothing. False means the
    // peer closed or the read failed.
    bool Fill() {
        char chunk[16384];
        ssize_t n = recv(_fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        _buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    // Reads one answer off the stream: headers up to the blank line, then as many body bytes as
    // Content-Length names. Returns the status, or 0 if the connection ends first.
    int ReadAnswer() {
        std::size_t end;
        while ((end = _buffer.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return 0;
        // The status follows "HTTP/1.1 ", which is nine characters long, so "HTTP/1.1 200 OK" is
        // parsed from the 2.
        const int status = _buffer.size() > 12 ? std::atoi(_buffer.c_str() + 9) : 0;
        std::size_t length = 0;
        // Both spellings are 16 characters long, hence the offset below. A match past the end of
        // the headers belongs to the body and is ignored.
        for (const char* name : {"Content-Length: ", "content-length: "})
            if (auto at = _buffer.find(name); at != std::string::npos && at < end) length = std::strtoul(_buffer.c_str() + at + 16, nullptr, 10);
        // The 4 is the blank line's own bytes: with end at 80 and a length of 11, the answer is
        // complete at 95 bytes.
        while (_buffer.size() < end + 4 + length)
            if (!Fill()) return 0;
        // The body must be consumed even though nobody reads it, or the next answer on this
        // connection would start in the middle of it.
        _buffer.erase(0, end + 4 + length);
        return status;
    }

    int _port, _fd = -1;
    std::string _buffer;
};

double Since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

Figures ServerSave(const std::string& kind, double seconds) {
    // Each player signs up under its own forwarded address (the harness's server trusts loopback).
    const char* threads = std::getenv("BENCH_THREADS");
    Server server(kind, false, threads ? std::atoi(threads) : 64, {"--per-address", "5000"});
    // A server that did not start gives empty Figures, which Save prints as zeros.
    if (!server.ok()) return {};
    // Sized up front so that player c and connection c belong to the same thread. A sign-up that
    // fails leaves its slot empty instead of shifting the others.
    std::vector<Player> players(kClients);
    {
        auto setup = server.Client();
        for (int c = 0; c < kClients; ++c) {
            // Each player signs up from its own address, as installs do.
            auto r = setup->Post("/v1/auth/anonymous", httplib::Headers{{"X-Forwarded-For", "10.9." + std::to_string(c / 250) + "." + std::to_string(c % 250 + 1)}},
                                 "{}", "application/json");
            if (!r || r->status != 200) continue;
            auto j = json::parse(r->body);
            players[c] = Player{j["user"]["uid"], j["token"]};
        }
    }
    std::vector<std::unique_ptr<KeptConnection>> clients;
    // Held by pointer because the destructor closes the socket: a copied connection would close
    // the same descriptor twice.
    for (int c = 0; c < kClients; ++c) clients.push_back(std::make_unique<KeptConnection>(server.port()));
    return Crowd(seconds, [&](int c, long n, std::vector<double>& ms) {
        const Player& p = players[c];
        const std::string base = "/v1/data/Users/" + p.uid + "/";
        // Built before the clock starts, so making the JSON is not in the latencies. It does take
        // time from the rate, but both floors build the same records in the same place.
        const std::string bodies[] = {PlayerRecord(c, n), ScheduleRecord(n), PromotionRecord(n)};
        const char* names[] = {"PlayerData", "Schedule", "PromotionData"};
        for (int i = 0; i < 3; ++i) {
            auto t0 = Clock::now();
            const int status = clients[c]->Put(base + names[i], p.token, bodies[i]);
            if (status != 200) {
                // One counter shared by all threads and kept between calls, so at most five
                // refusals are printed in the whole run.
                static std::atomic<int> shown{0};
                if (shown++ < 5) std::fprintf(stderr, "a refused save: %d\n", status);
                return false;
            }
            ms.push_back(Since(t0));
        }
        return true;
    });
}

// The same crowd and records as ServerSave, written straight to a new database file with one
// connection per thread. The file's folder is removed only after every connection is closed.
Figures SqliteFloor(double seconds) {
    auto dir = FreshDir("floor");
    const std::string file = (dir / "floor.db").string();
    sqlite3* setup = nullptr;
    sqlite3_open(file.c_str(), &setup);
    // WAL mode is stored in the database file, so setting it once here holds for the connections
    // opened below.
    sqlite3_exec(setup, "PRAGMA journal_mode=WAL; CREATE TABLE nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL);", nullptr,
                 nullptr, nullptr);
    std::vector<sqlite3*> dbs(kClients);
    for (auto& db : dbs) {
        // NOMUTEX leaves out SQLite's own locking of the connection, which is allowed because
        // thread c alone uses dbs[c].
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Unlike the journal mode, this setting belongs to a connection, so each one has to set
        // it.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        // SQLite lets one writer in at a time. With 200 of them, a writer waits up to 30 seconds
        // for its turn instead of failing at once.
        sqlite3_busy_timeout(db, 30000);
    }
    auto put = [](sqlite3* db, const std::string& path, const std::string& value) {
        // IMMEDIATE takes the write lock at the start, so waiting for it happens here, under the
        // busy timeout, and not in the middle of the transaction.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO nodes (path, value) VALUES (?1, ?2);", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(s) == SQLITE_DONE;
        // The statement has to be finished before the transaction is closed, and on failure as
        // well, or the connection could not be closed later.
        sqlite3_finalize(s);
        // A rollback that works is still a failed save, so the insert's own result is part of the
        // answer.
        return sqlite3_exec(db, ok ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    };
    Figures f = Crowd(seconds, [&](int c, long n, std::vector<double>& ms) {
        const std::string base = "Users/floor" + std::to_string(c) + "/";
        const std::string bodies[] = {PlayerRecord(c, n), ScheduleRecord(n), PromotionRecord(n)};
        const char* names[] = {"PlayerData", "Schedule", "PromotionData"};
        for (int i = 0; i < 3; ++i) {
            auto t0 = Clock::now();
            if (!put(dbs[c], base + names[i], bodies[i])) return false;
            ms.push_back(Since(t0));
        }
        return true;
    });
    for (auto* db : dbs) sqlite3_close(db);
    sqlite3_close(setup);
    std::filesystem::remove_all(dir);
    return f;
}

// The PostgreSQL counterpart of SqliteFloor: BEGIN, one upsert and COMMIT per record, each a round
// trip to the database. The scratch table is dropped once the crowd's connections are closed.
Figures PostgresFloor(double seconds) {
    const std::string url = PostgresUrl();
    PGconn* setup = PQconnectdb(url.c_str());
    // IF NOT EXISTS lets the run go on with a table that an interrupted run left behind.
    PQclear(PQexec(setup, "CREATE TABLE IF NOT EXISTS bench_floor (path TEXT PRIMARY KEY, value TEXT NOT NULL)"));
    std::vector<PGconn*> conns(kClients);
    // A libpq connection must not be used by two threads at once, so each client gets its own.
    for (auto& c : conns) c = PQconnectdb(url.c_str());
    // Reads the status and then frees the result, so a result passed here must not be used again.
    auto ok = [](PGresult* r) {
        const bool good = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return good;
    };
    Figures f = Crowd(seconds, [&](int c, long n, std::vector<double>& ms) {
        PGconn* pg = conns[c];
        const std::string base = "Users/floor" + std::to_string(c) + "/";
        const std::string bodies[] = {PlayerRecord(c, n), ScheduleRecord(n), PromotionRecord(n)};
        const char* names[] = {"PlayerData", "Schedule", "PromotionData"};
        for (int i = 0; i < 3; ++i) {
            auto t0 = Clock::now();
            const std::string path = base + names[i];
            // Plain pointers into path and bodies, which both outlive the call. With no lengths or
            // formats given, libpq reads them as null-terminated text.
            const char* values[] = {path.c_str(), bodies[i].c_str()};
            if (!ok(PQexec(pg, "BEGIN"))) return false;
            const bool w = ok(PQexecParams(pg,
                                           "INSERT INTO bench_floor (path, value) VALUES ($1, $2) ON CONFLICT (path) DO UPDATE"
                                           " SET value = EXCLUDED.value",
                                           2, nullptr, values, nullptr, nullptr, 0));
            // After a failed insert PostgreSQL refuses further work in that transaction, so the
            // rollback is what makes the connection usable for the next round.
            if (!ok(PQexec(pg, w ? "COMMIT" : "ROLLBACK")) || !w) return false;
            ms.push_back(Since(t0));
        }
        return true;
    });
    for (auto* c : conns) PQfinish(c);
    PQclear(PQexec(setup, "DROP TABLE bench_floor"));
    PQfinish(setup);
    return f;
}

// Sends one ping and waits for its body, leaving the socket open so that the caller can keep or
// close it.
bool PingOn(int fd) {
    static const std::string ping = "GET /v1/ping HTTP/1.1\r\nHost: cloud\r\n\r\n";
    if (send(fd, ping.data(), ping.size(), MSG_NOSIGNAL) != ssize_t(ping.size())) return false;
    std::string got;
    char buf[1024];
    // Searches everything received so far, so a body split over two reads is still found.
    while (got.find("{\"ok\":true}") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        // The 15 seconds limit each wait for more bytes, not the whole ping. Running out counts as
        // a failure.
        if (poll(&p, 1, 15000) <= 0) return false;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// A new client's connect-and-ping, many times over.
Figures NewClientPings(int port, int count) {
    Figures f;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        // The clock covers the connect, the ping and the close. Pings run one after another, so
        // they never compete with each other.
        auto t0 = Clock::now();
        int fd = ConnectLoopback(port);
        const bool ok = fd >= 0 && PingOn(fd);
        if (fd >= 0) close(fd);
        if (ok) {
            ++f.done;
            f.ms.push_back(Since(t0));
        } else {
            ++f.failed;
        }
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return f;
}

// Measures the same ping twice on one server, first with nobody else connected and then among the
// idle and slow connections, so the crowd is what differs between the two printed lines.
void Idle(const std::string& kind) {
    Server server(kind, false, 64, {"--per-address", "5000"});
    if (!server.ok()) return;
    Figures quiet = NewClientPings(server.port(), 300);
    std::vector<int> held;
    for (int i = 0; i < 1000; ++i) {
        int fd = ConnectLoopback(server.port());
        // The ping proves that the server has accepted and answered this connection before it
        // counts as idle.
        if (fd >= 0 && PingOn(fd)) held.push_back(fd);
    }
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        int fd = ConnectLoopback(server.port());
        if (fd < 0) continue;
        // The 25 is the length of the request line with its line end. No blank line follows, here
        // or from the trickle, so the headers stay unfinished.
        send(fd, "PUT /v1/data/x HTTP/1.1\r\n", 25, MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (int n = 0; !stop; ++n) {
            for (int fd : slow) {
                const std::string line = "X-Slow-" + std::to_string(n) + ": 1\r\n";
                send(fd, line.data(), line.size(), MSG_NOSIGNAL);
            }
            // About two seconds between header lines, slept in tenths so that the thread notices
            // stop quickly.
            for (int i = 0; i < 20 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    Figures crowded = NewClientPings(server.port(), 300);
    stop = true;
    // Joined before the sockets are closed: the thread would otherwise write to closed
    // descriptors, or to new ones that had been given the same numbers.
    trickle.join();
    for (int fd : held) close(fd);
    for (int fd : slow) close(fd);
    std::printf("%-10s  new client's ping, quiet:   p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms  (%ld failed)\n", kind.c_str(),
                quiet.Pct(0.5), quiet.Pct(0.99), quiet.Pct(1.0), quiet.failed);
    std::printf("%-10s  with %zu idle + %zu slow:  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms  (%ld failed)\n", kind.c_str(),
                held.size(), slow.size(), crowded.Pct(0.5), crowded.Pct(0.99), crowded.Pct(1.0), crowded.failed);
    std::fflush(stdout);
}

void Save(const std::string& kind, double seconds) {
    // The floor runs to its end before the server starts, so the two do not compete for the disk
    // or the processor.
    Figures floor = kind == "sqlite" ? SqliteFloor(seconds) : PostgresFloor(seconds);
    Figures server = ServerSave(kind, seconds);
    std::printf("%-10s  floor   %8.0f PUT/s  p50 %7.2f ms  p99 %7.2f ms  (%ld failed)\n", kind.c_str(), floor.Rate(),
                floor.Pct(0.5), floor.Pct(0.99), floor.failed);
    std::printf("%-10s  server  %8.0f PUT/s  p50 %7.2f ms  p99 %7.2f ms  (%ld failed)\n", kind.c_str(), server.Rate(),
                server.Pct(0.5), server.Pct(0.99), server.failed);
    // A rate of 0.50x means the server saved half as many records per second as the floor, and a
    // p99 of 2.00x means its slow saves took twice as long. A floor without results prints 0
    // instead of dividing by zero.
    std::printf("%-10s  server/floor: rate %.2fx  p99 %.2fx\n", kind.c_str(), floor.Rate() > 0 ? server.Rate() / floor.Rate() : 0,
                floor.Pct(0.99) > 0 ? server.Pct(0.99) / floor.Pct(0.99) : 0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before any phase opens its connections.
    RaiseDescriptors();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 8.0;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("%d players saving three records in turn, %.0f s a phase; records of %zu, %zu and %zu bytes\n", kClients,
                seconds, PlayerRecord(0, 0).size(), ScheduleRecord(0).size(), PromotionRecord(0).size());
    std::vector<std::string> kinds;
    // Each test excludes only the other store's name, so no argument, or an unknown word, runs
    // both.
    if (only != "postgres") kinds.push_back("sqlite");
    if (only != "sqlite") {
        if (PostgresUrl().empty()) std::printf("postgres    skipped: TOLVARO_TEST_POSTGRES_URL is not set\n");
        else kinds.push_back("postgres");
    }
    for (const auto& kind : kinds) {
        Save(kind, seconds);
        Idle(kind);
    }
    return 0;
}
