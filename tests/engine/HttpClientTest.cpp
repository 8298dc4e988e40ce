/*
 * Runs HttpClient against a real server on the loopback interface. The fixture starts the server
 * on its own thread for each test, requests return a Task that another thread completes, and the
 * test thread polls it with WaitFor before reading. Together the tests fix what counts as success,
 * which failures fault a task, and that neither a slow answer nor a running request holds up other
 * requests or the client's destructor. The time limits are chosen to tell one cause of an ending
 * from another, so they depend on each other.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Http.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {
// Waits on the test thread for a task that another thread completes.
template <class T>
bool WaitFor(const Task<T>& task, std::chrono::milliseconds limit = 10s) {
    // The steady clock is unaffected by changes to the system time. The limit turns a task that
    // never finishes into a failed check instead of a hung test run.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!task.IsDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    return task.IsDone();
}
}  // namespace

// A real server on the loopback interface. It sends no "date" header by itself, so the
// handlers set the ones the tests read.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        _server.Get("/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Sun, 11 Oct 2020 08:49:37 GMT");
            res.set_header("X-Twice", "first");
            res.set_header("X-Twice", "second");
            res.set_content("pong", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        _server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        _server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/date"); });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Takes about three seconds (300 waits of 10 ms) unless the fixture is shutting down.
            // The time limits in the tests below must stay under that figure.
            for (int i = 0; i < 300 && !_quit; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        // The system picks a free port, so parallel test runs do not collide.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        // listen_after_bind blocks until the server stops, so it needs its own thread.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits up to one second for the server to come up before a test sends anything.
        for (int i = 0; i < 200 && !_server.is_running(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(_server.is_running());
    }
    void TearDown() override {
        // Set before stopping, so that a /slow handler still in its loop returns soon and does not
        // delay the join.
        _quit = true;
        _server.stop();
        // TearDown runs even if SetUp gave up before starting the thread, so there may be nothing
        // to join. Destroying a thread that is still joinable would end the process.
        if (_thread.joinable()) _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    httplib::Server _server;
    std::thread _thread;
    // Atomic because the test thread writes it while server threads read it.
    std::atomic<bool> _quit{false};
    int _port = 0;
};

TEST_F(HttpClientTest, ReadsTheAnswerAndItsHeadersByAnyCase) {
    HttpClient client;
    auto task = client.Get(Url("/date"), 5.0);
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    const HttpResponse& r = task.Result();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "pong");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.statusLine.rfind("HTTP/1.1 200", 0), 0u) << r.statusLine;
    for (const char* name : {"date", "Date", "DATE"}) {
        ASSERT_TRUE(r.Header(name).has_value()) << name;
        EXPECT_EQ(*r.Header(name), "Sun, 11 Oct 2020 08:49:37 GMT");
    }
    EXPECT_EQ(DateTime::ParseHttpDate(*r.Header("date")), DateTime(2020, 10, 11, 8, 49, 37));
    EXPECT_FALSE(r.Header("X-Missing").has_value());
    // A header must match by its whole name, not by the start of it.
    EXPECT_FALSE(r.Header("dat").has_value());
}

TEST_F(HttpClientTest, ErrorStatusesFaultUnlessAskedFor) {
    HttpClient client;
    auto missing = client.Get(Url("/missing"), 5.0);
    auto broken = client.Get(Url("/broken"), 5.0);
    // The last field switches off faulting on error statuses, so the 404 arrives as an ordinary
    // answer with its body.
    auto kept = client.Get(HttpRequest{Url("/missing"), 5.0, false});
    ASSERT_TRUE(WaitFor(missing) && WaitFor(broken) && WaitFor(kept));
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_NE(missing.Error().find("404"), std::string::npos) << missing.Error();
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_NE(broken.Error().find("500"), std::string::npos) << broken.Error();
    ASSERT_TRUE(kept.IsCompletedSuccessfully());
    EXPECT_EQ(kept.Result().status, 404);
    EXPECT_EQ(kept.Result().body, "no such page");
}

TEST_F(HttpClientTest, FollowsRedirectsAndKeepsTheFinalHeaders) {
    HttpClient client;
    auto task = client.Get(Url("/moved"), 5.0);
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    EXPECT_EQ(task.Result().body, "pong");
    EXPECT_FALSE(task.Result().Header("Location").has_value());  // that belonged to the 302
    EXPECT_TRUE(task.Result().Header("date").has_value());
}

TEST_F(HttpClientTest, ASlowAnswerTimesOutWithoutHoldingOthersUp) {
    HttpClient client;
    auto start = std::chrono::steady_clock::now();
    auto slow = client.Get(Url("/slow"), 0.3);
    std::vector<Task<HttpResponse>> quick;
    // Sent while /slow is still waiting; if requests ran one after another, these would have to
    // wait behind it.
    for (int i = 0; i < 4; ++i) quick.push_back(client.Get(Url("/date"), 5.0));  // overlapping requests
    for (auto& q : quick) {
        ASSERT_TRUE(WaitFor(q));
        EXPECT_TRUE(q.IsCompletedSuccessfully()) << q.Error();
    }
    ASSERT_TRUE(WaitFor(slow));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(slow.IsFaulted());
    EXPECT_NE(slow.Error().find("timed out"), std::string::npos) << slow.Error();  // curl's own text
    // Below the three seconds /slow needs, so the task must have ended through its 0.3-second
    // limit and not through a late answer.
    EXPECT_LT(took, 2500ms);
}

TEST_F(HttpClientTest, ConnectionErrorsAndBadAddressesFault) {
    HttpClient client;
    // A port that was free a moment ago: nothing listens there.
    int freePort = 0;
    {
        // Binding with port 0 lets the system choose a port, getsockname tells which one, and
        // closing the socket frees it without ever listening.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        freePort = ntohs(addr.sin_port);
        ::close(fd);
    }
    auto start = std::chrono::steady_clock::now();
    auto refused = client.Get("http://127.0.0.1:" + std::to_string(freePort) + "/", 2.0);
    auto malformed = client.Get("not a url at all", 2.0);
    auto otherScheme = client.Get("file:///etc/passwd", 2.0);
    ASSERT_TRUE(WaitFor(refused) && WaitFor(malformed) && WaitFor(otherScheme));
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_FALSE(refused.Error().empty());
    // Less than the two-second limit of each request, so the refused connection must be reported
    // as such and not by running out of time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);  // offline fails fast
    EXPECT_TRUE(malformed.IsFaulted());
    EXPECT_TRUE(otherScheme.IsFaulted());
    // A faulted task still gives a response, an empty one, which also shows that no file content
    // came back.
    EXPECT_TRUE(otherScheme.Result().body.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsRunningRequests) {
    // Declared outside the block so that it outlives the client and can be read afterwards.
    Task<HttpResponse> pending;
    auto start = std::chrono::steady_clock::now();
    {
        HttpClient client;
        pending = client.Get(Url("/slow"), 30.0);
        // Gives the request time to get under way, so that the destructor meets one that is really
        // running.
        std::this_thread::sleep_for(100ms);
    }
    // Two seconds is under both the handler's three and the request's thirty, so the destructor
    // must cancel the request and not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Read without WaitFor: the task has to be finished by the time the destructor returns.
    EXPECT_TRUE(pending.IsFaulted());
}
