// The PostgreSQL store's schema versions, kept in the one row of schema_version. Version 1 is the
// first schema (a database from before versions were kept has it or nothing); each later
// version is one migration. Servers starting together migrate once, one after the other.
#include <libpq-fe.h>

#include <string>

#include "server/CloudStore.h"
#include "server/StoreMigrations.h"

namespace cloudserver {
namespace {

const char* const kPostgresMigrations[] = {
    /* 2: see the SQLite store's version 2 */
    "ALTER TABLE sessions ADD COLUMN IF NOT EXISTS last_used BIGINT NOT NULL DEFAULT 0;"
    "UPDATE sessions SET last_used = created_at;"
    "CREATE INDEX IF NOT EXISTS sessions_by_uid ON sessions (uid);"
    "CREATE TABLE IF NOT EXISTS reset_tokens (token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL,"
    " expires_at BIGINT NOT NULL, language TEXT NOT NULL);",
    /* 3: the SQLite store's tree moves to a table with row ids; PostgreSQL already keeps large
       values out of the table's pages, so nothing changes here */
    "SELECT 1;",
    /* 4: see the SQLite store's version 4 */
    "CREATE TABLE IF NOT EXISTS entry_stamps (key TEXT PRIMARY KEY, stamp BIGINT NOT NULL);",
};
static_assert(sizeof kPostgresMigrations / sizeof *kPostgresMigrations == kSchemaVersion - 1);

std::string Exec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const auto status = PQresultStatus(r);
    std::string first = status == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    std::string why = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw StoreError(why.empty() ? "no answer" : why);
    return first;
}

}  // namespace

void MigratePostgres(PGconn* c, const char* firstSchema) {
    Exec(c, "BEGIN");
    try {
        Exec(c, "SELECT pg_advisory_xact_lock(7461)");
        Exec(c, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        std::string stored = Exec(c, "SELECT max(version) FROM schema_version");
        int version = stored.empty() ? 0 : std::stoi(stored);
        if (version > kSchemaVersion)
            throw StoreError("the database's schema is version " + std::to_string(version) + ", newer than this server's " +
                             std::to_string(kSchemaVersion) + ": run the newer server, or restore the dump taken before it");
        for (int next = version + 1; next <= kSchemaVersion; ++next) {
            Exec(c, next == 1 ? std::string(firstSchema) : std::string(kPostgresMigrations[next - 2]));
            Exec(c, "DELETE FROM schema_version; INSERT INTO schema_version VALUES (" + std::to_string(next) + ")");
        }
        Exec(c, "COMMIT");
    } catch (...) {
        PQclear(PQexec(c, "ROLLBACK"));
        throw;
    }
}

}  // namespace cloudserver
