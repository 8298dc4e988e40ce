// The SQLite store's schema versions, kept in the file's user_version. Version 1 is the first
// schema (a store from before versions were kept reads 0 and has it or nothing); each later
// version is one migration, applied in order in its own transaction at start.
#include "server/StoreMigrations.h"

#include <sqlite3.h>

#include "server/CloudStore.h"

namespace cloudserver {
namespace {

// Version 2: sessions remember when they were last used (an e-mail account's ends after a long
// idle time), an account's sessions can be found to end them, and reset links are kept by the
// hash of their token until they are used or expire.
const char* const kSqliteMigrations[] = {
    /* 2 */
    "ALTER TABLE sessions ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0;"
    "UPDATE sessions SET last_used = created_at;"
    "CREATE INDEX IF NOT EXISTS sessions_by_uid ON sessions (uid);"
    "CREATE TABLE IF NOT EXISTS reset_tokens (token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL,"
    " expires_at INTEGER NOT NULL, language TEXT NOT NULL) WITHOUT ROWID;",
    /* 3 */
    // The tree's rows move to a table with row ids, their path a unique index beside it. Kept
    // WITHOUT ROWID, every value sat inside the path's own b-tree: a few accounts with large
    // values spread that tree over overflow pages, and every other player's write went through
    // them. Now the index holds only the paths and the values live in the table.
    "CREATE TABLE nodes_by_rowid (path TEXT NOT NULL, value TEXT NOT NULL, owner TEXT NOT NULL);"
    "INSERT INTO nodes_by_rowid (path, value, owner) SELECT path, value, owner FROM nodes ORDER BY path;"
    "DROP TABLE nodes;"
    "ALTER TABLE nodes_by_rowid RENAME TO nodes;"
    "CREATE UNIQUE INDEX nodes_by_path ON nodes (path);",
    /* 4 */
    // Each entry of the tree (a player's data, one board row, one queue entry) carries a stamp
    // that every change to its rows renews, so the server can keep an entry's rows in memory
    // and know whether they are still current.
    "CREATE TABLE IF NOT EXISTS entry_stamps (key TEXT PRIMARY KEY, stamp INTEGER NOT NULL) WITHOUT ROWID;",
};
static_assert(sizeof kSqliteMigrations / sizeof *kSqliteMigrations == kSchemaVersion - 1);

void Run(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw StoreError(why);
    }
}

int Version(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &s, nullptr) != SQLITE_OK) throw StoreError(sqlite3_errmsg(db));
    int v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    return v;
}

}  // namespace

int SqliteSchemaVersion(sqlite3* db) { return Version(db); }

void MigrateSqlite(sqlite3* db, const char* firstSchema) {
    int version = Version(db);
    if (version > kSchemaVersion)
        throw StoreError("the store's schema is version " + std::to_string(version) + ", newer than this server's " +
                         std::to_string(kSchemaVersion) + ": run the newer server, or restore the backup taken before it");
    for (int next = std::max(version, 0) + 1; next <= kSchemaVersion; ++next) {
        const std::string sql = next == 1 ? firstSchema : kSqliteMigrations[next - 2];
        Run(db, "BEGIN IMMEDIATE;");
        try {
            // Another server may have migrated while this one waited for the lock.
            if (Version(db) < next) Run(db, sql + "PRAGMA user_version = " + std::to_string(next) + ";");
            Run(db, "COMMIT;");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

}  // namespace cloudserver
