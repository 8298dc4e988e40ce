/*
 * Keeps preferences in a SQLite table while answering every lookup from a map in memory. Opening
 * loads the whole table; after that a change updates the map at once and travels as an Op, alone
 * or in a batch, through a queue to one writer thread. That thread joins what has queued up into a
 * single transaction and then completes the waiting tasks. The mutex covers the queue and the
 * stop, busy and flush marks, not the map, which the writer does not touch. OpenForGame sits above
 * this and falls back step by step when the file cannot be written.
 */
#include "engine/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"

namespace engine {

namespace {
// Kinds in the "kind" column.
constexpr int kInt = 0;
// These numbers are stored in each row, so changing one would make existing files load with the
// wrong type.
constexpr int kFloat = 1;
constexpr int kString = 2;
// The journal is folded into the main file once it holds this much, after the commit that grew it
// has been reported durable (the fold is no part of any save's wait).
constexpr std::int64_t kCheckpointBytes = 8 << 20;
// Large pages: a long career's record (megabytes of cipher text) is written in few pages, each
// one write to the journal, where small pages cost a write, a link and a lookup each.
constexpr int kPageSize = 64 * 1024;
// How long single writes wait for company before they go to the disk.
constexpr std::chrono::milliseconds kGatherTime{40};

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite may fail without allocating a message, so the connection's own text stands in.
    // Freeing a null message does nothing.
    if (error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string* error) {
    // The persistent flag tells SQLite that the statement will be kept for a long time. On failure
    // *out is null, which sqlite3_finalize accepts.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
    if (error) *error = sqlite3_errmsg(db);
    return false;
}

// "file:" URI of a path, with the characters a URI gives meaning to escaped.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        // A '#' (0x23) becomes "%23"; left alone it would end the path. The query is appended
        // unescaped, since its '?' has to keep its meaning.
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + query;
}

// Whether a new file can be made in the folder: asked of the folder itself, which also answers
// truly for a user whom permission bits do not stop.
bool FolderTakesFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    // An error here needs no check of its own, because the open below then fails as well.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    // O_EXCL makes the open fail if the name is taken, so an existing file is not opened and then
    // removed as if it were the probe.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return true;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

// Renames a file within its own folder to a name that is still free, and returns that name. The
// file must not be open in this process while it moves.
std::optional<std::filesystem::path> SqlitePreferenceStore::MoveAside(const std::filesystem::path& file,
                                                                      std::string* error) {
    std::error_code ec;
    const std::string base = file.string() + ".aside-" + UtcStamp();
    std::filesystem::path target = base;
    // The stamp counts whole seconds, so a second move within one second would pick the same name,
    // and rename replaces an existing target without asking. Taken names are followed by "-2",
    // "-3" and so on. symlink_status also sees a link that points nowhere.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    // SQLite finds the journal by the main file's name, and commits not yet folded in exist only
    // there, so it has to move under the matching new name.
    for (const char* journal : {"-wal", "-shm"}) {
        std::filesystem::path from = file.string() + journal;
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
            std::filesystem::rename(from, target.string() + journal, ec);
    }
    return target;
}

// Opens the connection, loads all rows into _values and, for a writable store, prepares the
// statements and starts the writer. Any failure on the way returns null, and the half-built store
// cleans up through its destructor.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenWith(const std::filesystem::path& file,
                                                                       bool readOnly, std::string* error) {
    auto store = std::make_unique<SqlitePreferenceStore>(Token{});
    store->_file = file;
    std::error_code ec;
    sqlite3* db = nullptr;
    auto fail = [&](std::string why) -> std::unique_ptr<SqlitePreferenceStore> {
        if (error) *error = std::move(why);
        return nullptr;  // the destructor closes the handle
    };
    if (readOnly) {
        // A journal left by a crash is read when the folder allows it; else the main file alone.
        for (const char* query : {"?mode=ro", "?immutable=1"}) {
            // A failed open can still leave a handle behind, so the first round's handle is closed
            // before the second try.
            if (store->_db) sqlite3_close_v2(std::exchange(store->_db, nullptr));
            // NOMUTEX means the connection must not be used by two threads at once. It belongs to
            // the opening thread until the writer starts.
            if (sqlite3_open_v2(FileUri(file, query).c_str(), &store->_db,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
                continue;
            sqlite3_stmt* probe = nullptr;
            // Opening does not read the file yet; this query does, and so shows whether this way
            // of opening works. If neither way does, the last handle stays and the load below
            // reports the reason.
            if (Prepare(store->_db, "SELECT count(*) FROM preferences", &probe, nullptr) &&
                sqlite3_step(probe) == SQLITE_ROW) {
                sqlite3_finalize(probe);
                break;
            }
            sqlite3_finalize(probe);
        }
        if (!store->_db) return fail("cannot open the file to read it");
        db = store->_db;
        store->_readOnly = true;
    } else {
        if (std::filesystem::is_directory(file, ec)) return fail("a folder stands where the file should be");
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (sqlite3_open_v2(file.string().c_str(), &store->_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            return fail(store->_db ? sqlite3_errmsg(store->_db) : "out of memory");
        db = store->_db;
        // Waits up to two seconds for another connection's lock before giving up.
        sqlite3_busy_timeout(db, 2000);
        // A file that is not a database fails here, at its first read. Making a new file holds
        // nothing worth a sync (killed meanwhile, it is made again); everything after is synced.
        std::string why;
        // The page size takes on a new file only (an older file is moved to it by the writer).
        const std::string pageSize = "PRAGMA page_size=" + std::to_string(kPageSize) + ";";
        // The page size has to be set before WAL mode, which fixes it. The chain stops at the
        // first failure, so why holds that step's message. A negative cache size is in KiB, here
        // 16 MiB.
        if (!Exec(db, "PRAGMA synchronous=OFF;", &why) || !Exec(db, pageSize.c_str(), &why) ||
            !Exec(db, "PRAGMA journal_mode=WAL;", &why) ||
            !Exec(db,
                  "CREATE TABLE IF NOT EXISTS preferences ("
                  " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                  &why) ||
            !Exec(db, "PRAGMA synchronous=FULL;", &why) || !Exec(db, "PRAGMA cache_size=-16384;", &why))
            return fail(why);
        // SQLite may open a write-protected file read-only even though writing was asked for, so
        // the outcome is checked here.
        store->_readOnly = sqlite3_db_readonly(db, "main") == 1;
    }

    sqlite3_stmt* all = nullptr;
    std::string why;
    if (!Prepare(db, "SELECT key, kind, value FROM preferences", &all, &why)) return fail(why);
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(all, 0);
        if (!k) continue;
        // The length comes from SQLite, not from a terminating zero, and is asked for after the
        // text so that it counts the UTF-8 bytes.
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_int(all, 1)) {
            case kInt:
                store->_values[key] = std::make_shared<const PreferenceValue>(
                    static_cast<int>(sqlite3_column_int64(all, 2)));
                break;
            case kFloat:
                store->_values[key] = std::make_shared<const PreferenceValue>(
                    static_cast<float>(sqlite3_column_double(all, 2)));
                break;
            case kString: {
                const unsigned char* v = sqlite3_column_text(all, 2);
                // A NULL in the value column loads as an empty string.
                store->_values[key] = std::make_shared<const PreferenceValue>(
                    v ? std::string(reinterpret_cast<const char*>(v), static_cast<size_t>(sqlite3_column_bytes(all, 2)))
                      : std::string());
                break;
            }
            // The row stays in the file; it is merely absent from the map.
            default: Log::Warning("[Preferences] Skipping a stored value of unknown kind."); break;
        }
    }
    sqlite3_finalize(all);
    // The loop also ends on a read error. Refusing the store then keeps a partly loaded map from
    // passing for the whole record.
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    // A read-only store has no statements and no writer thread, which is why the writing methods
    // test _readOnly first.
    if (store->_readOnly) return store;

    if (!Prepare(db,
                 "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &store->_upsert, &why) ||
        !Prepare(db, "DELETE FROM preferences WHERE key = ?1", &store->_delete, &why) ||
        !Prepare(db, "DELETE FROM preferences", &store->_deleteAll, &why)) {
        return fail(why);
    }
    sqlite3_stmt* page = nullptr;
    if (Prepare(db, "PRAGMA page_size", &page, nullptr) && sqlite3_step(page) == SQLITE_ROW)
        store->_pageSize = sqlite3_column_int(page, 0);
    sqlite3_finalize(page);
    // Registering this hook replaces SQLite's automatic checkpoint, so during normal running the
    // journal is folded in by WriterLoop.
    sqlite3_wal_hook(db, &SqlitePreferenceStore::OnWalCommit, store.get());
    // An older file with small pages is moved to large ones before the first write; Flush waits.
    store->_busy = store->_pageSize < kPageSize;
    // Started last, since from here on the connection and its statements belong to the writer. The
    // raw pointer stays valid because the store lives on the heap and its destructor joins the
    // thread.
    store->_writer = std::thread([s = store.get()] { s->WriterLoop(); });
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                                   std::string* error) {
    return OpenWith(file, false, error);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenReadOnly(const std::filesystem::path& file,
                                                                           std::string* error) {
    return OpenWith(file, true, error);
}

// Tries the file for writing, then a fresh file beside the old one, then the old one read-only,
// then memory alone. Each way out sets out.store, so the caller gets a store in every case.
SqlitePreferenceStore::Opened SqlitePreferenceStore::OpenForGame(const std::filesystem::path& file) {
    Opened out;
    std::string error;
    std::unique_ptr<SqlitePreferenceStore> readable;
    if (auto store = Open(file, &error)) {
        if (!store->IsReadOnly()) {
            out.store = std::move(store);
            return out;
        }
        error = "the file is read-only";
        readable = std::move(store);
    }
    out.reason = error;
    std::error_code ec;
    // Asks about the name itself, so a link that points nowhere counts as present and is moved
    // aside too.
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    if (!readable && present && std::filesystem::is_regular_file(file, ec)) readable = OpenReadOnly(file);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");

    if (FolderTakesFiles(folder)) {
        std::string why;
        std::optional<std::filesystem::path> aside;
        if (present) {
            // Closed first, so nothing of it is open while it moves.
            std::map<std::string, std::shared_ptr<const PreferenceValue>, std::less<>> carried;
            // Copies the shared pointers, not the values, so they outlive the store that is closed
            // on the next line.
            if (readable) carried = readable->_values;
            readable.reset();
            aside = MoveAside(file, &why);
            if (aside) {
                if (auto fresh = Open(file, &why); fresh && !fresh->IsReadOnly()) {
                    // Batching puts all carried values into one job, so they are written in one
                    // transaction instead of one for each gathering round.
                    fresh->BeginBatch();
                    for (auto& [key, value] : carried) fresh->Set(key, *value);
                    fresh->CommitBatch();
                    // Waits until the writer has dealt with the job before the outcome is
                    // reported.
                    fresh->Flush();
                    Log::Warning("[Preferences] The preference file " + file.string() + " could not be used (" +
                                 out.reason + "); it is kept as " + aside->string() + " and a fresh file was started" +
                                 (carried.empty() ? std::string(".")
                                                  : ", with the " + std::to_string(carried.size()) +
                                                        " values that could still be read."));
                    out.store = std::move(fresh);
                    out.how = Opened::How::SetAside;
                    out.setAside = *aside;
                    return out;
                }
            }
            // why holds the message of whichever step failed last: the move, or the opening of the
            // fresh file.
            if (!aside) out.reason += "; it cannot be moved aside: " + why;
            else out.reason += "; no fresh file can be started: " + why;
            // Read where it now lies, so the career still loads for this run.
            readable = OpenReadOnly(aside ? *aside : file);
        }
    }
    if (readable) {
        Log::Error("[Preferences] The preference file " + file.string() + " can be read but not written (" +
                   out.reason + "); this run's progress will not be kept.");
        out.store = std::move(readable);
        out.how = Opened::How::ReadOnly;
        return out;
    }
    Log::Error("[Preferences] No preference file can be used in " + folder.string() + " (" + out.reason +
               "); this run's progress will not be kept.");
    auto memory = std::make_unique<MemoryPreferenceStore>();
    memory->RefuseToKeep("no preference file can be written");
    out.store = std::move(memory);
    out.how = Opened::How::NotKept;
    return out;
}

// Lets the writer finish its queue before anything it uses is released; jobs already submitted are
// still attempted.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (_writer.joinable()) {
        {
            // Set under the mutex so that the writer cannot miss it between testing its condition
            // and going to sleep.
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _writer.join();
    }
    // Statements go before the connection they belong to. For a store without a writer these are
    // null, which SQLite accepts.
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_finalize(_deleteAll);
    if (_db) sqlite3_close_v2(_db);
}

// Returns a copy, so a later Set or DeleteKey does not affect what the caller holds.
std::optional<PreferenceValue> SqlitePreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return *it->second;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

// Sends a change that the map already shows on its way to the file. In a read-only store it is
// counted as a failure and goes no further, so the value lasts for this run.
void SqlitePreferenceStore::Write(Op op) {
    if (_readOnly) {
        ++_writeFailures;
        return;
    }
    if (InBatch()) {
        // Held back until CommitWrites hands the whole batch over as one job.
        _batch.push_back(std::move(op));
        return;
    }
    Job job;
    job.ops.push_back(std::move(op));
    Submit(std::move(job));
}

void SqlitePreferenceStore::Set(std::string_view key, PreferenceValue value) {
    SetShared(key, std::make_shared<const PreferenceValue>(std::move(value)));
}

void SqlitePreferenceStore::SetShared(std::string_view key, SharedValue value) {
    // The map and RunOp both dereference the pointer without a test, so a null must not get in.
    if (!value) return;
    auto it = _values.find(key);
    if (it != _values.end()) it->second = value;
    else _values.emplace(std::string(key), value);
    // The map and the queued op share one immutable value, so the writer can read it without a
    // lock. A later Set gives the map a new pointer and leaves the queued one as it was.
    Write(Op{Op::Kind::Upsert, std::string(key), std::move(value)});
}

bool SqlitePreferenceStore::Holds(std::string_view key, const SharedValue& value) const {
    auto it = _values.find(key);
    if (it == _values.end() || !value) return false;
    // Comparing pointers first spares comparing long strings. The type counts too: an int 1 does
    // not equal a float 1.
    return it->second == value || *it->second == *value;  // the same value, or one equal to it
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // A key that is absent costs no write.
    if (it == _values.end()) return;
    _values.erase(it);
    Write(Op{Op::Kind::Delete, std::string(key), nullptr});
}

void SqlitePreferenceStore::DeleteAll() {
    _values.clear();
    // Queued even when the map is empty, so rows that were skipped at loading are removed as well.
    Write(Op{Op::Kind::DeleteAll, {}, nullptr});
}

// Submits the collected batch and completes done from the writer thread. An empty batch is
// submitted too; its done then completes after the jobs ahead of it have been handled.
void SqlitePreferenceStore::CommitWrites(TaskSource<void> done) {
    if (_readOnly) {
        _batch.clear();
        done.SetError("the preference file is read-only");
        return;
    }
    Job job;
    job.ops = std::move(_batch);
    _batch.clear();
    job.done = std::move(done);
    Submit(std::move(job));
}

// Asks for a checkpoint through a job without ops and returns at once. Use Flush to wait for it.
void SqlitePreferenceStore::Save() {
    if (_readOnly) return;
    Job job;
    job.checkpoint = true;
    Submit(std::move(job));
}

void SqlitePreferenceStore::Submit(Job job) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
}

void SqlitePreferenceStore::Flush() {
    std::unique_lock lock(_mutex);
    ++_flushing;  // nothing gathers while someone waits
    _wake.notify_one();
    // Both conditions are needed: the writer empties the queue before it starts writing, so an
    // empty queue alone does not mean the data has reached the disk.
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
    --_flushing;
}

// Binds one op to its prepared statement and runs it. It is called by the writer inside an open
// transaction, and the caller rolls back when it returns false.
bool SqlitePreferenceStore::RunOp(const Op& op, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    switch (op.kind) {
        case Op::Kind::Upsert: {
            statement = _upsert;
            // SQLITE_STATIC makes SQLite use the op's bytes in place, so the op must stay alive
            // and unchanged until the bindings are cleared below.
            sqlite3_bind_text(statement, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
            if (auto* i = std::get_if<int>(op.value.get())) {
                sqlite3_bind_int(statement, 2, kInt);
                sqlite3_bind_int64(statement, 3, *i);
            } else if (auto* f = std::get_if<float>(op.value.get())) {
                sqlite3_bind_int(statement, 2, kFloat);
                sqlite3_bind_double(statement, 3, static_cast<double>(*f));  // exact: every float is a double
            } else {
                const std::string& s = std::get<std::string>(*op.value);
                sqlite3_bind_int(statement, 2, kString);
                sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            break;
        }
        case Op::Kind::Delete:
            statement = _delete;
            sqlite3_bind_text(statement, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
            break;
        case Op::Kind::DeleteAll: statement = _deleteAll; break;
    }
    int rc = sqlite3_step(statement);
    // Done after a failure too, as the statement is reused and must not remain active when the
    // transaction ends.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    error = "could not store '" + op.key + "': " + sqlite3_errmsg(_db);
    return false;
}

// SQLite calls this on the writer thread during COMMIT, with the number of pages now in the
// journal. It just sets a mark; WriterLoop does the checkpoint afterwards.
int SqlitePreferenceStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SqlitePreferenceStore*>(self);
    ++store->_syncs;
    // With 64 KiB pages the limit of 8,388,608 bytes is reached at 128 pages, with 4 KiB pages at
    // 2048. The product is taken in 64 bits.
    if (std::int64_t(pages) * std::max(store->_pageSize, 512) >= kCheckpointBytes) store->_checkpointDue = true;
    return SQLITE_OK;
}

void SqlitePreferenceStore::MoveToLargePages() {
    // VACUUM rewrites the file in the new page size; it runs under a rollback journal (a file in
    // WAL mode keeps its page size), so killed midway the file is as it was.
    std::string error;
    const std::string pageSize = "PRAGMA page_size=" + std::to_string(kPageSize) + ";";
    const bool moved = Exec(_db, "PRAGMA journal_mode=DELETE;", &error) && Exec(_db, pageSize.c_str(), &error) &&
                       Exec(_db, "VACUUM;", &error);
    std::string back;
    // Run whether or not the move worked, because normal writing relies on WAL. An earlier error
    // is kept, as it explains the failure better.
    if (!Exec(_db, "PRAGMA journal_mode=WAL;", &back) && error.empty()) error = back;
    if (moved) {
        // Changed on success alone, so OnWalCommit goes on measuring with the real page size.
        // After a failure the next opening tries again.
        _pageSize = kPageSize;
        ++_syncs;
    } else {
        Log::Warning("[Preferences] " + _file.string() + " keeps its small pages (" + error + ")");
    }
}

// Body of the writer thread: first the page move if one is due, then rounds of waiting, gathering,
// writing and reporting until the store stops.
void SqlitePreferenceStore::WriterLoop() {
    if (_pageSize < kPageSize) {
        MoveToLargePages();
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(_mutex);
            // A stop with jobs still queued does not end the loop; they are written first.
            _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping, with everything written
            // Single writes nobody waits on (settings, markers) gather for a moment, so the
            // handful a screen makes at once costs one sync; a batch goes at once.
            auto awaited = [this] {
                if (_stop || _flushing > 0) return true;
                for (const Job& job : _queue)
                    if (job.done || job.checkpoint) return true;
                return false;
            };
            // Three settings stored within 40 ms share one transaction. A Flush, a stop or an
            // awaited job ends the wait early.
            if (!awaited()) _wake.wait_for(lock, kGatherTime, awaited);
            // Swapping under the lock lets callers go on submitting during the disk work. _busy is
            // set under the same lock, so Flush cannot find the queue empty and the writer
            // seemingly idle.
            jobs.swap(_queue);
            _busy = true;
        }
        // Everything that queued up goes to the disk as one transaction with one sync.
        bool checkpoint = false;
        size_t ops = 0;
        for (const Job& job : jobs) {
            checkpoint = checkpoint || job.checkpoint;
            ops += job.ops.size();
        }
        std::string error;
        bool ok = true;
        if (ops > 0) {
            // IMMEDIATE takes the write lock at the start, so a conflict with another connection
            // shows up before any op has run.
            ok = Exec(_db, "BEGIN IMMEDIATE", &error);
            for (const Job& job : jobs)
                for (const Op& op : job.ops)
                    if (ok) ok = RunOp(op, error);
            if (ok) ok = Exec(_db, "COMMIT", &error);
            if (!ok) {
                Exec(_db, "ROLLBACK", nullptr);
                // One failing op undoes the whole round, so all ops count. With jobs of 3 and 2
                // ops and a failure in the last, 5 are added and both jobs report the error.
                _writeFailures += ops;
                Log::Error("[Preferences] " + _file.string() + ": " + error);
            }
        }
        for (Job& job : jobs) {
            if (!job.done) continue;
            // Reached after COMMIT has returned, which with synchronous=FULL means the journal has
            // been synced. _mutex is not held, so code that resumes here can submit again.
            if (ok) job.done->SetResult();
            else job.done->SetError(error);
        }
        if (checkpoint || std::exchange(_checkpointDue, false)) {
            // PASSIVE folds in what it can without waiting for other connections.
            sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            ++_syncs;
        }
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        // Wakes Flush, which tests the queue again and keeps waiting if new jobs have arrived
        // meanwhile.
        _idle.notify_all();
    }
}

}  // namespace engine
