#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CloudStore.h"
#include "server/TreeRows.h"

namespace cloudserver {

struct ServiceLimits {
    TreeLimits tree;
    // A guest's quota: a guest costs nothing to make, so it keeps what one install's save needs
    // and no more; an account with an e-mail address gets tree.quotaBytes.
    long long guestQuotaBytes = 4ll * 1024 * 1024;
    // Wrong passwords for one account from one client address before that pair is locked out
    // for a while (doubling per further failure, up to maxLockSeconds).
    int accountFailures = 5;
    long long maxLockSeconds = 300;
    // Wrong passwords for one account from everywhere before each try is slowed down; that
    // slow-down never grows past maxAccountSlowSeconds, so the owner is never kept out for long.
    int accountWideFailures = 50;
    long long maxAccountSlowSeconds = 5;
    // Guest sign-ups per client address: a burst, then one more every guestRefillSeconds.
    int guestBurst = 60;
    long long guestRefillSeconds = 20;
    // An e-mail account's session ends after this long unused; a use refreshes it at most once
    // per refresh period (so reads stay reads). A guest's session never ends: it is the guest's
    // only way back to its account.
    long long sessionIdleSeconds = 60ll * 86400;
    long long sessionRefreshSeconds = 86400;
    // A reset link works once, within this time.
    long long resetLinkSeconds = 3600;
    // Seconds since 1970; tests move it.
    std::function<long long()> clock;
};

struct Reply {
    Reply() = default;
    Reply(int status, nlohmann::json body = nlohmann::json::object()) : status(status), body(std::move(body)) {}

    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    // A page rather than JSON: text goes out as it stands with this content type.
    std::string contentType;
    std::string text;
    std::vector<std::pair<std::string, std::string>> headers;
    // The store failed under this request (counted apart from the service's own refusals).
    bool storeFault = false;
};

class ResetMailer;

// The account and database calls, apart from HTTP. Routes (the part after "/v1/"):
//   POST auth/anonymous | auth/create | auth/signin | auth/link | auth/signout | auth/reset,
//   GET auth/me, GET data/<path>, PUT data/<path> (a JSON body), DELETE data/<path>,
//   GET reset/<token> (the page a reset e-mail links to) and POST reset/<token> (its form).
// The session is the bearer token (empty when none was sent). Faults answer {"error": text},
// the text a CloudError chain as the embedded store words it. Holds no state beyond the store,
// so any number of servers can share one store.
class CloudService {
public:
    CloudService(CloudStore& store, ServiceLimits limits = {});

    Reply Handle(const std::string& method, const std::string& route, const std::string& token,
                 const std::string& body, const std::string& peer);

    // Where reset e-mails go out and the address their links start with ("https://cloud.example.org").
    void SetResetMail(ResetMailer* mailer, std::string publicUrl);

    // Writes a designer document under "Developer/<name>" (no access rules, no quota).
    void SeedDeveloper(const std::string& name, const nlohmann::json& document);

    // For tests: a password hash that is cheap to make (the default is Argon2id's interactive cost).
    static void UseCheapHashesForTests();

private:
    Reply Anonymous(const std::string& peer);
    Reply Create(const nlohmann::json& body);
    Reply SignIn(const nlohmann::json& body, const std::string& peer);
    Reply Link(const nlohmann::json& body, const std::string& token);
    Reply SignOut(const std::string& token);
    Reply Reset(const nlohmann::json& body);
    void HandOverGuest(const std::string& guestToken, const std::string& accountUid, const nlohmann::json& boards);
    Reply Me(const std::string& token);
    Reply Data(const std::string& method, const std::string& path, const std::string& token, const std::string& body);
    Reply ResetPage(const std::string& method, const std::string& token, const std::string& body);
    long long Now() const;

    std::optional<std::string> SessionUser(const std::string& token);
    // The same inside a write's transaction (an idle-expired session is removed in it).
    std::optional<std::string> SessionIn(StoreTxn& txn, const std::string& tokenHash);
    Reply NewSession(const Account& account);

    CloudStore& _store;
    // The entries written lately, so that a save is compared with its rows in memory.
    TreeCache _recent;
    ServiceLimits _limits;
    ResetMailer* _mailer = nullptr;
    std::string _publicUrl;
};

// The hash a token is kept under; the token itself is never stored.
std::string HashToken(const std::string& token);

}  // namespace cloudserver
