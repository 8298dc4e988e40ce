// Many players connecting at the same moment (a burst after the server restarts, an evening's
// saves arriving together) while the server is still busy: the system must hold every one of
// their connections until the server takes it, never drop or reset one under its request.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

#include "server/ServerProcess.h"

using namespace servertest;

namespace {

// A connection of its own, closed on scope exit.
struct Socket {
    int fd = -1;
    Socket() = default;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& o) noexcept : fd(o.fd) { o.fd = -1; }
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

TEST(ServerConnections, EveryConnectionOfABurstIsHeldUntilTheServerAnswersIt) {
    Server server("sqlite");
    ASSERT_TRUE(server.ok()) << "the server did not start";
    // Frozen, the server accepts nothing: each connection of the burst waits in the system's
    // queue for the server's port, as it does when the accept loop is behind.
    server.Freeze();
    constexpr int kBurst = 64;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(server.port()));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<Socket> burst(kBurst);
    for (auto& s : burst) {
        s.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(s.fd, 0);
        const int rc = connect(s.fd, reinterpret_cast<const sockaddr*>(&at), sizeof at);
        ASSERT_TRUE(rc == 0 || errno == EINPROGRESS) << std::strerror(errno);
    }
    // A connection the queue has room for is made at once on loopback; one it has no room for
    // is dropped and would only try again a second later, so the wait is a bound on failure,
    // never a measure of speed.
    int made = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<bool> done(kBurst, false);
    while (made < kBurst && std::chrono::steady_clock::now() < until) {
        std::vector<pollfd> waiting;
        std::vector<int> which;
        for (int i = 0; i < kBurst; ++i)
            if (!done[i]) {
                waiting.push_back(pollfd{burst[i].fd, POLLOUT, 0});
                which.push_back(i);
            }
        if (poll(waiting.data(), waiting.size(), 100) < 0) break;
        for (std::size_t k = 0; k < waiting.size(); ++k) {
            if (!(waiting[k].revents & (POLLOUT | POLLERR | POLLHUP))) continue;
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(waiting[k].fd, SOL_SOCKET, SO_ERROR, &error, &size);
            ASSERT_EQ(error, 0) << "connection " << which[k] << " was refused: " << std::strerror(error);
            done[which[k]] = true;
            ++made;
        }
    }
    EXPECT_EQ(made, kBurst) << "the system held only " << made << " of " << kBurst
                            << " connections while the server was busy";
    const std::string ping = "GET /v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    for (int i = 0; i < kBurst; ++i)
        if (done[i]) EXPECT_EQ(send(burst[i].fd, ping.data(), ping.size(), MSG_NOSIGNAL), ssize_t(ping.size()));
    server.Thaw();
    // Every connection of the burst is answered, none reset.
    int answered = 0;
    for (int i = 0; i < kBurst; ++i) {
        if (!done[i]) continue;
        const int fd = burst[i].fd;
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        timeval wait{30, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::string reply;
        char chunk[4096];
        ssize_t n;
        while ((n = recv(fd, chunk, sizeof chunk, 0)) > 0) reply.append(chunk, static_cast<std::size_t>(n));
        EXPECT_EQ(n, 0) << "connection " << i << " ended with " << std::strerror(errno);
        if (reply.rfind("HTTP/1.1 200", 0) == 0) ++answered;
        else ADD_FAILURE() << "connection " << i << " answered \"" << reply.substr(0, 40) << "\"";
    }
    EXPECT_EQ(answered, kBurst);
}

}  // namespace
