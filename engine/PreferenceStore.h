#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

    virtual std::optional<PreferenceValue> Find(std::string_view key) const = 0;
    virtual void Set(std::string_view key, PreferenceValue value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change durable. Each Set of the SQLite store is already committed, so there it
    // only checkpoints the journal; callers may still call it where the game flushes.
    virtual void Save() = 0;
    // How many writes (Set, DeleteKey, DeleteAll) have failed to reach the store's medium so far;
    // a caller compares it before and after its writes. Stores that cannot fail answer 0.
    virtual std::uint64_t WriteFailures() const { return 0; }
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
