// The server's store in PostgreSQL, for many servers sharing one database. Each request takes a
// connection of a small pool for one transaction; what a write changes is locked by its entry
// with a transaction-scoped advisory lock, so two servers never interleave writes to one entry.
#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <string_view>
#include <utility>
#include <vector>

#include "server/CloudStore.h"
#include "server/StoreMigrations.h"

namespace cloudserver {
namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nodes (path TEXT COLLATE \"C\" PRIMARY KEY, value TEXT NOT NULL, owner TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS usage (uid TEXT PRIMARY KEY, bytes BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, email TEXT UNIQUE, hash TEXT,"
    " anonymous BOOLEAN NOT NULL, created_at BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created_at BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS throttles (key TEXT PRIMARY KEY, failures INTEGER NOT NULL, until BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS resets (id BIGSERIAL PRIMARY KEY, email TEXT NOT NULL, uid TEXT NOT NULL,"
    " at BIGINT NOT NULL);";

// One result, cleared on scope exit.
class Result {
public:
    explicit Result(PGresult* r) : _r(r) {}
    ~Result() { PQclear(_r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    int Rows() const { return PQntuples(_r); }
    std::string Text(int row, int col) const {
        return std::string(PQgetvalue(_r, row, col), static_cast<std::size_t>(PQgetlength(_r, row, col)));
    }
    bool IsNull(int row, int col) const { return PQgetisnull(_r, row, col) != 0; }
    long long Int(int row, int col) const { return std::stoll(Text(row, col)); }
    std::string Affected() const { return PQcmdTuples(_r); }

private:
    PGresult* _r;
};

// The statements prepared on one connection, by their text. PostgreSQL then parses and plans a
// statement once per connection instead of on every request. A connection made anew (after it
// broke) has none again.
struct Prepared {
    static constexpr std::size_t kMost = 256;  // texts past this (rare batch sizes) run unprepared
    std::unordered_map<std::string, std::string> names;
};

// A statement with its text parameters (none: SQL NULL), owned, since a write may wait in the
// transaction for its next round trip.
struct Statement {
    std::string sql;
    std::vector<std::optional<std::string>> params;
};

const char* const kFindSession =
    "SELECT s.uid, s.last_used, COALESCE(a.anonymous, true) FROM sessions s LEFT JOIN accounts a ON a.uid = s.uid"
    " WHERE s.token_hash = $1";
const char* const kStamps = "SELECT key, stamp FROM entry_stamps WHERE key IN ($1, '*')";

class PgTxn final : public StoreTxn {
public:
    using Results = std::vector<std::unique_ptr<Result>>;

    PgTxn(PGconn* c, Prepared& prepared) : _c(c), _prepared(prepared) {}

    // Runs sql with text parameters (nullptr: SQL NULL), in one round trip with the writes
    // waiting before it. unique: a unique-key refusal answers null instead of throwing.
    std::unique_ptr<Result> Q(const std::string& sql, std::vector<const std::string*> params, bool unique = false) {
        Later(sql, params);
        auto all = SendWaiting(unique);
        if (!all) return nullptr;
        return std::move(all->back());
    }
    // A write that answers nothing waits, to go with the transaction's next statement that
    // answers something or with its COMMIT.
    void Later(const std::string& sql, const std::vector<const std::string*>& params) {
        Statement st{sql, {}};
        st.params.reserve(params.size());
        for (auto* p : params) st.params.push_back(p ? std::optional<std::string>(*p) : std::nullopt);
        _waiting.push_back(std::move(st));
    }

    // Sends every statement waiting in one round trip (a pipeline) and answers their results in
    // order. The first statement that fails throws its reason, and PostgreSQL skips the rest;
    // with unique, a unique-key refusal of the last one answers nothing instead.
    std::optional<Results> SendWaiting(bool unique = false) {
        std::vector<Statement> batch;
        batch.swap(_waiting);
        // Each text is prepared once per connection, in a round trip of its own.
        std::vector<const std::string*> names;
        for (const auto& st : batch) names.push_back(PreparedName(st.sql, static_cast<int>(st.params.size())));
        std::vector<PGresult*> got;
        if (batch.size() == 1) {
            got.push_back(Exec(batch[0], names[0]));
        } else if (!batch.empty()) {
            if (!PQenterPipelineMode(_c)) throw StoreError(PQerrorMessage(_c));
            bool sent = true;
            for (std::size_t i = 0; i < batch.size() && sent; ++i) sent = Queue(batch[i], names[i]);
            // Whatever went is read back to the end, so the connection leaves the pipeline idle.
            bool reading = PQpipelineSync(_c) == 1;
            while (reading) {
                PGresult* r = PQgetResult(_c);
                if (!r) {
                    // Between two statements' results; a broken connection answers nothing more.
                    if (PQstatus(_c) != CONNECTION_OK) break;
                    continue;
                }
                if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                    PQclear(r);
                    break;
                }
                got.push_back(r);
            }
            PQexitPipelineMode(_c);
            if (!sent) throw StoreError(std::string("the statements could not be sent: ") + PQerrorMessage(_c));
        }
        Results out;
        std::optional<std::string> failed;
        bool duplicate = false;
        for (std::size_t i = 0; i < got.size(); ++i) {
            out.push_back(std::make_unique<Result>(got[i]));
            const auto status = PQresultStatus(got[i]);
            if (failed || status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) continue;
            const char* state = PQresultErrorField(got[i], PG_DIAG_SQLSTATE);
            duplicate = i + 1 == batch.size() && state && std::string_view(state) == "23505";
            failed = PQresultErrorMessage(got[i]);
        }
        if (failed && unique && duplicate) return std::nullopt;
        if (failed) throw StoreError(*failed);
        if (out.size() != batch.size()) throw StoreError(std::string("the connection broke: ") + PQerrorMessage(_c));
        return out;
    }

    // Begins the write's transaction in one round trip. With a session, looks it up and takes
    // the lock only when the session exists (a request in no one's name holds up no one's
    // writes); with stamps, reads the entry's stamps once the lock is held.
    void Begin(const std::string& lockKey, bool stamps, const std::string& sessionHash) {
        Later("BEGIN", {});
        if (!sessionHash.empty() && lockKey.empty()) Later(kFindSession, {&sessionHash});
        if (!sessionHash.empty() && !lockKey.empty())
            Later("SELECT s.uid, s.last_used, COALESCE(a.anonymous, true), pg_advisory_xact_lock(hashtextextended($2, 0))"
                  " FROM sessions s LEFT JOIN accounts a ON a.uid = s.uid WHERE s.token_hash = $1",
                  {&sessionHash, &lockKey});
        if (sessionHash.empty() && !lockKey.empty()) Later("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {&lockKey});
        if (stamps) Later(kStamps, {&lockKey});
        auto all = SendWaiting();
        if (!sessionHash.empty()) _session.emplace(sessionHash, ToSession(*(*all)[1]));
        if (stamps) _prefetched.emplace(lockKey, ToStamps(*all->back()));
    }
    // The writes still waiting, the entries' new stamps and the COMMIT, in one round trip.
    void Commit() {
        WriteStamps();
        Later("COMMIT", {});
        SendWaiting();
    }

    std::optional<std::string> Get(const std::string& path) override {
        auto r = Q("SELECT value FROM nodes WHERE path = $1", {&path});
        if (r->Rows() == 0) return std::nullopt;
        return r->Text(0, 0);
    }
    std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) override {
        if (paths.empty()) return std::nullopt;
        std::string sql = "SELECT path, value FROM nodes WHERE path IN (";
        std::vector<const std::string*> params;
        for (const auto& path : paths) {
            if (!params.empty()) sql += ",";
            params.push_back(&path);
            sql += "$" + std::to_string(params.size());
        }
        sql += ")";
        auto r = Q(sql.c_str(), params);
        std::optional<std::pair<std::size_t, std::string>> first;
        for (int row = 0; row < r->Rows(); ++row) {
            const auto at = static_cast<std::size_t>(std::find(paths.begin(), paths.end(), r->Text(row, 0)) - paths.begin());
            if (at < paths.size() && (!first || at < first->first)) first = std::make_pair(at, r->Text(row, 1));
        }
        return first;
    }
    std::vector<std::pair<std::string, std::string>> Range(const std::string& path) override {
        const std::string lo = path + "/", hi = path + "0";
        auto r = Q("SELECT path, value FROM nodes WHERE path = $1 OR (path >= $2 AND path < $3) ORDER BY path",
                   {&path, &lo, &hi});
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < r->Rows(); ++i) out.emplace_back(r->Text(i, 0), r->Text(i, 1));
        return out;
    }
    std::vector<std::pair<std::string, long long>> OwnerBytes(const std::string& path) override {
        const std::string lo = path + "/", hi = path + "0";
        auto r = Q("SELECT owner, SUM(octet_length(value) + octet_length(path)) FROM nodes"
                   " WHERE path = $1 OR (path >= $2 AND path < $3) GROUP BY owner",
                   {&path, &lo, &hi});
        std::vector<std::pair<std::string, long long>> out;
        for (int i = 0; i < r->Rows(); ++i) out.emplace_back(r->Text(i, 0), r->Int(i, 1));
        return out;
    }
    std::vector<Row> RangeOwned(const std::string& path) override {
        const std::string lo = path + "/", hi = path + "0";
        auto r = Q("SELECT path, value, owner FROM nodes WHERE path = $1 OR (path >= $2 AND path < $3) ORDER BY path",
                   {&path, &lo, &hi});
        std::vector<Row> out;
        for (int i = 0; i < r->Rows(); ++i) out.push_back(Row{r->Text(i, 0), r->Text(i, 1), r->Text(i, 2)});
        return out;
    }
    void DeleteRows(const std::vector<std::string>& paths) override {
        constexpr std::size_t kBatch = 500;
        for (std::size_t from = 0; from < paths.size(); from += kBatch) {
            const std::size_t to = std::min(paths.size(), from + kBatch);
            std::string sql = "DELETE FROM nodes WHERE path IN (";
            std::vector<const std::string*> params;
            for (std::size_t i = from; i < to; ++i) {
                Touch(paths[i], true);
                if (i > from) sql += ",";
                sql += "$" + std::to_string(params.size() + 1);
                params.push_back(&paths[i]);
            }
            sql += ")";
            Later(sql, params);
        }
    }
    void DeleteRange(const std::string& path) override {
        Touch(path, true);
        const std::string lo = path + "/", hi = path + "0";
        Later("DELETE FROM nodes WHERE path = $1 OR (path >= $2 AND path < $3)", {&path, &lo, &hi});
    }
    void Insert(const std::string& path, const std::string& value, const std::string& owner) override {
        Touch(path);
        Later("INSERT INTO nodes (path, value, owner) VALUES ($1, $2, $3) ON CONFLICT (path) DO UPDATE SET"
          " value = EXCLUDED.value, owner = EXCLUDED.owner",
          {&path, &value, &owner});
    }
    std::vector<std::pair<std::string, long long>> TakeRange(const std::string& path) override {
        Touch(path, true);
        const std::string lo = path + "/", hi = path + "0";
        auto r = Q("WITH gone AS (DELETE FROM nodes WHERE path = $1 OR (path >= $2 AND path < $3)"
                   " RETURNING owner, octet_length(value) + octet_length(path) AS bytes)"
                   " SELECT owner, SUM(bytes) FROM gone GROUP BY owner",
                   {&path, &lo, &hi});
        std::vector<std::pair<std::string, long long>> out;
        for (int i = 0; i < r->Rows(); ++i) out.emplace_back(r->Text(i, 0), r->Int(i, 1));
        return out;
    }
    // Many rows in one statement, and every batch of them in the transaction's next round trip.
    void InsertMany(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& owner) override {
        constexpr std::size_t kBatch = 500;
        for (std::size_t from = 0; from < rows.size(); from += kBatch) {
            const std::size_t to = std::min(rows.size(), from + kBatch);
            std::string sql = "INSERT INTO nodes (path, value, owner) VALUES ";
            std::vector<const std::string*> params{&owner};
            for (std::size_t i = from; i < to; ++i) {
                Touch(rows[i].first);
                if (i > from) sql += ",";
                sql += "($" + std::to_string(params.size() + 1) + ",$" + std::to_string(params.size() + 2) + ",$1)";
                params.push_back(&rows[i].first);
                params.push_back(&rows[i].second);
            }
            sql += " ON CONFLICT (path) DO UPDATE SET value = EXCLUDED.value, owner = EXCLUDED.owner";
            Later(sql, params);
        }
    }
    long long AddUsage(const std::string& uid, long long delta) override {
        const std::string d = std::to_string(delta);
        auto r = Q("INSERT INTO usage (uid, bytes) VALUES ($1, GREATEST($2::BIGINT, 0)) ON CONFLICT (uid) DO UPDATE SET"
                   " bytes = GREATEST(usage.bytes + $2::BIGINT, 0) RETURNING bytes",
                   {&uid, &d});
        return r->Rows() ? r->Int(0, 0) : 0;
    }

    // The stamps were read with the transaction's lock when the write named its entry.
    EntryStamps Stamps(const std::string& entry) override {
        if (_prefetched && _prefetched->first == entry) return _prefetched->second;
        return ToStamps(*Q(kStamps, {&entry}));
    }

    std::optional<Account> AccountById(const std::string& uid) override {
        return Load("SELECT uid, COALESCE(email, ''), COALESCE(hash, ''), anonymous FROM accounts WHERE uid = $1", uid);
    }
    std::optional<Account> AccountByEmail(const std::string& email) override {
        return Load("SELECT uid, COALESCE(email, ''), COALESCE(hash, ''), anonymous FROM accounts WHERE email = $1",
                    email);
    }
    bool InsertAccount(const Account& a) override {
        const std::string anon = a.anonymous ? "true" : "false";
        return Q("INSERT INTO accounts (uid, email, hash, anonymous, created_at) VALUES ($1, $2, $3, $4::BOOLEAN,"
                 " EXTRACT(EPOCH FROM now())::BIGINT)",
                 {&a.uid, a.email.empty() ? nullptr : &a.email, a.hash.empty() ? nullptr : &a.hash, &anon}, true) !=
               nullptr;
    }
    bool LinkAccount(const std::string& uid, const std::string& email, const std::string& hash) override {
        auto r = Q("UPDATE accounts SET email = $1, hash = $2, anonymous = false WHERE uid = $3 AND anonymous",
                   {&email, &hash, &uid}, true);
        return r && r->Affected() == "1";
    }
    void InsertSession(const std::string& tokenHash, const std::string& uid, long long at) override {
        const std::string t = std::to_string(at);
        Q("INSERT INTO sessions (token_hash, uid, created_at, last_used) VALUES ($1, $2, $3::BIGINT, $3::BIGINT)",
          {&tokenHash, &uid, &t});
    }
    std::optional<std::string> SessionUser(const std::string& tokenHash) override {
        auto r = Q("SELECT uid FROM sessions WHERE token_hash = $1", {&tokenHash});
        if (r->Rows() == 0) return std::nullopt;
        return r->Text(0, 0);
    }
    void DeleteSession(const std::string& tokenHash) override {
        Later("DELETE FROM sessions WHERE token_hash = $1", {&tokenHash});
    }
    // A write's own session was looked up as its transaction began.
    std::optional<SessionInfo> FindSession(const std::string& tokenHash) override {
        if (_session && _session->first == tokenHash) return _session->second;
        return ToSession(*Q(kFindSession, {&tokenHash}));
    }
    void TouchSession(const std::string& tokenHash, long long at) override {
        const std::string t = std::to_string(at);
        Later("UPDATE sessions SET last_used = $2::BIGINT WHERE token_hash = $1", {&tokenHash, &t});
    }
    void DeleteAccountSessions(const std::string& uid) override { Q("DELETE FROM sessions WHERE uid = $1", {&uid}); }
    void SetPasswordHash(const std::string& uid, const std::string& hash) override {
        Q("UPDATE accounts SET hash = $2 WHERE uid = $1", {&uid, &hash});
    }
    void InsertResetToken(const std::string& tokenHash, const ResetLink& link) override {
        const std::string e = std::to_string(link.expiresAt);
        Q("INSERT INTO reset_tokens (token_hash, uid, expires_at, language) VALUES ($1, $2, $3::BIGINT, $4)"
          " ON CONFLICT (token_hash) DO UPDATE SET uid = EXCLUDED.uid, expires_at = EXCLUDED.expires_at,"
          " language = EXCLUDED.language",
          {&tokenHash, &link.uid, &e, &link.language});
    }
    std::optional<ResetLink> FindResetToken(const std::string& tokenHash) override {
        auto r = Q("SELECT uid, language, expires_at FROM reset_tokens WHERE token_hash = $1", {&tokenHash});
        if (r->Rows() == 0) return std::nullopt;
        return ResetLink{r->Text(0, 0), r->Text(0, 1), r->Int(0, 2)};
    }
    void ExpireResetToken(const std::string& tokenHash, long long now) override {
        const std::string n = std::to_string(now);
        Q("DELETE FROM reset_tokens WHERE expires_at < $1::BIGINT - 86400", {&n});
        Q("UPDATE reset_tokens SET expires_at = $2::BIGINT WHERE token_hash = $1", {&tokenHash, &n});
    }
    std::pair<int, long long> Throttle(const std::string& key) override {
        auto r = Q("SELECT failures, until FROM throttles WHERE key = $1", {&key});
        if (r->Rows() == 0) return {0, 0};
        return {static_cast<int>(r->Int(0, 0)), r->Int(0, 1)};
    }
    void SetThrottle(const std::string& key, int failures, long long until) override {
        if (failures <= 0) {
            Q("DELETE FROM throttles WHERE key = $1", {&key});
            return;
        }
        const std::string f = std::to_string(failures), u = std::to_string(until);
        Q("INSERT INTO throttles (key, failures, until) VALUES ($1, $2::INTEGER, $3::BIGINT) ON CONFLICT (key) DO UPDATE"
          " SET failures = EXCLUDED.failures, until = EXCLUDED.until",
          {&key, &f, &u});
    }
    void RecordReset(const std::string& email, const std::string& uid, long long at) override {
        const std::string t = std::to_string(at);
        Q("INSERT INTO resets (email, uid, at) VALUES ($1, $2, $3::BIGINT)", {&email, &uid, &t});
    }

private:
    std::optional<Account> Load(const char* sql, const std::string& key) {
        auto r = Q(sql, {&key});
        if (r->Rows() == 0) return std::nullopt;
        return Account{r->Text(0, 0), r->Text(0, 1), r->Text(0, 2), r->Text(0, 3) == "t"};
    }

private:
    static EntryStamps ToStamps(const Result& r) {
        EntryStamps out;
        for (int i = 0; i < r.Rows(); ++i) (r.Text(i, 0) == "*" ? out.whole : out.entry) = r.Int(i, 1);
        return out;
    }
    static std::optional<SessionInfo> ToSession(const Result& r) {
        if (r.Rows() == 0) return std::nullopt;
        return SessionInfo{r.Text(0, 0), r.Int(0, 1), r.Text(0, 2) == "t"};
    }

    // The name sql is prepared under on this connection (prepared now if it is new); null when
    // it is to run unprepared.
    const std::string* PreparedName(const std::string& sql, int params) {
        auto it = _prepared.names.find(sql);
        if (it != _prepared.names.end()) return &it->second;
        if (_prepared.names.size() >= Prepared::kMost) return nullptr;
        std::string name = "t" + std::to_string(_prepared.names.size());
        PGresult* r = PQprepare(_c, name.c_str(), sql.c_str(), params, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        // Not prepared (a transaction already failing): run as it is, and fail there with its reason.
        if (!ok) return nullptr;
        return &_prepared.names.emplace(sql, std::move(name)).first->second;
    }

    // A statement's parameters as libpq takes them.
    struct Params {
        explicit Params(const Statement& st) {
            for (const auto& p : st.params) {
                values.push_back(p ? p->data() : nullptr);
                lengths.push_back(p ? static_cast<int>(p->size()) : 0);
            }
        }
        int Count() const { return static_cast<int>(values.size()); }
        std::vector<const char*> values;
        std::vector<int> lengths;
    };
    // Runs st now and answers its result.
    PGresult* Exec(const Statement& st, const std::string* name) {
        const Params p(st);
        return name ? PQexecPrepared(_c, name->c_str(), p.Count(), p.values.data(), p.lengths.data(), nullptr, 0)
                    : PQexecParams(_c, st.sql.c_str(), p.Count(), nullptr, p.values.data(), p.lengths.data(), nullptr, 0);
    }
    // Sends st into the pipeline; false when it could not go.
    bool Queue(const Statement& st, const std::string* name) {
        const Params p(st);
        return name ? PQsendQueryPrepared(_c, name->c_str(), p.Count(), p.values.data(), p.lengths.data(), nullptr, 0) == 1
                    : PQsendQueryParams(_c, st.sql.c_str(), p.Count(), nullptr, p.values.data(), p.lengths.data(), nullptr, 0) == 1;
    }

    void SetStamp(const std::string& entry, long long stamp, bool emptied) override {
        const std::string at = std::to_string(stamp);
        if (!emptied || entry == "*") {
            Later("INSERT INTO entry_stamps (key, stamp) VALUES ($1, $2::BIGINT) ON CONFLICT (key) DO UPDATE SET stamp = EXCLUDED.stamp",
                  {&entry, &at});
            return;
        }
        // An entry left without rows gives up its stamp row; one that still has rows takes the new stamp.
        Later("DELETE FROM entry_stamps WHERE key = $1 AND NOT EXISTS (SELECT 1 FROM nodes WHERE path = $1"
              " OR (path >= $1 || '/' AND path < $1 || '0'))",
              {&entry});
        Later("INSERT INTO entry_stamps (key, stamp) SELECT $1, $2::BIGINT WHERE EXISTS (SELECT 1 FROM nodes WHERE path = $1"
              " OR (path >= $1 || '/' AND path < $1 || '0')) ON CONFLICT (key) DO UPDATE SET stamp = EXCLUDED.stamp",
              {&entry, &at});
    }

    PGconn* _c;
    Prepared& _prepared;
    std::vector<Statement> _waiting;
    std::optional<std::pair<std::string, EntryStamps>> _prefetched;
    std::optional<std::pair<std::string, std::optional<SessionInfo>>> _session;
};

class PostgresStore final : public CloudStore {
public:
    PostgresStore(const std::string& url, int connections) : _url(url) {
        for (int i = 0; i < connections; ++i) {
            _idle.push_back(Connect());
            _prepared.emplace(_idle.back(), std::make_unique<Prepared>());
        }
        // Servers starting together make the tables and migrate them once.
        try {
            MigratePostgres(_idle.front(), kSchema);
        } catch (const StoreError& e) {
            for (PGconn* c : _idle) PQfinish(c);
            _idle.clear();
            throw StoreError(std::string("cannot bring the tables up to date: ") + e.what());
        }
    }
    ~PostgresStore() override {
        for (PGconn* c : _idle) PQfinish(c);
    }

    void Run(const std::string& lockKey, const std::function<void(StoreTxn&)>& fn) override { RunAs(lockKey, "", fn); }
    // A write's start (the transaction, its session, its entry's lock and stamps) is one round
    // trip and its writes go with the COMMIT in another; only what it reads between them adds any.
    void RunAs(const std::string& lockKey, const std::string& sessionHash,
               const std::function<void(StoreTxn&)>& fn) override {
        Lease lease(*this);
        PGconn* c = lease.c;
        PgTxn txn(c, lease.prepared);
        const bool entry = !lockKey.empty() && TreeEntryOf(lockKey) == lockKey;
        try {
            txn.Begin(lockKey, entry, sessionHash);
            fn(txn);
            txn.Commit();
        } catch (...) {
            PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
    }
    // A read sends its statements on their own, each seeing the latest committed state, as it
    // would inside a transaction at PostgreSQL's default isolation: BEGIN and COMMIT would only
    // add two round trips to every session check and every read.
    void Read(const std::function<void(StoreTxn&)>& fn) override {
        Lease lease(*this);
        PgTxn txn(lease.c, lease.prepared);
        fn(txn);
    }
    const char* Kind() const override { return "postgresql"; }

private:
    // A connection of the pool for one request, mended first if it broke, given back on scope exit.
    struct Lease {
        explicit Lease(PostgresStore& store) : store(store), c(store.Take()), prepared(*store._prepared.at(c)) {
            // A broken connection is made anew (and so is one a broken pipeline left behind).
            if (PQstatus(c) != CONNECTION_OK || PQpipelineStatus(c) != PQ_PIPELINE_OFF) {
                PQreset(c);
                prepared.names.clear();
            }
        }
        ~Lease() { store.Return(c); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PostgresStore& store;
        PGconn* c;
        Prepared& prepared;
    };
    PGconn* Connect() {
        PGconn* c = PQconnectdb(_url.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::string why = PQerrorMessage(c);
            PQfinish(c);
            for (PGconn* open : _idle) PQfinish(open);
            _idle.clear();
            throw StoreError("cannot reach PostgreSQL: " + why);
        }
        PQclear(PQexec(c, "SET client_min_messages = warning"));
        return c;
    }
    // Connections go to waiting requests in the order they came: a connection given back is
    // handed to the longest waiter, never taken first by a request that came later, so no
    // request waits behind a stream of newer ones.
    struct Waiter {
        PGconn* c = nullptr;
        std::condition_variable ready;
    };
    PGconn* Take() {
        std::unique_lock<std::mutex> lock(_mutex);
        if (_waiting.empty() && !_idle.empty()) {
            PGconn* c = _idle.back();
            _idle.pop_back();
            return c;
        }
        Waiter me;
        _waiting.push_back(&me);
        me.ready.wait(lock, [&] { return me.c != nullptr; });
        return me.c;
    }
    void Return(PGconn* c) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_waiting.empty()) {
            _idle.push_back(c);
            return;
        }
        Waiter* next = _waiting.front();
        _waiting.pop_front();
        next->c = c;
        next->ready.notify_one();
    }

    std::string _url;
    // Made with the pool and never changed after: each connection's prepared statements.
    std::unordered_map<PGconn*, std::unique_ptr<Prepared>> _prepared;
    std::mutex _mutex;
    std::vector<PGconn*> _idle;
    std::deque<Waiter*> _waiting;
};

}  // namespace

std::unique_ptr<CloudStore> OpenPostgresStore(const std::string& url, int connections) {
    return std::make_unique<PostgresStore>(url, connections);
}

}  // namespace cloudserver
