#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"

namespace engine {

namespace {
// Kinds in the "kind" column.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string* error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
    if (error) *error = sqlite3_errmsg(db);
    return false;
}
}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                                   std::string* error) {
    auto store = std::make_unique<SqlitePreferenceStore>(Token{});
    store->_file = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    if (sqlite3_open_v2(file.string().c_str(), &store->_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        if (error) *error = store->_db ? sqlite3_errmsg(store->_db) : "out of memory";
        return nullptr;  // the destructor closes the handle
    }
    sqlite3_busy_timeout(store->_db, 2000);
    sqlite3* db = store->_db;
    // A file that is not a database fails here, at its first read.
    if (!Exec(db, "PRAGMA journal_mode=WAL;", error) || !Exec(db, "PRAGMA synchronous=FULL;", error) ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS preferences ("
              " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
              error)) {
        return nullptr;
    }

    sqlite3_stmt* all = nullptr;
    if (!Prepare(db, "SELECT key, kind, value FROM preferences", &all, error)) return nullptr;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(all, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_int(all, 1)) {
            case kInt: store->_values[key] = static_cast<int>(sqlite3_column_int64(all, 2)); break;
            case kFloat: store->_values[key] = static_cast<float>(sqlite3_column_double(all, 2)); break;
            case kString: {
                const unsigned char* v = sqlite3_column_text(all, 2);
                store->_values[key] = v ? std::string(reinterpret_cast<const char*>(v),
                                                      static_cast<size_t>(sqlite3_column_bytes(all, 2)))
                                        : std::string();
                break;
            }
            default: Log::Warning("[Preferences] Skipping a stored value of unknown kind."); break;
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(db);
        return nullptr;
    }

    if (!Prepare(db,
                 "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &store->_upsert, error) ||
        !Prepare(db, "DELETE FROM preferences WHERE key = ?1", &store->_delete, error) ||
        !Prepare(db, "DELETE FROM preferences", &store->_deleteAll, error)) {
        return nullptr;
    }
    return store;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::OpenOrFallback(const std::filesystem::path& file) {
    std::string error;
    if (auto store = Open(file, &error)) return store;
    Log::Error("[Preferences] Cannot use the preference file " + file.string() + " (" + error +
               "); settings are kept in memory for this run only.");
    return std::make_unique<MemoryPreferenceStore>();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_finalize(_deleteAll);
    if (_db) sqlite3_close_v2(_db);
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    ++_writeFailures;
    Log::Error("[Preferences] Could not " + std::string(what) + " '" + std::string(key) + "': " + sqlite3_errmsg(_db));
    return false;
}

std::optional<PreferenceValue> SqlitePreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void SqlitePreferenceStore::Set(std::string_view key, PreferenceValue value) {
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, kInt);
        sqlite3_bind_int64(_upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(_upsert, 2, kFloat);
        sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));  // exact: every float is a double
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(_upsert, 2, kString);
        sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    Run(_upsert, "store", key);
    auto it = _values.find(key);
    if (it != _values.end()) it->second = std::move(value);
    else _values.emplace(std::string(key), std::move(value));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(_delete, "delete", key);
}

void SqlitePreferenceStore::DeleteAll() {
    _values.clear();
    Run(_deleteAll, "delete", "all keys");
}

void SqlitePreferenceStore::Save() {
    // Every change is committed already; fold the journal into the main file.
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
