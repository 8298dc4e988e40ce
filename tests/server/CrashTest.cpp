// A server killed outright in the middle of a burst of writes keeps every write it answered.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/ServerProcess.h"

using namespace servertest;

namespace {

class ServerCrash : public ::testing::TestWithParam<std::string> {};

TEST_P(ServerCrash, NoAcknowledgedWriteIsLostWhenTheServerIsKilled) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam());
    ASSERT_TRUE(server.ok());
    constexpr int kWriters = 8;
    std::vector<Player> players;
    {
        auto c = server.Client();
        for (int i = 0; i < kWriters; ++i) players.push_back(SignInGuest(*c));
    }
    // Sized before the threads start and never resized, so each writer can append to its own list
    // without a lock. The lists are read only after the join.
    std::vector<std::vector<int>> acked(kWriters);
    std::atomic<bool> stop{false};
    std::atomic<int> total{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            auto c = server.Client();
            c->set_read_timeout(5, 0);
            for (int i = 0; !stop; ++i) {
                Answer a = Call(*c, "PUT", "data/Users/" + players[w].uid + "/Burst/k" + std::to_string(i),
                                players[w].token, R"({"n":)" + std::to_string(i) + R"(,"pad":"........"})");
                // A write without a 200 may or may not have reached the store, so it is left out
                // of acked and the check makes no claim about it.
                if (a.status != 200) break;
                acked[w].push_back(i);
                ++total;
            }
        });
    // Kill it while the writes are in full flow.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The deadline keeps a slow or failing server from hanging the test; the count at the end then
    // reports too few writes.
    while (total < 400 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The kill comes before stop is set, so writers are still sending when the server dies. Their
    // next call fails and ends their loop.
    server.Kill();
    stop = true;
    for (auto& t : writers) t.join();

    server.Start();
    ASSERT_TRUE(server.ok()) << "the server did not come back on its store";
    auto c = server.Client();
    int checked = 0;
    for (int w = 0; w < kWriters; ++w) {
        // Reads with the token issued before the kill, so the session has to survive as well as
        // the data.
        Answer a = Call(*c, "GET", "data/Users/" + players[w].uid + "/Burst", players[w].token);
        ASSERT_EQ(a.status, 200) << "the session did not survive the crash";
        for (int i : acked[w]) {
            const auto& node = a.body["value"]["k" + std::to_string(i)];
            ASSERT_TRUE(node.is_object()) << "writer " << w << " lost acknowledged write " << i;
            EXPECT_EQ(node["n"], i);
            ++checked;
        }
    }
    // Guards against an empty pass: with few or no acknowledged writes, the loops above would find
    // nothing missing.
    EXPECT_GE(checked, 400);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerCrash, ::testing::ValuesIn(Stores()),
                         [](const auto& info) { return info.param; });

}  // namespace
