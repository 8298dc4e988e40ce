#pragma once
// Ordered schema migrations of the two stores, applied when a store opens.
struct sqlite3;
struct pg_conn;

namespace cloudserver {

// Brings the file up to kSchemaVersion; firstSchema is version 1. Throws StoreError, also when
// the file's schema is newer than this server knows.
void MigrateSqlite(sqlite3* db, const char* firstSchema);
int SqliteSchemaVersion(sqlite3* db);

// The same for PostgreSQL, under a lock so servers starting together migrate once.
void MigratePostgres(pg_conn* c, const char* firstSchema);

}  // namespace cloudserver
