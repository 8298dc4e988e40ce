// How long a session lasts, on the real service and store with a clock the test moves: an
// e-mail account's session ends after a long idle time and each use refreshes it; a guest's
// never ends.
#include <gtest/gtest.h>

#include "server/CloudService.h"
#include "server/CloudStore.h"
#include "server/ServerProcess.h"

using namespace servertest;
using nlohmann::json;

namespace {

constexpr long long kDay = 86400;

struct Service {
    long long now = 1'800'000'000;
    std::filesystem::path dir = FreshDir("sessions");
    std::unique_ptr<cloudserver::CloudStore> store = cloudserver::OpenSqliteStore(dir.string());
    std::unique_ptr<cloudserver::CloudService> service;
    Service() {
        cloudserver::CloudService::UseCheapHashesForTests();
        cloudserver::ServiceLimits limits;
        limits.sessionIdleSeconds = 60 * kDay;
        limits.clock = [this] { return now; };
        service = std::make_unique<cloudserver::CloudService>(*store, limits);
    }
    ~Service() {
        service.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    cloudserver::Reply Post(const std::string& route, const json& body, const std::string& token = "") {
        return service->Handle("POST", route, token, body.dump(), "127.0.0.1");
    }
    int Me(const std::string& token) { return service->Handle("GET", "auth/me", token, "", "127.0.0.1").status; }
};

TEST(Sessions, AnEmailSessionEndsAfterALongIdleTimeAndUseRefreshesIt) {
    Service s;
    auto created = s.Post("auth/create", {{"email", "idle@example.org"}, {"password", "idle-password"}});
    ASSERT_EQ(created.status, 200);
    const std::string used = created.body["token"], idle = s.Post("auth/signin", {{"email", "idle@example.org"},
                                                                                  {"password", "idle-password"}}).body["token"];
    s.now += 59 * kDay;
    EXPECT_EQ(s.Me(used), 200);  // used on day 59: good until day 119
    s.now += 2 * kDay;           // day 61
    EXPECT_EQ(s.Me(idle), 401) << "unused for 61 days";
    EXPECT_EQ(s.Me(used), 200);
    s.now += 59 * kDay;  // day 120: 59 days after its last use
    EXPECT_EQ(s.Me(used), 200);
    s.now += 61 * kDay;
    EXPECT_EQ(s.Me(used), 401);
    // Ended for good: an earlier clock does not bring it back.
    s.now -= 61 * kDay;
    EXPECT_EQ(s.Me(used), 401);
    EXPECT_EQ(s.Me(idle), 401);
}

TEST(Sessions, AGuestSessionNeverEnds) {
    Service s;
    auto guest = s.Post("auth/anonymous", json::object());
    ASSERT_EQ(guest.status, 200);
    s.now += 3650 * kDay;
    EXPECT_EQ(s.Me(guest.body["token"]), 200);
    // Once the guest links an address its session is an e-mail account's, and may end.
    ASSERT_EQ(s.Post("auth/link", {{"email", "linked@example.org"}, {"password", "linked-pass"}}, guest.body["token"]).status,
              200);
    s.now += 61 * kDay;
    EXPECT_EQ(s.Me(guest.body["token"]), 401);
}

}  // namespace
