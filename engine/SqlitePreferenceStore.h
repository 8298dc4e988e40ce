#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file in the data folder, in WAL mode with full syncs.
//  - The values are held in memory, so reads never touch the disk and a write is seen at once.
//  - The file is written by a thread of its own, so no frame waits for the disk. A write outside
//    a batch is one transaction; a batch (PreferenceStore::BeginBatch) is one transaction with
//    one sync, whole or not at all after a crash, and its task completes once it is durable.
//    Batches that queue up while the thread is busy go to the disk together, and single writes
//    wait a few hundredths of a second for company (a batch or Save sends them at once).
//  - A write that fails (disk full) is logged, counted in WriteFailures and faults its batch;
//    the value still holds for this run.
// Main thread only, apart from the writer thread it owns.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the file (and its folder). nullptr when it cannot be used; the reason goes
    // to *error when given. Nothing is logged. A file that opens but cannot be written (read-only)
    // opens as a read-only store.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file, std::string* error = nullptr);
    // Reads the file without ever writing it (nor its journal): every write fails at once and
    // every batch faults, while the values still hold for the run.
    static std::unique_ptr<SqlitePreferenceStore> OpenReadOnly(const std::filesystem::path& file,
                                                               std::string* error = nullptr);

    // What the game got when it opened its preference file.
    struct Opened {
        enum class How {
            Kept,      // the file is in use: what is written is kept
            SetAside,  // the file could not be used: it was moved aside (kept) and a fresh one started
            ReadOnly,  // the file could be read but not written: the career loads, nothing is kept
            NotKept,   // no file at all could be used: the run starts empty and nothing is kept
        };
        std::unique_ptr<PreferenceStore> store;
        How how = How::Kept;
        std::filesystem::path setAside;  // where the unusable file went (SetAside)
        std::string reason;              // why the file could not be used, for the log
        bool Keeps() const { return how == How::Kept || how == How::SetAside; }
    };
    // Opens the game's file so that the store is durable or says so. A file that cannot be used
    // (not a database, cut, another schema, a folder in its place, read-only) is renamed to
    // "<name>.aside-<UTC time>" beside it, never deleted, and a fresh file is started; the values
    // that could still be read from it are carried into the fresh one. Where nothing can be
    // written in the folder, the values that can be read are served from memory and every write
    // fails. Logs one line for anything but a plain open.
    static Opened OpenForGame(const std::filesystem::path& file);

    // Renames an unusable file (with its journal files) to a free "<name>.aside-<UTC time>" beside
    // it; where it went, or none with the reason in `error`. Shared with the embedded cloud's file.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error = nullptr);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Set(std::string_view key, PreferenceValue value) override;
    void SetShared(std::string_view key, SharedValue value) override;
    bool Holds(std::string_view key, const SharedValue& value) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Asks the writer to fold the journal into the main file; does not wait.
    void Save() override;
    std::uint64_t WriteFailures() const override { return _writeFailures.load(); }

    // Waits until everything written so far is on the disk (tests, shutdown).
    void Flush();
    // Syncs made so far: one per transaction and one per journal checkpoint.
    std::uint64_t SyncCount() const { return _syncs.load(); }
    bool IsReadOnly() const { return _readOnly; }
    const std::filesystem::path& file() const { return _file; }

protected:
    void CommitWrites(TaskSource<void> done) override;

private:
    struct Token {
        explicit Token() = default;
    };

public:
    explicit SqlitePreferenceStore(Token) {}  // built only through Open

private:
    struct Op {
        enum class Kind { Upsert, Delete, DeleteAll } kind = Kind::Upsert;
        std::string key;
        std::shared_ptr<const PreferenceValue> value;  // shared with the values in memory: no copy
    };
    struct Job {
        std::vector<Op> ops;
        std::optional<TaskSource<void>> done;
        bool checkpoint = false;
    };

    static std::unique_ptr<SqlitePreferenceStore> OpenWith(const std::filesystem::path& file, bool readOnly,
                                                           std::string* error);
    void Write(Op op);
    void Submit(Job job);
    void WriterLoop();
    bool RunOp(const Op& op, std::string& error);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
    void MoveToLargePages();

    std::filesystem::path _file;
    bool _readOnly = false;
    sqlite3* _db = nullptr;  // the writer thread's once it runs
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::map<std::string, std::shared_ptr<const PreferenceValue>, std::less<>> _values;
    std::vector<Op> _batch;  // the writes of the open batch

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _queue;
    bool _busy = false;
    bool _stop = false;
    int _flushing = 0;
    std::thread _writer;
    std::atomic<std::uint64_t> _writeFailures{0};
    std::atomic<std::uint64_t> _syncs{0};
    int _pageSize = 0;
    bool _checkpointDue = false;  // the writer's: the journal has grown past its fold size
};

}  // namespace engine
