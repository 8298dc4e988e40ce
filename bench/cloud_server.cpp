// The cloud server under 50 players at once on loopback: acknowledged player-record saves per
// second and their p99, then weekly board reads, on SQLite and (when a cluster is named by
// TOLVARO_TEST_POSTGRES_URL) PostgreSQL.
//   bench_cloud_server [seconds per phase, default 5] [sqlite | postgres: that store only]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "../tests/server/ServerProcess.h"

using namespace servertest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kClients = 50;

// Done and latencies grow together, one sample per answered call, so percentiles describe
// successful calls alone.
struct Phase {
    long done = 0;
    long failed = 0;
    double seconds = 0;
    std::vector<double> latencies;  // milliseconds
    // Sorts in place and picks by rank: with 150 samples, 0.99 gives index 148. The clamp keeps a
    // p of 1.0 on the last sample.
    double Percentile(double p) {
        if (latencies.empty()) return 0;
        std::sort(latencies.begin(), latencies.end());
        return latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(p * latencies.size()))];
    }
};

std::string Record(int client, long n) {
    // Money is the value that changes from one save to the next.
    nlohmann::json r = {{"playerName", "Bench " + std::to_string(client)}, {"money", n}, {"level", 7},
                        {"wardrobe", nlohmann::json::array()}, {"promotions", nlohmann::json::object()}};
    for (int i = 0; i < 30; ++i) r["wardrobe"].push_back({{"item", "Boots " + std::to_string(i)}, {"worn", i % 2 == 0}});
    for (int i = 0; i < 12; ++i)
        r["promotions"]["Promotion" + std::to_string(i)] = {{"happiness", 50 + i}, {"titleShots", i}, {"notes", "......"}};
    return r.dump();
}

Phase Run(const Server& server, const std::vector<Player>& players, double seconds,
          const std::function<Answer(httplib::Client&, int, long)>& call) {
    // Each thread fills its own slot, so no lock is needed; the slots are merged after the joins.
    std::vector<Phase> per(kClients);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            // Each thread has its own kept-alive client, so connecting is not a part of every
            // call.
            auto client = server.Client();
            client->set_keep_alive(true);
            for (long n = 0; !stop; ++n) {
                // Times everything the callback does, which for saves includes building the JSON
                // record.
                auto t0 = Clock::now();
                Answer a = call(*client, c, n);
                auto ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                // A refusal leaves no latency sample, so quick refusals cannot make the
                // percentiles look better.
                if (a.status == 200) {
                    ++per[c].done;
                    per[c].latencies.push_back(ms);
                } else {
                    // The first failure of each client, with why no answer came when none did.
                    if (per[c].failed++ == 0)
                        std::fprintf(stderr, "a refused call: client %d call %ld after %.1f ms: %d %s %s\n", c, n, ms,
                                     a.status, a.status ? "" : httplib::to_string(a.error).c_str(), a.body.dump().c_str());
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    Phase all;
    // Measured after the joins, because calls under way at the stop still finish and are counted.
    all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& p : per) {
        all.done += p.done;
        all.failed += p.failed;
        all.latencies.insert(all.latencies.end(), p.latencies.begin(), p.latencies.end());
    }
    (void)players;
    return all;
}

void Bench(const std::string& kind, double seconds) {
    Server server(kind, false, 96);
    if (!server.ok()) {
        std::printf("%-10s  the server did not start\n", kind.c_str());
        return;
    }
    std::vector<Player> players;
    auto setup = server.Client();
    // A random name gives this run a board of its own, so rows that another run stored under its
    // name are not read here.
    const std::string week = "bench-" + RandomHex(6);
    // Signs in every player and stores one board row for each, before any timing starts. Both
    // phases find their player by client number, so the order of this list matters.
    for (int c = 0; c < kClients; ++c) {
        players.push_back(SignInGuest(*setup));
        Call(*setup, "PUT", "data/Leaderboard/" + week + "/" + players.back().uid, players.back().token,
             R"({"strUserName":"Bench","nStyle":1,"fScore":)" + std::to_string(c) + "}");
    }
    Phase save = Run(server, players, seconds, [&](httplib::Client& client, int c, long n) {
        return Call(client, "PUT", "data/Users/" + players[c].uid + "/PlayerData", players[c].token, Record(c, n));
    });
    // Runs after the saves, which touch only the players' own records, so every read fetches the
    // rows stored during set-up.
    Phase board = Run(server, players, seconds, [&](httplib::Client& client, int c, long) {
        return Call(client, "GET", "data/Leaderboard/" + week, players[c].token);
    });
    std::printf("%-10s  record saves %8.0f /s  p50 %6.2f ms  p99 %6.2f ms  (%ld failed)\n", kind.c_str(),
                save.done / save.seconds, save.Percentile(0.50), save.Percentile(0.99), save.failed);
    std::printf("%-10s  board reads  %8.0f /s  p50 %6.2f ms  p99 %6.2f ms  (%ld failed, %d rows)\n", kind.c_str(),
                board.done / board.seconds, board.Percentile(0.50), board.Percentile(0.99), board.failed, kClients);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("%d concurrent clients on loopback, %.0f s per phase\n", kClients, seconds);
    if (only != "postgres") Bench("sqlite", seconds);
    // Leaves before the PostgreSQL check, so asking for SQLite alone prints no message about a
    // skipped store.
    if (only == "sqlite") return 0;
    if (PostgresUrl().empty()) std::printf("postgres    skipped: TOLVARO_TEST_POSTGRES_URL is not set\n");
    else Bench("postgres", seconds);
    return 0;
}
