#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file in the data folder, in WAL mode, every Set and
// Delete committed at once (synchronous=FULL), so a crash loses nothing that was set. The values
// are also held in memory, so reads never touch the disk; should a write fail (disk full), the
// error is logged, counted in WriteFailures, and the value still holds for this run.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the file (and its folder). nullptr when it cannot be used; the reason goes
    // to *error when given. Nothing is logged.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file, std::string* error = nullptr);
    // Opens the file, or logs one error line naming it and the reason and answers with an
    // in-memory store, so the game runs (without keeping its settings) instead of crashing.
    // An unreadable file is left as it is for inspection.
    static std::unique_ptr<PreferenceStore> OpenOrFallback(const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Set(std::string_view key, PreferenceValue value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    std::uint64_t WriteFailures() const override { return _writeFailures; }

    const std::filesystem::path& file() const { return _file; }

private:
    struct Token {
        explicit Token() = default;
    };

public:
    explicit SqlitePreferenceStore(Token) {}  // built only through Open

private:
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::map<std::string, PreferenceValue, std::less<>> _values;
    std::uint64_t _writeFailures = 0;
};

}  // namespace engine
