// The server's store in one SQLite file (<data>/cloud-server.db, WAL). One connection writes:
// SQLite writes one transaction at a time anyway. Writes that arrive while one commits wait and
// then go together in the next transaction (each in its own savepoint), so fifty players saving
// at once cost a few commits rather than fifty; each is answered only after that commit.
#include <sqlite3.h>

#include <filesystem>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "server/CloudStore.h"
#include "server/StoreMigrations.h"

namespace cloudserver {
namespace {

// The first version's tables, handed to MigrateSqlite. Statements below also use
// sessions.last_used, reset_tokens and entry_stamps, which are not in this text and have to come
// from the migrations; a change to the schema belongs there as well, since IF NOT EXISTS leaves a
// table that already exists as it is.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL, owner TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS usage (uid TEXT PRIMARY KEY, bytes INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, email TEXT UNIQUE, hash TEXT,"
    " anonymous INTEGER NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS throttles (key TEXT PRIMARY KEY, failures INTEGER NOT NULL, until INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS resets (id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT NOT NULL, uid TEXT NOT NULL,"
    " at INTEGER NOT NULL);";

// Prepared statements, made once per text and kept for the connection's life.
struct StatementCache {
    // The key is the pointer, not the characters. Callers must pass string literals: a buffer
    // built at run time could later hold other SQL at the same address and get the wrong
    // statement.
    std::unordered_map<const char*, sqlite3_stmt*> byText;
    ~StatementCache() {
        for (auto& [sql, s] : byText) sqlite3_finalize(s);
    }
};

// Borrows a cached statement for one use and gives it back reset. Two live objects with the same
// literal share one sqlite3_stmt, so a query must not be started again while its rows are still
// being read.
class Stmt {
public:
    Stmt(sqlite3* db, StatementCache& cache, const char* sql) : _db(db) {
        auto it = cache.byText.find(sql);
        if (it != cache.byText.end()) {
            _s = it->second;
            return;
        }
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_s, nullptr) != SQLITE_OK)
            throw StoreError(sqlite3_errmsg(db));
        cache.byText.emplace(sql, _s);
    }
    ~Stmt() {
        // The reset ends a query that was left before its last row, which would otherwise stay
        // open in the connection. It does not clear the parameters, so these are cleared
        // separately, or the next user could run with old values.
        sqlite3_reset(_s);
        sqlite3_clear_bindings(_s);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as Above(path)
        // may be gone before the first step.
        sqlite3_bind_text(_s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Bind(int i, long long v) {
        sqlite3_bind_int64(_s, i, v);
        return *this;
    }
    Stmt& BindNull(int i) {
        sqlite3_bind_null(_s, i);
        return *this;
    }
    // True for a row, false when done; a fault throws.
    bool Step() {
        int rc = sqlite3_step(_s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        _rc = rc;
        throw StoreError(sqlite3_errmsg(_db));
    }
    // For an insert that may hit a unique key: false on a constraint, throws on anything else.
    bool StepUnique() {
        int rc = sqlite3_step(_s);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        // The low byte is the basic code, whatever the extended one says: a unique violation can
        // arrive as 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Only the failed statement is
        // undone; the transaction stays open and the caller can go on.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
        throw StoreError(sqlite3_errmsg(_db));
    }
    std::string Text(int c) const {
        // The text is fetched before its length, so that the byte count is for the UTF-8 form.
        // NULL comes back as an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_s, c));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(_s, c))) : std::string();
    }
    long long Int(int c) const { return sqlite3_column_int64(_s, c); }
    // The column's text in the statement's own buffer, valid until the next step.
    std::string_view View(int c) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_s, c));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(_s, c))) : std::string_view();
    }

private:
    sqlite3* _db;
    sqlite3_stmt* _s = nullptr;
    int _rc = 0;
};

// Above and Past bound everything below a path with two comparisons the primary key can serve. For
// "a/b" the range runs from "a/b/" up to but not including "a/b0": "a/b/c" is inside, while "a/bc"
// and "a/b-x" are outside. The node itself is matched separately by path = ?1.
std::string Above(const std::string& path) { return path + "/"; }
std::string Past(const std::string& path) { return path + "0"; }  // '0' follows '/' in byte order

// The store's operations inside a transaction that others begin and end: Transact and
// CommitTogether open it, run the callback and then call WriteStamps before the commit. Methods
// that change nodes must call Touch with the path, as the ones here do, so that the stamps can
// follow the change.
class SqliteTxn final : public StoreTxn {
public:
    SqliteTxn(sqlite3* db, StatementCache& cache) : _db(db), _cache(cache) {}

    std::optional<std::string> Get(const std::string& path) override {
        Stmt s(_db, _cache, "SELECT value FROM nodes WHERE path = ?1;");
        s.Bind(1, path);
        if (!s.Step()) return std::nullopt;
        return s.Text(0);
    }
    std::vector<std::pair<std::string, std::string>> Range(const std::string& path) override {
        Stmt s(_db, _cache, "SELECT path, value FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) ORDER BY path;");
        s.Bind(1, path).Bind(2, Above(path)).Bind(3, Past(path));
        std::vector<std::pair<std::string, std::string>> out;
        while (s.Step()) out.emplace_back(s.Text(0), s.Text(1));
        return out;
    }
    std::vector<std::pair<std::string, long long>> OwnerBytes(const std::string& path) override {
        // LENGTH of a text counts characters, so both columns are cast to BLOB to count bytes. A
        // row with path "a/b" and value "é" counts 3 + 2 = 5, not 4.
        Stmt s(_db, _cache,
               "SELECT owner, SUM(LENGTH(CAST(value AS BLOB)) + LENGTH(CAST(path AS BLOB))) FROM nodes"
               " WHERE path = ?1 OR (path >= ?2 AND path < ?3) GROUP BY owner;");
        s.Bind(1, path).Bind(2, Above(path)).Bind(3, Past(path));
        std::vector<std::pair<std::string, long long>> out;
        while (s.Step()) out.emplace_back(s.Text(0), s.Int(1));
        return out;
    }
    std::vector<Row> RangeOwned(const std::string& path) override {
        Stmt s(_db, _cache,
               "SELECT path, value, owner FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) ORDER BY path;");
        s.Bind(1, path).Bind(2, Above(path)).Bind(3, Past(path));
        std::vector<Row> out;
        while (s.Step()) out.push_back(Row{s.Text(0), s.Text(1), s.Text(2)});
        return out;
    }
    // The views given to fn point into SQLite's buffers and die with the next row, so fn must copy
    // what it keeps. It must not call ScanOwned or RangeOwned on the same transaction: their SQL
    // is the same text, may be the same cached statement, and the running scan would be disturbed.
    void ScanOwned(const std::string& path,
                   const std::function<void(std::string_view, std::string_view, std::string_view)>& fn) override {
        Stmt s(_db, _cache,
               "SELECT path, value, owner FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) ORDER BY path;");
        s.Bind(1, path).Bind(2, Above(path)).Bind(3, Past(path));
        while (s.Step()) fn(s.View(0), s.View(1), s.View(2));
    }
    // Deletes exactly the rows named and leaves those below them, unlike DeleteRange. A path
    // without a row is no error.
    void DeleteRows(const std::vector<std::string>& paths) override {
        for (const auto& path : paths) {
            Touch(path, true);
            Stmt s(_db, _cache, "DELETE FROM nodes WHERE path = ?1;");
            s.Bind(1, path);
            s.Step();
        }
    }
    void DeleteRange(const std::string& path) override {
        Touch(path, true);
        Stmt s(_db, _cache, "DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3);");
        s.Bind(1, path).Bind(2, Above(path)).Bind(3, Past(path));
        s.Step();
    }
    void Insert(const std::string& path, const std::string& value, const std::string& owner) override {
        Touch(path);
        // Changed in place: the path's index entry stays as it is.
        Stmt s(_db, _cache,
               "INSERT INTO nodes (path, value, owner) VALUES (?1, ?2, ?3) ON CONFLICT(path) DO UPDATE SET"
               " value = excluded.value, owner = excluded.owner;");
        s.Bind(1, path).Bind(2, value).Bind(3, owner);
        s.Step();
    }
    long long AddUsage(const std::string& uid, long long delta) override {
        // The total never goes below zero, for a new row or an old one: 100 bytes with a delta of
        // -150 gives 0, and so does a first delta of -5.
        Stmt s(_db, _cache,
               "INSERT INTO usage (uid, bytes) VALUES (?1, MAX(?2, 0)) ON CONFLICT(uid) DO UPDATE SET"
               " bytes = MAX(bytes + ?2, 0) RETURNING bytes;");
        s.Bind(1, uid).Bind(2, delta);
        long long total = s.Step() ? s.Int(0) : 0;
        // Runs the statement to its end after the RETURNING row, so that it finishes normally
        // instead of being reset halfway.
        while (s.Step()) {
        }
        return total;
    }

    EntryStamps Stamps(const std::string& entry) override {
        EntryStamps out;
        Stmt own(_db, _cache, "SELECT stamp FROM entry_stamps WHERE key = ?1;");
        own.Bind(1, entry);
        if (own.Step()) out.entry = own.Int(0);
        Stmt whole(_db, _cache, "SELECT stamp FROM entry_stamps WHERE key = '*';");
        if (whole.Step()) out.whole = whole.Int(0);
        return out;
    }

    std::optional<Account> AccountById(const std::string& uid) override {
        return LoadAccount("SELECT uid, IFNULL(email, ''), IFNULL(hash, ''), anonymous FROM accounts WHERE uid = ?1;", uid);
    }
    std::optional<Account> AccountByEmail(const std::string& email) override {
        return LoadAccount("SELECT uid, IFNULL(email, ''), IFNULL(hash, ''), anonymous FROM accounts WHERE email = ?1;",
                           email);
    }
    bool InsertAccount(const Account& a) override {
        Stmt s(_db, _cache, "INSERT INTO accounts (uid, email, hash, anonymous, created_at) VALUES (?1, ?2, ?3, ?4, strftime('%s','now'));");
        s.Bind(1, a.uid);
        // Missing values are stored as NULL because a UNIQUE column accepts many NULLs but just
        // one empty string; otherwise a second account without an e-mail would be refused. The
        // account queries turn NULL back into an empty string.
        if (a.email.empty()) s.BindNull(2); else s.Bind(2, a.email);
        if (a.hash.empty()) s.BindNull(3); else s.Bind(3, a.hash);
        s.Bind(4, a.anonymous ? 1LL : 0LL);
        return s.StepUnique();
    }
    bool LinkAccount(const std::string& uid, const std::string& email, const std::string& hash) override {
        Stmt s(_db, _cache, "UPDATE accounts SET email = ?1, hash = ?2, anonymous = 0 WHERE uid = ?3 AND anonymous = 1;");
        s.Bind(1, email).Bind(2, hash).Bind(3, uid);
        // False has two causes: the e-mail belongs to another account, or no anonymous account has
        // this uid. The second is no SQL error and shows only in the count of changed rows, which
        // must be read before another statement runs. An account can be linked once, since the
        // update clears the flag it asks for.
        if (!s.StepUnique()) return false;
        return sqlite3_changes(_db) == 1;
    }

    void InsertSession(const std::string& tokenHash, const std::string& uid, long long at) override {
        Stmt s(_db, _cache, "INSERT INTO sessions (token_hash, uid, created_at, last_used) VALUES (?1, ?2, ?3, ?3);");
        s.Bind(1, tokenHash).Bind(2, uid).Bind(3, at);
        s.Step();
    }
    std::optional<std::string> SessionUser(const std::string& tokenHash) override {
        Stmt s(_db, _cache, "SELECT uid FROM sessions WHERE token_hash = ?1;");
        s.Bind(1, tokenHash);
        if (!s.Step()) return std::nullopt;
        return s.Text(0);
    }
    void DeleteSession(const std::string& tokenHash) override {
        Stmt s(_db, _cache, "DELETE FROM sessions WHERE token_hash = ?1;");
        s.Bind(1, tokenHash);
        s.Step();
    }

    // The LEFT JOIN still finds a session whose account row is missing and reports it as
    // anonymous. Age is not checked here; the caller gets last_used to decide with.
    std::optional<SessionInfo> FindSession(const std::string& tokenHash) override {
        Stmt s(_db, _cache,
               "SELECT s.uid, s.last_used, IFNULL(a.anonymous, 1) FROM sessions s LEFT JOIN accounts a ON a.uid = s.uid"
               " WHERE s.token_hash = ?1;");
        s.Bind(1, tokenHash);
        if (!s.Step()) return std::nullopt;
        return SessionInfo{s.Text(0), s.Int(1), s.Int(2) != 0};
    }
    void TouchSession(const std::string& tokenHash, long long at) override {
        Stmt s(_db, _cache, "UPDATE sessions SET last_used = ?2 WHERE token_hash = ?1;");
        s.Bind(1, tokenHash).Bind(2, at);
        s.Step();
    }
    void DeleteAccountSessions(const std::string& uid) override {
        Stmt s(_db, _cache, "DELETE FROM sessions WHERE uid = ?1;");
        s.Bind(1, uid);
        s.Step();
    }
    void SetPasswordHash(const std::string& uid, const std::string& hash) override {
        Stmt s(_db, _cache, "UPDATE accounts SET hash = ?2 WHERE uid = ?1;");
        s.Bind(1, uid).Bind(2, hash);
        s.Step();
    }
    void InsertResetToken(const std::string& tokenHash, const ResetLink& link) override {
        Stmt s(_db, _cache,
               "INSERT OR REPLACE INTO reset_tokens (token_hash, uid, expires_at, language) VALUES (?1, ?2, ?3, ?4);");
        s.Bind(1, tokenHash).Bind(2, link.uid).Bind(3, link.expiresAt).Bind(4, link.language);
        s.Step();
    }
    // Returns expired links too, so the caller has to compare expiresAt with the time.
    std::optional<ResetLink> FindResetToken(const std::string& tokenHash) override {
        Stmt s(_db, _cache, "SELECT uid, language, expires_at FROM reset_tokens WHERE token_hash = ?1;");
        s.Bind(1, tokenHash);
        if (!s.Step()) return std::nullopt;
        return ResetLink{s.Text(0), s.Text(1), s.Int(2)};
    }
    // Ends a link by moving its expiry to now instead of deleting it, so FindResetToken still
    // finds the row for a while. The sweep first removes rows that ran out more than 86400 before
    // now: with now = 1000000, those below 913600.
    void ExpireResetToken(const std::string& tokenHash, long long now) override {
        Stmt sweep(_db, _cache, "DELETE FROM reset_tokens WHERE expires_at < ?1 - 86400;");
        sweep.Bind(1, now);
        sweep.Step();
        Stmt s(_db, _cache, "UPDATE reset_tokens SET expires_at = ?2 WHERE token_hash = ?1;");
        s.Bind(1, tokenHash).Bind(2, now);
        s.Step();
    }

    std::pair<int, long long> Throttle(const std::string& key) override {
        Stmt s(_db, _cache, "SELECT failures, until FROM throttles WHERE key = ?1;");
        s.Bind(1, key);
        if (!s.Step()) return {0, 0};
        return {static_cast<int>(s.Int(0)), s.Int(1)};
    }
    void SetThrottle(const std::string& key, int failures, long long until) override {
        // No row means no failures, which Throttle reports as {0, 0}, so clearing a key deletes
        // its row instead of storing zeros.
        if (failures <= 0) {
            Stmt s(_db, _cache, "DELETE FROM throttles WHERE key = ?1;");
            s.Bind(1, key);
            s.Step();
            return;
        }
        Stmt s(_db, _cache, "INSERT OR REPLACE INTO throttles (key, failures, until) VALUES (?1, ?2, ?3);");
        s.Bind(1, key).Bind(2, static_cast<long long>(failures)).Bind(3, until);
        s.Step();
    }
    void RecordReset(const std::string& email, const std::string& uid, long long at) override {
        Stmt s(_db, _cache, "INSERT INTO resets (email, uid, at) VALUES (?1, ?2, ?3);");
        s.Bind(1, email).Bind(2, uid).Bind(3, at);
        s.Step();
    }

protected:
    void SetStamp(const std::string& entry, long long stamp, bool emptied) override {
        // An entry with no rows left loses its stamp, so the table does not collect keys of
        // deleted entries. If only part of it was deleted, the query still finds a row and the new
        // stamp is stored. The check has to run after the transaction's node writes to see their
        // result. The key '*' is kept in any case.
        if (emptied && entry != "*") {
            Stmt rows(_db, _cache, "SELECT 1 FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) LIMIT 1;");
            rows.Bind(1, entry).Bind(2, Above(entry)).Bind(3, Past(entry));
            if (!rows.Step()) {
                Stmt s(_db, _cache, "DELETE FROM entry_stamps WHERE key = ?1;");
                s.Bind(1, entry);
                s.Step();
                return;
            }
        }
        Stmt s(_db, _cache,
               "INSERT INTO entry_stamps (key, stamp) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET stamp = excluded.stamp;");
        s.Bind(1, entry).Bind(2, stamp);
        s.Step();
    }

private:
    // The SQL must be a literal, as the cache requires, and must select uid, email, hash and
    // anonymous in this order.
    std::optional<Account> LoadAccount(const char* sql, const std::string& key) {
        Stmt s(_db, _cache, sql);
        s.Bind(1, key);
        if (!s.Step()) return std::nullopt;
        return Account{s.Text(0), s.Text(1), s.Text(2), s.Int(3) != 0};
    }
    sqlite3* _db;
    StatementCache& _cache;
};

sqlite3* OpenConnection(const std::string& file, int flags) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own lock on the connection, so two threads must never
    // use it at once; Connection::mutex sees to that in the store. A failed open usually still
    // returns a handle, which holds the message and has to be closed.
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open " + file + ": " + why);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw StoreError(why);
    }
}

// One connection and its statements, used by one transaction at a time.
struct Connection {
    sqlite3* db = nullptr;
    std::unique_ptr<StatementCache> cache = std::make_unique<StatementCache>();
    std::mutex mutex;
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        // This also runs when the SqliteStore constructor throws, for instance in a migration.
        cache.reset();
        sqlite3_close(db);
    }
};

// Writes go through one connection in turn (SQLite writes one transaction at a time anyway);
// reads through a few more, beside the writer and each other (WAL readers see the last commit).
class SqliteStore final : public CloudStore {
public:
    static constexpr int Readers = 4;

    explicit SqliteStore(const std::string& file) {
        // The writer comes first because it creates the file, switches it to WAL and brings the
        // schema up to date; the readers are opened read-only and could do none of this.
        _writer.db = OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Exec(_writer.db, "PRAGMA journal_mode=WAL;");
        // A commit is in the file (the WAL) before the answer goes out, so a killed server loses
        // nothing it acknowledged; only a power cut may lose the last commits before a sync.
        Exec(_writer.db, "PRAGMA synchronous=NORMAL;");
        Exec(_writer.db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-65536;");
        MigrateSqlite(_writer.db, kSchema);
        for (auto& reader : _readers) reader.db = OpenConnection(file, SQLITE_OPEN_READONLY);
    }

    // The first writer to find no commit under way takes every write waiting and commits them
    // as one transaction; the others wait for it and learn their own outcome.
    void Run(const std::string&, const std::function<void(StoreTxn&)>& fn) override {
        // The queue holds a pointer to this local, which is valid because Run does not return
        // before done is set. fn may run on another caller's thread, so it must not rely on
        // thread-local state, and it must not call Run itself: that call would wait for the commit
        // it is part of.
        Pending me;
        me.fn = &fn;
        std::unique_lock<std::mutex> lock(_queueMutex);
        _queue.push_back(&me);
        _queued.wait(lock, [&] { return me.done || !_committing; });
        if (!me.done) {
            _committing = true;
            std::vector<Pending*> batch;
            // Takes the whole queue, this caller's own write included. If B, C and D arrive while
            // A commits, whichever wakes first commits all three, and the other two wake to find
            // done set.
            batch.swap(_queue);
            lock.unlock();
            // Runs without the queue's lock so that new writes can line up meanwhile. Failures
            // must come back through Pending::error: an exception here would leave _committing
            // true and the waiting writers stuck.
            CommitTogether(batch);
            lock.lock();
            for (Pending* p : batch) p->done = true;
            _committing = false;
            _queued.notify_all();
        }
        if (me.error) std::rethrow_exception(me.error);
    }
    void Read(const std::function<void(StoreTxn&)>& fn) override {
        // Readers are taken in turn, busy or not, so a read may wait behind a long one. Writing in
        // fn fails, as these connections are read-only.
        Connection& reader = _readers[_next++ % Readers];
        std::lock_guard<std::mutex> lock(reader.mutex);
        Transact(reader, "BEGIN;", fn);
    }
    const char* Kind() const override { return "sqlite"; }

private:
    static void Transact(Connection& c, const char* begin, const std::function<void(StoreTxn&)>& fn) {
        Exec(c.db, begin);
        try {
            SqliteTxn txn(c.db, *c.cache);
            fn(txn);
            // Inside the transaction, so the stamps are committed or rolled back together with the
            // rows they describe.
            txn.WriteStamps();
        } catch (...) {
            sqlite3_exec(c.db, "ROLLBACK;", nullptr, nullptr, nullptr);
            throw;
        }
        Exec(c.db, "COMMIT;");
    }

    // A statement of the batch's own, prepared once.
    static void Prepared(Connection& c, const char* sql) {
        Stmt s(c.db, *c.cache, sql);
        s.Step();
    }

    struct Pending {
        const std::function<void(StoreTxn&)>* fn = nullptr;
        std::exception_ptr error;
        bool done = false;
    };

    // One transaction for the batch; a write that throws is rolled back to its savepoint alone
    // and the rest still commit. A failed commit fails every write of the batch.
    void CommitTogether(const std::vector<Pending*>& batch) {
        std::lock_guard<std::mutex> lock(_writer.mutex);
        if (batch.size() == 1) {
            try {
                Transact(_writer, "BEGIN IMMEDIATE;", *batch.front()->fn);
            } catch (...) {
                batch.front()->error = std::current_exception();
            }
            return;
        }
        try {
            // IMMEDIATE takes the write lock now, where waiting for it is covered by the busy
            // timeout and no callback has run yet.
            Exec(_writer.db, "BEGIN IMMEDIATE;");
        } catch (...) {
            for (Pending* p : batch) p->error = std::current_exception();
            return;
        }
        bool ok = true;
        for (Pending* p : batch) {
            try {
                Prepared(_writer, "SAVEPOINT one;");
            } catch (...) {
                p->error = std::current_exception();
                ok = false;
                break;
            }
            try {
                SqliteTxn txn(_writer.db, *_writer.cache);
                (*p->fn)(txn);
                txn.WriteStamps();
                Prepared(_writer, "RELEASE one;");
            } catch (...) {
                p->error = std::current_exception();
                // ROLLBACK TO undoes the write but leaves the savepoint open, hence the RELEASE.
                // If SQLite has already dropped the whole transaction, as it may on a full disk,
                // this fails and the batch is given up, because its earlier writes are gone too.
                if (sqlite3_exec(_writer.db, "ROLLBACK TO one; RELEASE one;", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    ok = false;
                    break;
                }
            }
        }
        try {
            if (!ok) throw StoreError(std::string("the write batch failed: ") + sqlite3_errmsg(_writer.db));
            Exec(_writer.db, "COMMIT;");
        } catch (...) {
            sqlite3_exec(_writer.db, "ROLLBACK;", nullptr, nullptr, nullptr);
            // Writes with an error of their own keep it; the others, including those never
            // started, get the batch's. If the second of three throws and is undone cleanly, this
            // code is not reached and the first and third commit.
            for (Pending* p : batch)
                if (!p->error) p->error = std::current_exception();
        }
    }

    std::mutex _queueMutex;
    std::condition_variable _queued;
    std::vector<Pending*> _queue;
    bool _committing = false;
    // Declared before the readers and so closed after them: the last connection to close can then
    // write the WAL back into the database file, which a read-only one cannot.
    Connection _writer;
    Connection _readers[Readers];
    std::atomic<unsigned> _next{0};
};

}  // namespace

void BackupSqliteStore(const std::string& dataDir, const std::string& file) {
    const std::string source = (std::filesystem::path(dataDir) / "cloud-server.db").string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec)) throw StoreError("there is no store at " + source);
    if (std::filesystem::exists(file, ec)) throw StoreError(file + " exists already: name a new file");
    // Written beside the target and renamed when whole, so a failed copy never looks like one.
    const std::string partial = file + ".partial";
    std::filesystem::remove(partial, ec);
    sqlite3* from = OpenConnection(source, SQLITE_OPEN_READONLY);
    sqlite3* to = nullptr;
    std::string why;
    try {
        to = OpenConnection(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // One step over every page under one read: a consistent copy while the server writes on.
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
        if (!b) throw StoreError(sqlite3_errmsg(to));
        int rc = sqlite3_backup_step(b, -1);
        // Finished before the result is looked at, so the backup object is released on failure as
        // well.
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) throw StoreError(std::string("the copy failed: ") + sqlite3_errstr(rc));
        // The copied header still says WAL; this makes the backup one plain file that needs no
        // companions.
        Exec(to, "PRAGMA journal_mode=DELETE;");
    } catch (const std::exception& e) {
        // Kept as text instead of leaving at once, so that both connections are closed on either
        // path before the file is renamed or removed.
        why = e.what();
    }
    sqlite3_close(to);
    sqlite3_close(from);
    if (why.empty()) std::filesystem::rename(partial, file, ec);
    if (!why.empty() || ec) {
        std::filesystem::remove(partial, ec);
        throw StoreError(why.empty() ? "cannot write " + file + ": " + ec.message() : why);
    }
}

std::unique_ptr<CloudStore> OpenSqliteStore(const std::string& dataDir) {
    std::error_code ec;
    // The error is not checked here: if the directory cannot be made, opening the file fails and
    // reports it. The file name must match the one in BackupSqliteStore.
    std::filesystem::create_directories(dataDir, ec);
    return std::make_unique<SqliteStore>((std::filesystem::path(dataDir) / "cloud-server.db").string());
}

}  // namespace cloudserver
