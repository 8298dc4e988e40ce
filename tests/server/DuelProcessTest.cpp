// Two installs of the game meeting in a one-on-one on one server on loopback.
#include <gtest/gtest.h>

#include <sstream>

#include "server/ServerProcess.h"

using namespace servertest;

namespace {

class DuelProcesses : public ::testing::TestWithParam<std::string> {};

struct Report {
    std::string user, duel, side, opponent;
    int result = -9, mine = -1, theirs = -1, points = -1;
};

Report Parse(const std::string& out) {
    Report r;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "USER") words >> r.user;
        if (tag == "FOUND") {
            words >> r.duel >> r.side;
            std::getline(words >> std::ws, r.opponent);
        }
        if (tag == "RESULT") words >> r.result >> r.mine >> r.theirs >> r.points;
    }
    return r;
}

// The second starts its search once the first waits on an entry of its own (two searches that
// both find the queue empty both open one and wait on it), they find each other, play their move
// games and agree on the score and the winner. Each waits in frames of play, so the bounds here
// are only for a process that hangs.
TEST_P(DuelProcesses, TwoPlayersFindEachOtherAndAgreeOnTheResult) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam());
    ASSERT_TRUE(server.ok());
    // no simulated opponent within the search
    Child first({TOLVARO_DUEL_DRIVER, server.url(), "Mara", "1000"});
    std::string a;
    for (std::string line = "-"; !line.empty() && a.find("OPEN ") == std::string::npos;) {
        line = first.ReadLine(240);
        a += line + "\n";
    }
    ASSERT_NE(a.find("OPEN "), std::string::npos) << a;
    Child second({TOLVARO_DUEL_DRIVER, server.url(), "Tovi", "1000"});
    a += first.ReadAll(240);
    const std::string b = second.ReadAll(240);
    EXPECT_EQ(first.Wait(), 0) << a;
    EXPECT_EQ(second.Wait(), 0) << b;
    const Report ra = Parse(a), rb = Parse(b);
    ASSERT_FALSE(ra.duel.empty()) << a;
    EXPECT_EQ(ra.duel, rb.duel) << a << b;
    EXPECT_NE(ra.side, rb.side);
    EXPECT_EQ(ra.opponent, "Tovi");
    EXPECT_EQ(rb.opponent, "Mara");
    ASSERT_NE(ra.result, -9) << a;
    ASSERT_NE(rb.result, -9) << b;
    EXPECT_GT(ra.mine, 0);
    EXPECT_GT(rb.mine, 0);
    EXPECT_EQ(ra.mine, rb.theirs) << a << b;
    EXPECT_EQ(ra.theirs, rb.mine) << a << b;
    const int winA = ra.mine > ra.theirs ? 2 : ra.mine < ra.theirs ? 1 : 0;
    EXPECT_EQ(ra.result, winA);
    EXPECT_EQ(rb.result, winA == 2 ? 1 : winA == 1 ? 2 : 0);
    // the weekly board: both inside the period or both outside, each the points of its result
    auto points = [](int result) { return result == 2 ? 50 : result == 1 ? 10 : 25; };
    EXPECT_EQ(ra.points > 0, rb.points > 0) << a << b;
    if (ra.points > 0) EXPECT_EQ(ra.points, points(ra.result));
    if (rb.points > 0) EXPECT_EQ(rb.points, points(rb.result));
}

INSTANTIATE_TEST_SUITE_P(Stores, DuelProcesses, ::testing::ValuesIn(Stores()),
                         [](const auto& info) { return info.param; });

}  // namespace
