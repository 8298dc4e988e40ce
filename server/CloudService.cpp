#include "server/CloudService.h"

#include <sodium.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <mutex>
#include <semaphore>

#include "engine/cloud/CloudAccessRules.h"
#include "engine/cloud/CloudAccountRules.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/CloudTree.h"
#include "server/CloudLog.h"
#include "server/BoardRules.h"
#include "server/DuelRules.h"
#include "server/ResetMailer.h"
#include "server/ResetTexts.h"

namespace cloudserver {

using json = nlohmann::json;
using engine::CloudAccess;
using engine::CloudAccessRules;
using engine::CloudError;
using engine::CloudPath;
using engine::CloudTree;
using Rules = engine::CloudAccountRules;

namespace {

// One answer for an unknown address and a wrong password, so sign-in tells nobody which
// addresses have accounts.
constexpr const char* kBadSignIn = "The e-mail address or the password is wrong.";
constexpr const char* kSlowDown = "Too many wrong passwords. Try again later.";
constexpr const char* kNoSession = "The session is not valid. Sign in again.";
constexpr const char* kTooManyGuests = "Too many new players from this address. Try again in a few minutes.";

// Thrown inside a transaction to undo what it counted and answer 429.
struct SlowedDown {};

bool IsUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        std::size_t extra = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1Fu;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0Fu;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07u;
        else return false;
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::atomic<bool> g_cheapHashes{false};
// Argon2id at its interactive cost takes 64 MiB a hash: a few at a time, never one per thread.
std::counting_semaphore<4> g_hashing{4};

long long WallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Reply Fault(int status, std::string text) { return Reply{status, json{{"error", std::move(text)}}}; }
Reply AuthFault(int status, const char* outer, std::string_view cause) {
    return Fault(status, CloudError{outer, {std::string(cause)}}.ToText());
}

std::string Hex(const unsigned char* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[p[i] >> 4];
        out[2 * i + 1] = digits[p[i] & 15];
    }
    return out;
}

std::string RandomUid() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id(28, 'a');
    for (char& c : id) c = alphabet[randombytes_uniform(sizeof alphabet - 1)];
    return id;
}

std::optional<std::string> HashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    const bool cheap = g_cheapHashes.load();
    g_hashing.acquire();
    int rc = crypto_pwhash_str_alg(out, password.data(), password.size(),
                                   cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                   cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                   crypto_pwhash_ALG_ARGON2ID13);
    g_hashing.release();
    if (rc != 0) return std::nullopt;
    return std::string(out);
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
    g_hashing.acquire();
    bool ok = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    g_hashing.release();
    return ok;
}

// Checked against when the address is unknown, so both answers take as long.
const std::string& DummyHash() {
    static const std::string hash = HashPassword("not a password of anyone").value_or("");
    return hash;
}

std::string Text(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

}  // namespace

std::string HashToken(const std::string& token) {
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return Hex(out, sizeof out);
}

void CloudService::UseCheapHashesForTests() { g_cheapHashes = true; }

CloudService::CloudService(CloudStore& store, ServiceLimits limits) : _store(store), _limits(std::move(limits)) {
    if (sodium_init() < 0) throw StoreError("libsodium could not start");
}

long long CloudService::Now() const { return _limits.clock ? _limits.clock() : WallClock(); }

void CloudService::SetResetMail(ResetMailer* mailer, std::string publicUrl) {
    _mailer = mailer;
    while (!publicUrl.empty() && publicUrl.back() == '/') publicUrl.pop_back();
    _publicUrl = std::move(publicUrl);
}

Reply CloudService::Handle(const std::string& method, const std::string& route, const std::string& token,
                           const std::string& body, const std::string& peer) {
    try {
        if (!IsUtf8(route)) return Fault(400, "The request's path is not UTF-8 text.");
        if (route.rfind("data/", 0) == 0) return Data(method, route.substr(5), token, body);
        if (route == "auth/me" && method == "GET") return Me(token);
        if (route.rfind("reset/", 0) == 0) return ResetPage(method, route.substr(6), body);
        if (route.rfind("auth/", 0) != 0) return Fault(404, "There is no such call.");
        if (method != "POST") return Fault(405, "Use POST for account calls.");
        json parsed = body.empty() ? json::object() : json::parse(body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return Fault(400, "The request body is not a JSON object.");
        const std::string call = route.substr(5);
        if (call == "anonymous") return Anonymous(peer);
        if (call == "create") return Create(parsed);
        if (call == "signin") return SignIn(parsed, peer);
        if (call == "link") return Link(parsed, token);
        if (call == "signout") return SignOut(token);
        if (call == "reset") return Reset(parsed);
        return Fault(404, "There is no such call.");
    } catch (const LimitError& e) {
        return Fault(413, e.what());
    } catch (const SlowedDown&) {
        return AuthFault(429, Rules::SignInFailed, kSlowDown);
    } catch (const StoreError& e) {
        // The store's own words are for the operator's log, never for a client.
        LogError("the store failed on " + method + " " + CloudPath::Printable(route) + ": " +
                 (*e.what() ? e.what() : "the store did not answer"));
        Reply r = Fault(500, "Cloud store error: the request could not be completed. Try again later.");
        r.storeFault = true;
        return r;
    } catch (const std::exception& e) {
        LogError("a request failed on " + method + " " + CloudPath::Printable(route) + ": " + e.what());
        return Fault(500, "Cloud server error: the request could not be completed. Try again later.");
    }
}

Reply CloudService::NewSession(const Account& account) {
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    const std::string token = Hex(raw, sizeof raw);
    _store.Run("session", [&](StoreTxn& txn) { txn.InsertSession(HashToken(token), account.uid, Now()); });
    return Reply{200, json{{"token", token},
                           {"user", {{"uid", account.uid}, {"anonymous", account.anonymous}, {"email", account.email}}}}};
}

namespace {

// What becomes of a session at a request: a guest's never expires; one with an address expires
// after idling too long and is marked used now and then.
enum class SessionFate { None, Good, Refresh, Expired };

SessionFate FateOf(const std::optional<StoreTxn::SessionInfo>& session, long long now, const ServiceLimits& limits) {
    if (!session) return SessionFate::None;
    if (session->anonymous) return SessionFate::Good;
    const long long idle = now - session->lastUsed;
    if (idle > limits.sessionIdleSeconds) return SessionFate::Expired;
    return idle > limits.sessionRefreshSeconds ? SessionFate::Refresh : SessionFate::Good;
}

}  // namespace

std::optional<std::string> CloudService::SessionUser(const std::string& token) {
    if (token.empty()) return std::nullopt;
    const std::string hash = HashToken(token);
    std::optional<StoreTxn::SessionInfo> session;
    _store.Read([&](StoreTxn& txn) { session = txn.FindSession(hash); });
    const long long now = Now();
    switch (FateOf(session, now, _limits)) {
        case SessionFate::None: return std::nullopt;
        case SessionFate::Expired: _store.Run("session", [&](StoreTxn& txn) { txn.DeleteSession(hash); }); return std::nullopt;
        case SessionFate::Refresh: _store.Run("session", [&](StoreTxn& txn) { txn.TouchSession(hash, now); }); break;
        case SessionFate::Good: break;
    }
    return session->uid;
}

std::optional<std::string> CloudService::SessionIn(StoreTxn& txn, const std::string& tokenHash) {
    auto session = txn.FindSession(tokenHash);
    const long long now = Now();
    switch (FateOf(session, now, _limits)) {
        case SessionFate::None: return std::nullopt;
        case SessionFate::Expired: txn.DeleteSession(tokenHash); return std::nullopt;
        case SessionFate::Refresh: txn.TouchSession(tokenHash, now); break;
        case SessionFate::Good: break;
    }
    return session->uid;
}

Reply CloudService::Anonymous(const std::string& peer) {
    Account account{RandomUid(), "", "", true};
    bool inserted = false, refused = false;
    // A bucket per client address: guestBurst sign-ups at once, then one per guestRefillSeconds.
    // A household or a carrier shares an address, so the bucket is large; a flood empties it.
    // Taking a place and making the account are one transaction.
    const std::string bucketKey = "guests:" + peer;
    const long long now = Now();
    for (int tries = 0; tries < 4 && !inserted && !refused; ++tries) {
        if (tries > 0) account.uid = RandomUid();
        _store.Run(bucketKey, [&](StoreTxn& txn) {
            auto [used, since] = txn.Throttle(bucketKey);
            const long long refill = std::max<long long>(1, _limits.guestRefillSeconds);
            const long long back = since > 0 ? (now - since) / refill : used;
            used = static_cast<int>(std::max<long long>(0, used - back));
            if (since <= 0 || back > 0) since = now - (since > 0 ? (now - since) % refill : 0);
            if (used >= _limits.guestBurst) {
                refused = true;
                return;
            }
            inserted = txn.InsertAccount(account);
            if (inserted) txn.SetThrottle(bucketKey, used + 1, since);
        });
    }
    if (refused) return AuthFault(429, Rules::SignInFailed, kTooManyGuests);
    if (!inserted) return AuthFault(500, Rules::SignInFailed, "No account id was free.");
    return NewSession(account);
}

Reply CloudService::Create(const json& body) {
    const std::string email = Rules::NormaliseEmail(Text(body, "email"));
    const std::string password = Text(body, "password");
    if (!Rules::IsPlausibleEmail(email)) return AuthFault(400, Rules::CreateFailed, Rules::BadEmail);
    if (auto why = Rules::CheckPassword(password)) return AuthFault(400, Rules::CreateFailed, *why);
    auto hash = HashPassword(password);
    if (!hash) return AuthFault(500, Rules::CreateFailed, "The password could not be hashed (out of memory).");
    Account account{RandomUid(), email, *hash, false};
    bool inserted = false;
    _store.Run("email:" + email, [&](StoreTxn& txn) {
        if (txn.AccountByEmail(email)) return;
        inserted = txn.InsertAccount(account);
    });
    if (!inserted) return AuthFault(409, Rules::CreateFailed, Rules::EmailInUse);
    if (body.contains("guest")) HandOverGuest(Text(body, "guest"), account.uid, body.value("boards", json::array()));
    return NewSession(account);
}

// A guest who makes an e-mail account takes its board rows along: each named board week's row
// of the guest becomes the account's (the better score where the account has one too), and the
// guest is left with nothing (no rows, no player node, no session), so it is not counted twice.
// Only a guest's own session can hand it over; anything else is ignored.
void CloudService::HandOverGuest(const std::string& guestToken, const std::string& accountUid, const json& boards) {
    auto guestUid = SessionUser(guestToken);
    if (!guestUid || *guestUid == accountUid) return;
    std::optional<Account> guest;
    _store.Read([&](StoreTxn& txn) { guest = txn.AccountById(*guestUid); });
    if (!guest || !guest->anonymous) return;
    std::vector<std::vector<std::string>> weeks;
    if (boards.is_array())
        for (const auto& b : boards) {
            if (!b.is_string() || weeks.size() >= 8 || CloudPath::Validate(b.get<std::string>())) continue;
            auto segs = CloudPath::Split(b.get<std::string>());
            const bool competition = segs.size() == 2 && segs[0] == "Leaderboard";
            const bool duels = segs.size() == 3 && segs[0] == "Multiplay" && segs[1] == "Ranking";
            if (competition || duels) weeks.push_back(std::move(segs));
        }
    auto score = [](const json& row) {
        return row.is_object() && row.contains("fScore") && row["fScore"].is_number() ? row["fScore"].get<double>()
                                                                                      : -1.0;
    };
    for (auto week : weeks) {
        _store.Run(CloudPath::Join(week, week.size()), [&](StoreTxn& txn) {
            auto from = week, to = week;
            from.push_back(*guestUid);
            to.push_back(accountUid);
            json moved = ReadTree(txn, from);
            if (moved.is_null()) return;
            json kept = ReadTree(txn, to);
            if (kept.is_null() || score(moved) > score(kept)) WriteTree(txn, to, moved, accountUid, _limits.tree);
            WriteTree(txn, from, json(), *guestUid, _limits.tree);
        });
    }
    _store.Run("account:" + *guestUid, [&](StoreTxn& txn) {
        WriteTree(txn, {"Users", *guestUid}, json(), *guestUid, _limits.tree);
        txn.DeleteSession(HashToken(guestToken));
    });
}

Reply CloudService::SignIn(const json& body, const std::string& peer) {
    const std::string email = Rules::NormaliseEmail(Text(body, "email"));
    const std::string password = Text(body, "password");
    if (!Rules::IsPlausibleEmail(email)) return AuthFault(400, Rules::SignInFailed, Rules::BadEmail);
    // Two counts, both in the account's own transaction (its lock key names the address):
    // this account from this client address, locked out after a few wrong passwords; and this
    // account from everywhere, which only ever slows each try by a few seconds.
    const std::string accountKey = "email:" + email, pairKey = "signin:" + email + "|" + peer;
    const long long now = Now();
    auto lockFor = [](int failures, int allowed, long long cap) -> long long {
        if (failures < allowed) return 0;
        return std::min<long long>(2ll << std::min(failures - allowed, 20), cap);
    };
    std::optional<Account> account;
    // The try is counted as a failure before the password is checked, in the same step as the
    // check of the locks, so guesses sent together cannot all pass the check; a right password
    // takes its count back.
    _store.Run(accountKey, [&](StoreTxn& txn) {
        auto pair = txn.Throttle(pairKey);
        auto wide = txn.Throttle(accountKey);
        if (pair.second > now || wide.second > now) throw SlowedDown{};
        const int p = pair.first + 1, w = wide.first + 1;
        const long long pairLock = lockFor(p, _limits.accountFailures, _limits.maxLockSeconds);
        const long long wideLock = lockFor(w, _limits.accountWideFailures, _limits.maxAccountSlowSeconds);
        txn.SetThrottle(pairKey, p, pairLock ? now + pairLock : 0);
        txn.SetThrottle(accountKey, w, wideLock ? now + wideLock : 0);
        account = txn.AccountByEmail(email);
    });
    const bool ok = account && !account->hash.empty() ? VerifyPassword(account->hash, password)
                                                      : (VerifyPassword(DummyHash(), password), false);
    if (!ok) return AuthFault(401, Rules::SignInFailed, kBadSignIn);
    _store.Run(accountKey, [&](StoreTxn& txn) {
        txn.SetThrottle(pairKey, 0, 0);
        txn.SetThrottle(accountKey, 0, 0);
    });
    return NewSession(*account);
}

Reply CloudService::Link(const json& body, const std::string& token) {
    const char* outer = Rules::LinkFailed;
    auto uid = SessionUser(token);
    if (!uid) return AuthFault(401, outer, kNoSession);
    const std::string email = Rules::NormaliseEmail(Text(body, "email"));
    const std::string password = Text(body, "password");
    if (!Rules::IsPlausibleEmail(email)) return AuthFault(400, outer, Rules::BadEmail);
    if (auto why = Rules::CheckPassword(password)) return AuthFault(400, outer, *why);
    auto hash = HashPassword(password);
    if (!hash) return AuthFault(500, outer, "The password could not be hashed (out of memory).");
    std::optional<Reply> refused;
    Account linked{*uid, email, *hash, false};
    _store.Run("account:" + *uid, [&](StoreTxn& txn) {
        auto current = txn.AccountById(*uid);
        if (!current) refused = AuthFault(401, outer, kNoSession);
        else if (!current->anonymous) refused = AuthFault(409, outer, Rules::AlreadyLinked);
        else if (txn.AccountByEmail(email) || !txn.LinkAccount(*uid, email, *hash))
            refused = AuthFault(409, outer, Rules::EmailInUse);
    });
    if (refused) return *refused;
    return Reply{200, json{{"user", {{"uid", linked.uid}, {"anonymous", false}, {"email", linked.email}}}}};
}

Reply CloudService::SignOut(const std::string& token) {
    if (!token.empty()) _store.Run("session", [&](StoreTxn& txn) { txn.DeleteSession(HashToken(token)); });
    return Reply{};
}

Reply CloudService::Reset(const json& body) {
    if (body.contains("password")) return AuthFault(400, Rules::ResetFailed, "A reset request carries no password.");
    const std::string email = Rules::NormaliseEmail(Text(body, "email"));
    if (!Rules::IsPlausibleEmail(email)) return AuthFault(400, Rules::ResetFailed, Rules::BadEmail);
    // The game names its language; the e-mail and the page speak it.
    const std::string language = TextsFor(Text(body, "language")).lang;
    // The same answer whether the address has an account or not; the e-mail goes out apart.
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    const std::string token = Hex(raw, sizeof raw);
    const long long now = Now();
    bool known = false;
    _store.Run("email:" + email, [&](StoreTxn& txn) {
        auto account = txn.AccountByEmail(email);
        if (!account || account->anonymous) return;
        known = true;
        txn.RecordReset(email, account->uid, now);
        txn.InsertResetToken(HashToken(token), {account->uid, language, now + _limits.resetLinkSeconds});
    });
    if (known) {
        if (_mailer) _mailer->Send(email, _publicUrl + "/v1/reset/" + token, language);
        else LogInfo("reset requested for an account; no mail server is configured (--smtp), so no e-mail was sent");
    }
    return Reply{};
}

namespace {

std::string FormValue(const std::string& body, const std::string& key) {
    std::size_t at = 0;
    while (at <= body.size()) {
        std::size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(at, end - at);
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == key) {
            std::string out;
            for (std::size_t i = eq + 1; i < pair.size(); ++i) {
                char c = pair[i];
                if (c == '+') c = ' ';
                else if (c == '%' && i + 2 < pair.size() && std::isxdigit(static_cast<unsigned char>(pair[i + 1])) &&
                         std::isxdigit(static_cast<unsigned char>(pair[i + 2]))) {
                    c = static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                }
                out += c;
            }
            return out;
        }
        at = end + 1;
    }
    return {};
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The small page a reset e-mail links to: a form for the new password, or what became of it.
Reply Page(const ResetTexts& t, int status, const std::string& message, bool form) {
    std::string html = std::string("<!DOCTYPE html>\n<html lang=\"") + t.lang +
                       "\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>Tolvaro: " + Escape(t.heading) + "</title><style>"
        "body{font-family:sans-serif;background:#16121f;color:#f4f1ea;display:flex;justify-content:center;padding:2em}"
        "main{max-width:26em;width:100%;background:#2a2138;border-radius:12px;padding:1.5em}"
        "h1{font-size:1.4em;margin-top:0}label{display:block;margin:1em 0 .3em}"
        "input{width:100%;box-sizing:border-box;padding:.6em;font-size:1em;border-radius:6px;border:0}"
        "button{margin-top:1.4em;width:100%;padding:.8em;font-size:1em;border:0;border-radius:6px;"
        "background:#e0a526;color:#16121f;font-weight:bold}p.note{color:#ffd27a}</style></head><body><main>"
        "<h1>" + Escape(t.heading) + "</h1>";
    if (!message.empty()) html += "<p class=\"note\">" + Escape(message) + "</p>";
    if (form)
        html += "<form method=\"post\"><label for=\"p\">" + Escape(t.newPassword) +
                "</label><input id=\"p\" name=\"password\" type=\"password\" autocomplete=\"new-password\" required>"
                "<label for=\"c\">" + Escape(t.again) +
                "</label><input id=\"c\" name=\"confirm\" type=\"password\" autocomplete=\"new-password\" required>"
                "<button type=\"submit\">" + Escape(t.save) + "</button></form>";
    html += "</main></body></html>\n";
    Reply r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.text = std::move(html);
    // The link's token is the page's only credential: it never leaves in a referrer, and the
    // page runs no script and is never framed.
    r.headers = {{"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'"},
                 {"Referrer-Policy", "no-referrer"},
                 {"X-Frame-Options", "DENY"}};
    return r;
}

std::string WithNumber(const char* text, std::size_t n) {
    std::string out = text;
    if (auto at = out.find("%d"); at != std::string::npos) out.replace(at, 2, std::to_string(n));
    return out;
}

}  // namespace

Reply CloudService::ResetPage(const std::string& method, const std::string& token, const std::string& body) {
    bool wellFormed = token.size() == 64;
    for (char c : token) wellFormed = wellFormed && std::isxdigit(static_cast<unsigned char>(c));
    if (!wellFormed) return Page(TextsFor(""), 404, TextsFor("").gone, false);
    const std::string hash = HashToken(token);
    const long long now = Now();
    std::optional<StoreTxn::ResetLink> link;
    _store.Read([&](StoreTxn& txn) { link = txn.FindResetToken(hash); });
    const ResetTexts& t = TextsFor(link ? link->language : "");
    if (!link || link->expiresAt <= now) return Page(t, 404, t.gone, false);
    if (method == "GET") return Page(t, 200, "", true);
    if (method != "POST") return Page(t, 405, "", true);
    const std::string password = FormValue(body, "password");
    if (password != FormValue(body, "confirm")) return Page(t, 400, t.differ, true);
    if (password.size() < Rules::MinPasswordLength) return Page(t, 400, WithNumber(t.tooShort, Rules::MinPasswordLength), true);
    if (auto why = Rules::CheckPassword(password)) return Page(t, 400, t.tooLong, true);
    auto newHash = HashPassword(password);
    if (!newHash) return Page(t, 500, t.failed, true);
    bool changed = false;
    _store.Run("account:" + link->uid, [&](StoreTxn& txn) {
        // Used once: a second press of the button, or a second tab, finds it expired.
        auto current = txn.FindResetToken(hash);
        if (!current || current->expiresAt <= now || current->uid != link->uid) return;
        txn.ExpireResetToken(hash, now);
        txn.SetPasswordHash(link->uid, *newHash);
        // A new password ends every session the account had: whoever knew the old one is out.
        txn.DeleteAccountSessions(link->uid);
        changed = true;
    });
    if (!changed) return Page(t, 404, t.gone, false);
    return Page(t, 200, t.changed, false);
}

Reply CloudService::Me(const std::string& token) {
    auto uid = SessionUser(token);
    std::optional<Account> account;
    if (uid) _store.Read([&](StoreTxn& txn) { account = txn.AccountById(*uid); });
    if (!account) return Fault(401, kNoSession);
    return Reply{200, json{{"user", {{"uid", account->uid}, {"anonymous", account->anonymous}, {"email", account->email}}}}};
}

Reply CloudService::Data(const std::string& method, const std::string& path, const std::string& token,
                         const std::string& body) {
    if (auto why = CloudPath::Validate(path)) return Fault(400, *why);
    const auto segs = CloudPath::Split(path);
    if (method == "GET") {
        std::optional<std::string> uid;
        if (!token.empty()) {
            uid = SessionUser(token);
            // A token that names no session is refused outright, never taken for "nobody".
            if (!uid) return Fault(401, kNoSession);
        }
        if (auto why = CloudAccessRules::Check(segs, CloudAccess::Read, uid)) return Fault(uid ? 403 : 401, *why);
        json value;
        _store.Read([&](StoreTxn& txn) { value = ReadTree(txn, segs); });
        return Reply{200, json{{"exists", !value.is_null()}, {"value", value}}};
    }
    // A guest's small quota first; an account with an address has the full one.
    TreeLimits limits = _limits.tree;
    limits.quotaBytes = std::min(_limits.guestQuotaBytes, _limits.tree.quotaBytes);
    const long long full = _limits.tree.quotaBytes, guest = limits.quotaBytes;
    limits.quotaOf = [full, guest](StoreTxn& txn, const std::string& owner) {
        auto account = txn.AccountById(owner);
        return account && !account->anonymous ? full : guest;
    };
    // A write's session is checked inside its transaction (with the store's first round trip),
    // so what can be checked without it is checked first and answered in the order a client
    // knows: the session, the request's form, the access rules, then the value itself.
    std::optional<Reply> unreadable, invalid;
    // A save is made into rows straight from its text; the tree is made only where a rule reads
    // it or the text needs it to be judged (a player's save as the game writes it never does).
    std::vector<std::pair<std::string, std::string>> prepared;
    std::optional<std::vector<std::pair<std::string, std::string>>> fromText;
    if (method == "PUT" && !IsBoardPath(segs) && !IsDuelPath(segs)) fromText = LeafRowsOfText(segs, body, limits);
    json node;
    if (fromText) {
        prepared = std::move(*fromText);
    } else if (method == "PUT") {
        node = json::parse(body, nullptr, false);
        if (node.is_discarded())
            unreadable = Fault(400, "Invalid JSON for \"" + CloudPath::Printable(path) + "\": the text could not be parsed");
    } else if (method != "DELETE") {
        unreadable = Fault(405, "Use GET, PUT or DELETE for data.");
    }
    // The rows and their text are made here, beside other requests, not in the write itself.
    if (!unreadable && !fromText) {
        if (auto why = CloudTree::CheckKeys(node)) invalid = Fault(400, *why);
        if (!invalid) node = CloudTree::Prune(std::move(node));
        if (!invalid)
            if (auto why = CheckBoardWrite(segs, node, Now()))
                invalid = Fault(400, "Invalid board row for \"" + CloudPath::Printable(path) + "\": " + *why);
        if (!invalid) {
            try {
                prepared = LeafRows(segs, node, limits);
            } catch (const LimitError& e) {
                invalid = Fault(413, e.what());
            }
        }
    }
    // Everything a write touches is locked by its entry: one player's data, one board row, one
    // queue entry.
    const std::string lockKey = CloudPath::Join(segs, std::min<std::size_t>(segs.size(), segs[0] == "Users" ? 2 : 3));
    if (token.empty()) {
        // In nobody's name: refused without a transaction, as every write needs a session.
        if (unreadable) return *unreadable;
        if (auto why = CloudAccessRules::Check(segs, CloudAccess::Write, std::nullopt)) return Fault(401, *why);
        if (invalid) return *invalid;
        return Fault(401, kNoSession);
    }
    const std::string hash = HashToken(token);
    std::optional<Reply> refused;
    CachedWrite after;
    _store.RunAs(lockKey, hash, [&](StoreTxn& txn) {
        refused = [&]() -> std::optional<Reply> {
            // A token that names no session is refused outright, never taken for "nobody".
            auto uid = SessionIn(txn, hash);
            if (!uid) return Fault(401, kNoSession);
            if (unreadable) return unreadable;
            if (auto why = CloudAccessRules::Check(segs, CloudAccess::Write, uid)) return Fault(403, *why);
            if (invalid) return invalid;
            if (IsDuelPath(segs)) {
                json entry = ReadTree(txn, {segs.begin(), segs.begin() + 3});
                if (auto why = CheckDuelWrite(segs, node, *uid, entry)) return Fault(403, *why);
            }
            // The request's own copies are freed after the write, not inside it.
            if (!fromText) WriteTree(txn, segs, node, *uid, limits, &prepared, &_recent, &after);
            else
                WriteTree(txn, segs, [&] { return CloudTree::Prune(json::parse(body)); }, *uid, limits, &prepared, &_recent,
                          &after);
            return std::nullopt;
        }();
    });
    // Only now that the write committed does its entry's image go back.
    after.PutBack(_recent);
    if (refused) return *refused;
    return Reply{};
}

void CloudService::SeedDeveloper(const std::string& name, const json& document) {
    const std::vector<std::string> segs{"Developer", name};
    TreeLimits unbounded{std::size_t(1) << 30, std::numeric_limits<long long>::max() / 2, {}};
    _store.Run("Developer/" + name, [&](StoreTxn& txn) {
        if (ReadTree(txn, segs) == CloudTree::Prune(document)) return;
        WriteTree(txn, segs, CloudTree::Prune(document), "developer", unbounded);
    });
}

}  // namespace cloudserver
