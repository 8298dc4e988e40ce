#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/Task.h"

namespace engine {

// A stored preference: one key holds one value of one type at a time.
using PreferenceValue = std::variant<int, float, std::string>;

// The local key-value store of ints, floats and strings that outlives a run.
//  - Get* of a key that is absent, or that holds another type, yields the default.
//  - Set* replaces whatever the key held, of any type.
//  - HasKey is true whatever the type.
// Implementations: SqlitePreferenceStore (on disk) and MemoryPreferenceStore (tests).
// Main thread only.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, PreferenceValue(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, PreferenceValue(value)); }
    void SetString(std::string_view key, std::string_view value) { Set(key, PreferenceValue(std::string(value))); }

    // A value the caller keeps as well (a long career's record): a store that can share it
    // holds it without a copy, and Holds tells later whether the key still has it.
    using SharedValue = std::shared_ptr<const PreferenceValue>;
    virtual void SetShared(std::string_view key, SharedValue value) { Set(key, *value); }
    virtual bool Holds(std::string_view key, const SharedValue& value) const {
        auto held = Find(key);
        return held && value && *held == *value;
    }

    virtual std::optional<PreferenceValue> Find(std::string_view key) const = 0;
    virtual void Set(std::string_view key, PreferenceValue value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change durable. Each Set of the SQLite store is already committed, so there it
    // only checkpoints the journal; callers may still call it where the game flushes.
    virtual void Save() = 0;
    // How many writes (Set, DeleteKey, DeleteAll) have failed to reach the store's medium so far;
    // a caller compares it before and after its writes. Stores that cannot fail answer 0. A store
    // that writes in the background counts a failure once it is known (see CommitBatch).
    virtual std::uint64_t WriteFailures() const { return 0; }

    // Groups every write until the matching CommitBatch into one change, which reaches the medium
    // whole or not at all and is made durable with one sync. Batches nest: only the outermost
    // one commits, and every CommitBatch of it answers the same task.
    void BeginBatch();
    // Ends a batch. The task completes once the change is durable, or faults with the reason
    // when it could not be stored; reads see the new values at once either way (for this run).
    Task<void> CommitBatch();
    bool InBatch() const { return _batchDepth > 0; }

protected:
    // The outermost batch ends: make its writes durable and settle `done`. By default the writes
    // are already where they go.
    virtual void CommitWrites(TaskSource<void> done) { done.SetResult(); }

private:
    int _batchDepth = 0;
    std::optional<TaskSource<void>> _batchDone;
};

// Begin and commit of a batch in one scope: the writes made while it lives are one change.
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store) : _store(&store) { store.BeginBatch(); }
    ~PreferenceBatch() {
        if (_store) _store->CommitBatch();
    }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;
    // Ends the batch now; the task tells when it is durable.
    Task<void> Commit() {
        PreferenceStore* store = std::exchange(_store, nullptr);
        return store ? store->CommitBatch() : Task<void>::Done();
    }

private:
    PreferenceStore* _store;
};

// The store game code uses. Until one is set, a process-wide in-memory store answers, so code
// under test never touches the disk by accident.
class Preferences {
public:
    static PreferenceStore& current();
    // Not owned; it must outlive its use. nullptr restores the built-in in-memory store.
    static void SetCurrent(PreferenceStore* store);
};

}  // namespace engine
