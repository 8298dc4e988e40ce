/*
 * Keeps accounts, the session and the JSON tree in one SQLite file, so the game has a cloud on a
 * single machine. Account calls pass AuthGuard(), check their input, change the users table and
 * finish in SetSession(), which stores the session and tells listeners. Tree calls pass Prepare(),
 * which checks the path and splits it, then reach the nodes table through ReadNode() or
 * WriteNode() and the shared tree code. Large writes go to a single writer thread started on first
 * use. That thread shares the connection with the callers, and _dbMutex guards it; expected
 * failures come back as error text, which the public calls turn into failed tasks.
 */
#include "engine/cloud/EmbeddedCloud.h"

#include "engine/SqlitePreferenceStore.h"

#include <sodium.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>

#include "engine/Log.h"
#include "engine/cloud/CloudAccessRules.h"
#include "engine/cloud/CloudAccountRules.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/CloudRequest.h"
#include "engine/cloud/CloudTree.h"
#include "engine/cloud/CloudTreeRows.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Rules = CloudAccountRules;

// One prepared statement, finalised on scope exit.
class Statement {
public:
    // A statement that fails to prepare leaves _stmt null. Nothing is reported here: Step() then
    // returns SQLITE_MISUSE, so callers that test for SQLITE_ROW or SQLITE_DONE see the failure
    // there.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return _stmt != nullptr; }
    Statement& Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as path + "/"
        // may be gone before Step() runs. Parameters count from 1, whereas the columns in Text()
        // and Int() count from 0.
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long value) {
        sqlite3_bind_int64(_stmt, index, value);
        return *this;
    }
    int Step() { return _stmt ? sqlite3_step(_stmt) : SQLITE_MISUSE; }
    void Reset() {
        // A reset keeps the old bindings, so they are cleared as well; otherwise a parameter left
        // unbound in the next round would reuse the last value.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    std::string Text(int column) const {
        // The text is fetched before its byte count, the order SQLite asks for, as fetching may
        // convert the value. A NULL column gives an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }
    long long Int(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// A statement that failed: the tree code passes it on and the caller rolls back.
struct SqlFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The nodes table as the rows the shared tree code reads and writes. The embedded store keeps no
// owners: every row is the one player's and nothing is counted.
class NodeRows final : public CloudRowTable {
public:
    explicit NodeRows(sqlite3* db) : _db(db) {}

    // Tries the paths in the order given and stops at the first that has a row, returning its
    // index with the stored text. The caller's order therefore decides which of several stored
    // paths wins.
    std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) override {
        Statement s(_db, "SELECT value FROM nodes WHERE path = ?1;");
        for (std::size_t i = 0; i < paths.size(); ++i) {
            s.Reset();
            s.Bind(1, paths[i]);
            int rc = s.Step();
            if (rc == SQLITE_ROW) return std::make_pair(i, s.Text(0));
            if (rc != SQLITE_DONE) Fault();
        }
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> Range(const std::string& path) override {
        // The row at path and every row below it, in key order: every key below "P" lies in
        // ["P/", "P0"), as '0' follows '/' in byte order.
        std::vector<std::pair<std::string, std::string>> out;
        Statement s(_db, "SELECT path, value FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) ORDER BY path;");
        // For path "a" this takes "a", "a/b" and "a/c/d" but leaves out "ab" and "a-b", which only
        // share the prefix.
        s.Bind(1, path).Bind(2, path + "/").Bind(3, path + "0");
        int rc;
        while ((rc = s.Step()) == SQLITE_ROW) out.emplace_back(s.Text(0), s.Text(1));
        if (rc != SQLITE_DONE) Fault();
        return out;
    }
    void ScanOwned(const std::string& path, const RowFn& fn) override {
        // Range() collects its rows before the loop starts, so fn runs with no query open on the
        // table. The empty third argument stands for the owner, which this store does not keep.
        for (const auto& [rowPath, value] : Range(path)) fn(rowPath, value, {});
    }
    void DeleteRows(const std::vector<std::string>& paths) override {
        Statement s(_db, "DELETE FROM nodes WHERE path = ?1;");
        for (const auto& path : paths) {
            s.Reset();
            s.Bind(1, path);
            // A path without a row also ends in SQLITE_DONE, so deleting something that is not
            // there is no error.
            if (s.Step() != SQLITE_DONE) Fault();
        }
    }
    void InsertMany(const std::vector<std::pair<std::string, std::string>>& rows, const std::string&) override {
        // OR REPLACE lets a row that already exists at the path be overwritten instead of failing
        // on the primary key.
        Statement s(_db, "INSERT OR REPLACE INTO nodes (path, value) VALUES (?1, ?2);");
        for (const auto& [path, value] : rows) {
            s.Reset();
            s.Bind(1, path).Bind(2, value);
            if (s.Step() != SQLITE_DONE) Fault();
        }
    }
    long long AddUsage(const std::string&, long long) override { return 0; }
    void SkippedRow(const std::string& path) override {
        Log::Warning("[Cloud] Skipped a stored value that is not JSON at \"" + CloudPath::Printable(path) + "\"");
    }

private:
    // The message is copied into the exception before the stack unwinds, so finalising the
    // statement cannot change it. ReadNode() and WriteNode() catch it and turn it into error text.
    [[noreturn]] void Fault() { throw SqlFault(sqlite3_errmsg(_db)); }

    sqlite3* _db;
};

bool SodiumReady() {
    static std::once_flag once;
    static bool ready = false;
    // sodium_init returns 0 on first success, 1 when already initialised and -1 on failure, hence
    // the test for 0 or more. call_once makes later instances reuse the first result.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

using CloudRequest::AuthFault;

template <class T>
Task<T> Fail(std::string text) {
    return Task<T>::FromError(std::move(text));
}

// Runs at each open, so each statement must accept tables that already exist. The email column is
// unique but may be NULL, and SQLite lets NULLs repeat, so many guests fit beside distinct e-mail
// accounts. The slot check limits session to one row. With WITHOUT ROWID the nodes are stored in
// path order, so reading a subtree walks neighbouring rows.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users ("
    " uid TEXT PRIMARY KEY, email TEXT UNIQUE, password_hash TEXT, anonymous INTEGER NOT NULL,"
    " created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS session (slot INTEGER PRIMARY KEY CHECK (slot = 1), uid TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS password_resets ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT NOT NULL, uid TEXT NOT NULL, requested_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;";

}  // namespace

// An empty folder gives the bare file name, relative to the working directory. The slash is added
// only when missing, so "save" and "save/" lead to the same path.
std::string EmbeddedCloud::DefaultFile(const std::string& dataDir) {
    if (dataDir.empty()) return FileName;
    return dataDir.back() == '/' ? dataDir + FileName : dataDir + "/" + FileName;
}

// Opens the store and restores the last session. If the file cannot be used, it is moved aside and
// a fresh one is tried once. When that fails too, _db stays null and the object still exists:
// AuthGuard() and Prepare() then answer with an error.
EmbeddedCloud::EmbeddedCloud(std::string file) {
    _sodium = SodiumReady();
    if (!_sodium) Log::Error("[Cloud] libsodium could not start; accounts are unavailable");
    if (file != ":memory:" && file.rfind("file:", 0) != 0) {
        std::error_code ec;  // a folder that cannot be made shows up as a file that cannot be opened
        auto folder = std::filesystem::path(file).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    }
    std::string why;
    if (!OpenFile(file, why)) {
        const bool onDisk = file != ":memory:" && file.rfind("file:", 0) != 0;
        std::error_code ec;
        std::optional<std::filesystem::path> aside;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // something that can be moved aside.
        if (onDisk && std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
            aside = SqlitePreferenceStore::MoveAside(file);
        // The second attempt writes its reason to a separate string, so both log messages below
        // give the reason the first attempt failed.
        std::string again;
        if (aside && OpenFile(file, again)) {
            _setAside = aside->string();
            Log::Warning("[Cloud] The cloud store \"" + file + "\" could not be used (" + why + "); it is kept as " +
                         _setAside + " and a fresh store was started");
        } else {
            Log::Error("[Cloud] Could not open the cloud store \"" + file + "\": " + why);
            return;
        }
    }
    // The signed-in user of the last run.
    Statement s(_db, "SELECT uid FROM session WHERE slot = 1;");
    if (s.Step() == SQLITE_ROW) {
        std::string uid = s.Text(0);
        // The session row holds only the user id; e-mail and guest state are read afresh from
        // users. _current is assigned directly here, so restoring a session does not invoke
        // _userChanged.
        if (auto row = LoadUser("uid", uid)) {
            _current = row->ToUser();
        } else {
            Log::Warning("[Cloud] The stored session names an unknown user; signed out");
            Exec("DELETE FROM session;");
        }
    }
}

// Opens the connection, creates the tables and checks the file, in that order. On failure it
// returns false with the reason in why, and _db is null again, so the constructor can call it a
// second time.
bool EmbeddedCloud::OpenFile(const std::string& file, std::string& why) {
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        // sqlite3_open_v2 usually hands back a handle even when it fails, and that handle must be
        // closed too. Callers pass LastError() as the argument, so the message is read before the
        // handle goes.
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        return false;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return fail("a folder stands where the file should be");
    // With NOMUTEX SQLite does no locking of its own for this connection, so two threads must not
    // use it at once. _dbMutex provides that exclusion once the writer thread exists.
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return fail(LastError());
    // If another connection holds a lock, SQLite retries for up to 2000 ms before it reports busy.
    sqlite3_busy_timeout(_db, 2000);
    // Making a new file holds nothing worth a sync (killed meanwhile, it is made again).
    Exec("PRAGMA synchronous=OFF;");
    Exec("PRAGMA journal_mode=WAL;");
    if (!Exec(kSchema)) return fail(LastError());
    {
        // A damaged file answers here, before anything is written into it.
        Statement check(_db, "PRAGMA quick_check;");
        // quick_check answers with a single row "ok" when it finds no problem; otherwise its rows
        // describe what is wrong.
        if (check.Step() != SQLITE_ROW || check.Text(0) != "ok") return fail("the file is damaged");
    }
    // In WAL mode NORMAL syncs at checkpoints, not at each commit. A power cut may lose the latest
    // commits but does not corrupt the file.
    Exec("PRAGMA synchronous=NORMAL;");
    return true;
}

// The writer must be joined before the connection closes, because its jobs use _db and this
// object.
EmbeddedCloud::~EmbeddedCloud() {
    if (_writer.joinable()) {
        {
            std::lock_guard lock(_jobsMutex);
            // Set under the mutex so the writer cannot miss it between testing its condition and
            // going to sleep.
            _stopWriter = true;
        }
        _jobsWake.notify_all();
        _writer.join();  // the writes handed over are finished first
    }
    if (_db) sqlite3_close(_db);
}

// Hands a job to the writer thread, which the first call starts. Jobs run one at a time in the
// order posted, which is what keeps queued writes in sequence.
void EmbeddedCloud::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_jobsMutex);
        _jobs.push_back(std::move(job));
        if (!_writer.joinable()) _writer = std::thread([this] { WriterLoop(); });
    }
    _jobsWake.notify_one();
}

void EmbeddedCloud::WriterLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_jobsMutex);
            _jobsWake.wait(lock, [this] { return _stopWriter || !_jobs.empty(); });
            // An empty queue after waking means stop was requested. While jobs remain they are
            // still run, so shutdown drains the queue first.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs without _jobsMutex, so Post() does not have to wait for a long write to finish.
        job();
    }
}

bool EmbeddedCloud::Exec(const char* sql) {
    // The mutex is recursive because SetSession() and WriteNode() already hold it when they call
    // in here.
    std::lock_guard<std::recursive_mutex> guard(_dbMutex);
    if (!_db) return false;
    char* err = nullptr;
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
    // The message copy is dropped, as callers fetch the text with LastError(); sqlite3_free
    // accepts null when there was none.
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

std::string EmbeddedCloud::LastError() const { return _db ? sqlite3_errmsg(_db) : "the store is not open"; }

// ---------------------------------------------------------------- accounts

std::optional<EmbeddedCloud::UserRow> EmbeddedCloud::LoadUser(std::string_view column, std::string_view value) const {
    std::lock_guard<std::recursive_mutex> guard(_dbMutex);
    if (!_db) return std::nullopt;
    // column is one of two fixed names chosen in this file, never outside input.
    const char* sql = column == "email"
                          ? "SELECT uid, IFNULL(email, ''), IFNULL(password_hash, ''), anonymous FROM users WHERE email = ?1;"
                          : "SELECT uid, IFNULL(email, ''), IFNULL(password_hash, ''), anonymous FROM users WHERE uid = ?1;";
    Statement s(_db, sql);
    // The value is bound, not pasted into the SQL, so quotes in an e-mail address need no
    // escaping.
    s.Bind(1, value);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return UserRow{s.Text(0), s.Text(1), s.Text(2), s.Int(3) != 0};
}

// Draws 28 random characters and repeats until users has no such id. libsodium must be ready,
// which callers ensure through AuthGuard().
std::string EmbeddedCloud::NewUserId() const {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    while (true) {
        std::string id(28, 'a');
        // sizeof counts the terminating zero, so one is taken off: 62 characters, indexes 0 to 61.
        // randombytes_uniform picks among them without bias.
        for (char& c : id) c = alphabet[randombytes_uniform(sizeof alphabet - 1)];
        if (!LoadUser("uid", id)) return id;
    }
}

// Returns nothing on success and error text on failure, the convention shared by the other helpers
// here that return an optional string.
std::optional<std::string> EmbeddedCloud::InsertUser(const UserRow& row) {
    std::lock_guard<std::recursive_mutex> guard(_dbMutex);
    Statement s(_db, "INSERT INTO users (uid, email, password_hash, anonymous, created_at) VALUES (?1, ?2, ?3, ?4, ?5);");
    s.Bind(1, row.uid);
    // A parameter left unbound is stored as NULL. Guests rely on this: an empty string would count
    // as a value, and the second guest would break the unique e-mail rule.
    if (!row.email.empty()) s.Bind(2, row.email);
    if (!row.hash.empty()) s.Bind(3, row.hash);
    s.Bind(4, row.anonymous ? 1LL : 0LL);
    s.Bind(5, static_cast<long long>(std::time(nullptr)));
    if (s.Step() != SQLITE_DONE) return "Cloud store error: " + LastError();
    return std::nullopt;
}

// Stores the session first and changes _current only when that worked, so a failed write leaves
// the user in memory as before. An empty user means signed out and deletes the row.
std::optional<std::string> EmbeddedCloud::SetSession(const std::optional<CloudUser>& user) {
    bool ok = true;
    std::unique_lock<std::recursive_mutex> guard(_dbMutex);
    if (user) {
        Statement s(_db, "INSERT OR REPLACE INTO session (slot, uid) VALUES (1, ?1);");
        s.Bind(1, user->UserId);
        ok = s.Step() == SQLITE_DONE;
    } else {
        ok = Exec("DELETE FROM session;");
    }
    if (!ok) return "Cloud store error: " + LastError();
    // Released before listeners run, so they do not hold up the writer thread, which needs this
    // mutex for its own writes.
    guard.unlock();
    // The comparison covers all three fields, so linking a guest counts as a change although the
    // id stays the same. Signing in again as the same account does not notify.
    bool changed = _current != user;
    _current = user;
    if (changed) {
        Log::Debug(user ? "[Cloud] Signed in as " + user->UserId : std::string("[Cloud] Signed out"));
        _userChanged.Invoke(user);
    }
    return std::nullopt;
}

// The common check at the start of account calls: online, store open, hashing ready. The first
// failing condition supplies the message.
std::optional<std::string> EmbeddedCloud::AuthGuard() const {
    if (!_online) return std::string(Rules::Offline);
    if (!_db) return std::string("The cloud store is not open.");
    if (!_sodium) return std::string("Password hashing is unavailable.");
    return std::nullopt;
}

Task<DependencyStatus> EmbeddedCloud::CheckDependencies() {
    return Task<DependencyStatus>::FromResult(_db && _sodium ? DependencyStatus::Available
                                                             : DependencyStatus::UnavailableOther);
}

Task<CloudUser> EmbeddedCloud::SignInAnonymously() {
    if (auto why = AuthGuard()) return Fail<CloudUser>(AuthFault(Rules::SignInFailed, *why));
    // A guest who is already signed in is returned as is, so repeated calls do not pile up
    // accounts. When nobody or an e-mail account is signed in, a new guest is created.
    if (_current && _current->IsAnonymous) return Task<CloudUser>::FromResult(*_current);
    UserRow row{NewUserId(), "", "", true};
    if (auto why = InsertUser(row)) return Fail<CloudUser>(AuthFault(Rules::SignInFailed, *why));
    if (auto why = SetSession(row.ToUser())) return Fail<CloudUser>(AuthFault(Rules::SignInFailed, *why));
    return Task<CloudUser>::FromResult(row.ToUser());
}

// Creates the account and signs it in. The cheap checks come first because hashing a password is
// slow by design, and the address is normalised before both lookup and storage so that the two
// agree.
Task<CloudUser> EmbeddedCloud::CreateUserWithEmailAndPassword(std::string_view email, std::string_view password) {
    const char* outer = Rules::CreateFailed;
    if (auto why = AuthGuard()) return Fail<CloudUser>(AuthFault(outer, *why));
    std::string normal = Rules::NormaliseEmail(email);
    if (auto why = Rules::CheckNewSignIn(normal, password)) return Fail<CloudUser>(AuthFault(outer, *why));
    if (LoadUser("email", normal)) return Fail<CloudUser>(AuthFault(outer, Rules::EmailInUse));
    char hash[crypto_pwhash_STRBYTES];
    // The result is a zero-terminated string that carries its own salt and cost settings, so one
    // column is enough to verify it later.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return Fail<CloudUser>(AuthFault(outer, "The password could not be hashed (out of memory)."));
    UserRow row{NewUserId(), normal, hash, false};
    if (auto why = InsertUser(row)) return Fail<CloudUser>(AuthFault(outer, *why));
    if (auto why = SetSession(row.ToUser())) return Fail<CloudUser>(AuthFault(outer, *why));
    Log::Info("[Cloud] Created an e-mail account");
    Log::Debug("[Cloud] The new e-mail account is " + row.uid);
    return Task<CloudUser>::FromResult(row.ToUser());
}

// Shared by both e-mail sign-ins; outer is the leading error text each caller wants. Nothing is
// changed until the password has matched.
Task<CloudUser> EmbeddedCloud::SignInEmail(const char* outer, std::string_view email, std::string_view password) {
    if (auto why = AuthGuard()) return Fail<CloudUser>(AuthFault(outer, *why));
    std::string normal = Rules::NormaliseEmail(email);
    if (!Rules::IsPlausibleEmail(normal)) return Fail<CloudUser>(AuthFault(outer, Rules::BadEmail));
    auto row = LoadUser("email", normal);
    // An account without a stored hash has no password to compare, so it is reported the same way
    // as an unknown address.
    if (!row || row->hash.empty()) return Fail<CloudUser>(AuthFault(outer, Rules::UnknownUser));
    if (crypto_pwhash_str_verify(row->hash.c_str(), password.data(), password.size()) != 0)
        return Fail<CloudUser>(AuthFault(outer, Rules::WrongPassword));
    if (auto why = SetSession(row->ToUser())) return Fail<CloudUser>(AuthFault(outer, *why));
    return Task<CloudUser>::FromResult(row->ToUser());
}

Task<CloudUser> EmbeddedCloud::SignInWithEmailAndPassword(std::string_view email, std::string_view password) {
    return SignInEmail(Rules::SignInFailed, email, password);
}

Task<CloudUser> EmbeddedCloud::SignInWithCredential(const CloudCredential& credential) {
    // Checked ahead of the online test in SignInEmail(), so an invalid credential gives the same
    // error online and offline.
    if (!credential.IsValid()) return Fail<CloudUser>(AuthFault(Rules::SignInFailed, Rules::BadCredential));
    return SignInEmail(Rules::SignInFailed, credential.Email(), credential.Password());
}

// Adds a row that PasswordResetRequests() can list later. The password stays as it is, and
// repeated requests add further rows.
Task<void> EmbeddedCloud::SendPasswordResetEmail(std::string_view email) {
    const char* outer = Rules::ResetFailed;
    if (auto why = AuthGuard()) return Fail<void>(AuthFault(outer, *why));
    std::string normal = Rules::NormaliseEmail(email);
    if (!Rules::IsPlausibleEmail(normal)) return Fail<void>(AuthFault(outer, Rules::BadEmail));
    auto row = LoadUser("email", normal);
    if (!row) return Fail<void>(AuthFault(outer, Rules::UnknownUser));
    Statement s(_db, "INSERT INTO password_resets (email, uid, requested_at) VALUES (?1, ?2, ?3);");
    s.Bind(1, normal).Bind(2, row->uid).Bind(3, static_cast<long long>(std::time(nullptr)));
    if (s.Step() != SQLITE_DONE) return Fail<void>(AuthFault(outer, "Cloud store error: " + LastError()));
    // There is no mail service on one machine: the request is recorded for a later sender.
    Log::Info("[Cloud] Password reset requested");
    Log::Debug("[Cloud] Password reset requested for account " + row->uid);
    return Task<void>::Done();
}

// Turns the signed-in guest into an e-mail account by updating its existing row. The user id does
// not change, so whatever is stored under that id still belongs to the player.
Task<CloudUser> EmbeddedCloud::LinkWithCredential(const CloudCredential& credential) {
    const char* outer = Rules::LinkFailed;
    if (auto why = AuthGuard()) return Fail<CloudUser>(AuthFault(outer, *why));
    if (!credential.IsValid()) return Fail<CloudUser>(AuthFault(outer, Rules::BadCredential));
    // Must stay ahead of the uses of _current-> below, which need a signed-in user.
    if (auto why = CloudRequest::CheckLinkable(_current)) return Fail<CloudUser>(AuthFault(outer, *why));
    std::string normal = Rules::NormaliseEmail(credential.Email());
    if (auto why = Rules::CheckNewSignIn(normal, credential.Password())) return Fail<CloudUser>(AuthFault(outer, *why));
    if (LoadUser("email", normal)) return Fail<CloudUser>(AuthFault(outer, Rules::EmailInUse));
    char hash[crypto_pwhash_STRBYTES];
    const std::string& pw = credential.Password();
    if (crypto_pwhash_str(hash, pw.data(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return Fail<CloudUser>(AuthFault(outer, "The password could not be hashed (out of memory)."));
    Statement s(_db, "UPDATE users SET email = ?1, password_hash = ?2, anonymous = 0 WHERE uid = ?3;");
    s.Bind(1, normal).Bind(2, std::string_view(hash)).Bind(3, _current->UserId);
    if (s.Step() != SQLITE_DONE) return Fail<CloudUser>(AuthFault(outer, "Cloud store error: " + LastError()));
    CloudUser linked{_current->UserId, false, normal};
    // The session row already names this id; the call is still needed to update _current and tell
    // listeners that the account is no longer a guest.
    if (auto why = SetSession(linked)) return Fail<CloudUser>(AuthFault(outer, *why));
    return Task<CloudUser>::FromResult(linked);
}

Task<void> EmbeddedCloud::SignOut() {
    // Without an open store there is no session row to delete, so clearing memory is enough.
    // AuthGuard() is not asked, so signing out also works offline.
    if (!_db) {
        _current.reset();
        return Task<void>::Done();
    }
    if (auto why = SetSession(std::nullopt)) return Fail<void>(*why);
    return Task<void>::Done();
}

std::vector<std::string> EmbeddedCloud::PasswordResetRequests() const {
    std::lock_guard<std::recursive_mutex> guard(_dbMutex);
    std::vector<std::string> out;
    if (!_db) return out;
    // Ids only grow, so this lists the oldest request first, and an address appears once per
    // request.
    Statement s(_db, "SELECT email FROM password_resets ORDER BY id;");
    while (s.Step() == SQLITE_ROW) out.push_back(s.Text(0));
    return out;
}

// ---------------------------------------------------------------- database

std::optional<std::string> EmbeddedCloud::Prepare(std::string_view path, CloudAccess access, bool admin,
                                                  std::vector<std::string>& segs) const {
    // Admin calls skip the offline test and pass a null user pointer to CheckPath(), but they
    // still need an open store and a path that passes. On success segs holds the split path that
    // ReadNode() and WriteNode() take.
    if (!admin && !_online) return CloudRequest::OfflineFault(path, access);
    if (!_db) return std::string("The cloud store is not open.");
    return CloudRequest::CheckPath(path, access, admin ? nullptr : &_current, segs);
}

std::optional<std::string> EmbeddedCloud::ReadNode(const std::vector<std::string>& segs, json& out) const {
    std::lock_guard<std::recursive_mutex> guard(_dbMutex);
    NodeRows rows(_db);
    try {
        out = CloudTreeRows::Read(rows, segs);
    } catch (const std::exception& e) {
        // Clears anything left in the result, so a failed read cannot be mistaken for data.
        out = nullptr;
        return std::string("Cloud store error: ") + e.what();
    }
    return std::nullopt;
}

// Runs the whole change as one transaction, so a failure part way leaves the old rows in place.
// The mutex is held from BEGIN to COMMIT; otherwise statements from another thread would land in
// this transaction, as both share the connection.
std::optional<std::string> EmbeddedCloud::WriteNode(const std::vector<std::string>& segs, json node) {
    std::lock_guard<std::recursive_mutex> guard(_dbMutex);
    // IMMEDIATE takes the write lock at once, so a store that is busy elsewhere is reported here,
    // before any row has been touched.
    if (!Exec("BEGIN IMMEDIATE;")) return "Cloud store error: " + LastError();
    NodeRows rows(_db);
    try {
        // The embedded store counts no owner's bytes: every row is the one player's.
        CloudTreeRows::Write(rows, segs, std::move(node), "");
    } catch (const std::exception& e) {
        Exec("ROLLBACK;");
        return std::string("Cloud store error: ") + e.what();
    }
    if (!Exec("COMMIT;")) {
        // The text is saved before the rollback, which would replace the connection's last error.
        std::string why = "Cloud store error: " + LastError();
        Exec("ROLLBACK;");
        return why;
    }
    return std::nullopt;
}

Task<DataSnapshot> EmbeddedCloud::DoRead(std::string_view path, bool admin) {
    std::vector<std::string> segs;
    if (auto why = Prepare(path, CloudAccess::Read, admin, segs)) return Fail<DataSnapshot>(*why);
    json value;
    if (auto why = ReadNode(segs, value)) return Fail<DataSnapshot>(*why);
    // The snapshot's key is the last path segment: reading "a/b" gives key "b". This relies on
    // Prepare() leaving at least one segment.
    return Task<DataSnapshot>::FromResult(DataSnapshot(segs.back(), std::move(value)));
}

// The common path for writes that run on the calling thread. Keys are checked on the whole tree
// before anything is stored, so one bad key rejects the entire write.
Task<void> EmbeddedCloud::Write(std::string_view path, json node, bool admin) {
    std::vector<std::string> segs;
    if (auto why = Prepare(path, CloudAccess::Write, admin, segs)) return Fail<void>(*why);
    if (auto why = CloudTree::CheckKeys(node)) return Fail<void>(*why);
    if (auto why = WriteNode(segs, CloudTree::Prune(std::move(node)))) return Fail<void>(*why);
    return Task<void>::Done();
}

Task<DataSnapshot> EmbeddedCloud::Read(std::string_view path) { return DoRead(path, false); }

Task<void> EmbeddedCloud::WriteJson(std::string_view path, std::string_view text) {
    if (text.size() > CloudTree::MaxBodyBytes)
        return Fail<void>(CloudRequest::TooLarge(path));
    // A large tree (a long career) is parsed and stored off the frame; a write that follows one
    // still in hand waits its turn behind it.
    if (text.size() >= LargeBodyBytes || _pendingWrites.load() > 0) return WriteLater(path, std::string(text));
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // next, where it would otherwise throw.
    json node = json::parse(text, nullptr, false);
    if (node.is_discarded())
        return Fail<void>(CloudRequest::Unparsable(path));
    return Write(path, std::move(node), false);
}

// Checks the path and access now, on the calling thread, then queues parsing and storing. The
// write is therefore judged against the user signed in at the time of the call, even if that
// changes before the job runs.
Task<void> EmbeddedCloud::WriteLater(std::string_view path, std::string text) {
    std::vector<std::string> segs;
    if (auto why = Prepare(path, CloudAccess::Write, false, segs)) return Fail<void>(*why);
    TaskSource<void> done;
    // Counted before posting, so a WriteJson() that comes next sees it and queues behind, however
    // small its own text.
    ++_pendingWrites;
    // The job owns copies of what it needs. path is only a view that may be gone by then, so its
    // error text is built now. Capturing this holds up because the destructor joins the writer.
    Post([this, segs = std::move(segs), text = std::move(text), done, unparsable = CloudRequest::Unparsable(path)]() mutable {
        json node = json::parse(text, nullptr, false);
        std::optional<std::string> why;
        if (node.is_discarded()) why = unparsable;
        else if (auto keys = CloudTree::CheckKeys(node)) why = keys;
        else why = WriteNode(segs, CloudTree::Prune(std::move(node)));
        // Lowered before the task completes, so code that reacts to the result no longer counts
        // this write as pending.
        --_pendingWrites;
        if (why) done.SetError(*why);
        else done.SetResult();
    });
    return done.GetTask();
}

Task<void> EmbeddedCloud::WriteString(std::string_view path, std::string_view value) {
    // A plain string obeys the same limit as a JSON body (its quotes included).
    if (value.size() + 2 > CloudTree::MaxBodyBytes)
        return Fail<void>(CloudRequest::TooLarge(path));
    // The text is stored as a JSON string and not parsed: "7" stays a string and does not become a
    // number.
    return Write(path, json(std::string(value)), false);
}

// Deleting is a write of null, so it passes the same path and access checks as other writes.
Task<void> EmbeddedCloud::Remove(std::string_view path) { return Write(path, nullptr, false); }

// Writes on the calling thread whatever the size of the text, so the result is already settled
// when the task is returned.
Task<void> EmbeddedCloud::AdminWriteJson(std::string_view path, std::string_view text) {
    json node = json::parse(text, nullptr, false);
    if (node.is_discarded())
        return Fail<void>(CloudRequest::Unparsable(path));
    return Write(path, std::move(node), true);
}

Task<void> EmbeddedCloud::AdminRemove(std::string_view path) { return Write(path, nullptr, true); }

Task<DataSnapshot> EmbeddedCloud::AdminRead(std::string_view path) { return DoRead(path, true); }

}  // namespace engine
