// Upgrades: a store written before schema versions were kept (version 1, as every store made so
// far) is brought up to date at start and reads back whole: the account signs in, its session
// still works, its data is there. A store newer than the server is refused, untouched.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sodium.h>
#include <sqlite3.h>

#include "server/CloudService.h"
#include "server/CloudStore.h"
#include "server/OperatorKit.h"

using namespace servertest;
using nlohmann::json;

namespace {

// The tables as the first server made them, for both stores (the SQL both understand).
const char* kVersionOneTables =
    "CREATE TABLE nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL, owner TEXT NOT NULL);"
    "CREATE TABLE usage (uid TEXT PRIMARY KEY, bytes BIGINT NOT NULL);"
    "CREATE TABLE accounts (uid TEXT PRIMARY KEY, email TEXT UNIQUE, hash TEXT, anonymous BOOLEAN NOT NULL,"
    " created_at BIGINT NOT NULL);"
    "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created_at BIGINT NOT NULL);"
    "CREATE TABLE throttles (key TEXT PRIMARY KEY, failures INTEGER NOT NULL, until BIGINT NOT NULL);";

struct VersionOne {
    std::string uid = "Mig" + RandomHex(25), email = "mig-" + RandomHex(8) + "@example.org";
    std::string password = "version-one-pass", token = RandomHex(64), guestUid = "Gst" + RandomHex(25),
                guestToken = RandomHex(64);

    // The rows of two players: an e-mail account with a session and a record, and a guest.
    std::string Rows(bool sqlite) const {
        char hash[crypto_pwhash_STRBYTES];
        if (sodium_init() < 0 || crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                                                       crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13) != 0)
            return "";
        const std::string t = sqlite ? "1" : "true", f = sqlite ? "0" : "false";
        const std::string old = "1700000000";  // sessions made long ago: a guest's never ends
        auto q = [](const std::string& s) { return "'" + s + "'"; };
        return "INSERT INTO accounts VALUES (" + q(uid) + "," + q(email) + "," + q(hash) + "," + f + "," + old + ");" +
               "INSERT INTO accounts VALUES (" + q(guestUid) + ",NULL,NULL," + t + "," + old + ");" +
               "INSERT INTO sessions VALUES (" + q(cloudserver::HashToken(token)) + "," + q(uid) + ",strftime_now);" +
               "INSERT INTO sessions VALUES (" + q(cloudserver::HashToken(guestToken)) + "," + q(guestUid) + "," + old + ");" +
               "INSERT INTO nodes VALUES (" + q("Users/" + uid + "/PlayerData/money") + ",'1250'," + q(uid) + ");" +
               "INSERT INTO nodes VALUES (" + q("Users/" + uid + "/PlayerData/playerName") + ",'\"Old Timer\"'," + q(uid) + ");" +
               "INSERT INTO nodes VALUES (" + q("Users/" + guestUid + "/PlayerData/money") + ",'7'," + q(guestUid) + ");" +
               "INSERT INTO usage VALUES (" + q(uid) + ",100);";
    }
    std::string Sql(bool sqlite) const {
        std::string rows = Rows(sqlite);
        const std::string now = sqlite ? "strftime('%s','now')" : "EXTRACT(EPOCH FROM now())::BIGINT";
        rows.replace(rows.find("strftime_now"), 12, now);
        std::string tables = kVersionOneTables;
        if (!sqlite) tables.replace(tables.find("path TEXT PRIMARY KEY"), 21, "path TEXT COLLATE \"C\" PRIMARY KEY");
        return tables + "CREATE TABLE resets (id " + (sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY") +
               ", email TEXT NOT NULL, uid TEXT NOT NULL, at BIGINT NOT NULL);" + rows;
    }

    // What must read back on the upgraded store.
    void ExpectWhole(Server& server) const {
        auto c = server.Client();
        Answer me = Call(*c, "GET", "auth/me", token);
        EXPECT_EQ(me.status, 200) << me.body;
        EXPECT_EQ(me.body["user"]["email"], email);
        Answer record = Call(*c, "GET", "data/Users/" + uid + "/PlayerData", token);
        EXPECT_EQ(record.body["value"], (json{{"money", 1250}, {"playerName", "Old Timer"}})) << record.body;
        EXPECT_EQ(Call(*c, "GET", "data/Users/" + guestUid + "/PlayerData/money", guestToken).body["value"], 7);
        Answer signin = Call(*c, "POST", "auth/signin", "", json{{"email", email}, {"password", password}}.dump());
        EXPECT_EQ(signin.status, 200) << signin.body;
        // The upgraded tables take new writes (the same value, so a second look finds it as it was).
        EXPECT_EQ(Call(*c, "PUT", "data/Users/" + uid + "/PlayerData/money", token, "1250").status, 200);
        EXPECT_EQ(Call(*c, "POST", "auth/reset", "", json{{"email", email}}.dump()).status, 200);
    }
};

void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

int SqliteVersion(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &s, nullptr);
    int v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

TEST(Migration, AVersionOneSqliteStoreIsUpgradedAndReadsBack) {
    VersionOne v1;
    auto folder = FreshDir("v1-sqlite");
    const auto file = folder / "cloud-server.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        Exec(db, "PRAGMA journal_mode=WAL;" + v1.Sql(true));
        sqlite3_close(db);
    }
    ASSERT_EQ(SqliteVersion(file), 0);
    Server server("sqlite", false, 16, {"--data", folder.string()});
    ASSERT_TRUE(server.ok()) << server.Log();
    EXPECT_EQ(SqliteVersion(file), cloudserver::kSchemaVersion);
    v1.ExpectWhole(server);
    // Started again on the upgraded file: nothing to do, everything still there.
    server.Restart();
    ASSERT_TRUE(server.ok());
    v1.ExpectWhole(server);

    // A store from a newer server is refused at start, and left as it is.
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        Exec(db, "PRAGMA user_version = 99;");
        sqlite3_close(db);
    }
    Child newer({TOLVARO_CLOUD_SERVER, "--data", folder.string(), "--port", "0", "--seed", ""}, {},
                (folder / "newer.log").string());
    EXPECT_EQ(newer.ReadLine(30), "");
    EXPECT_EQ(newer.Wait(), 1);
    std::ifstream log(folder / "newer.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("schema is version 99, newer than this server's"), std::string::npos) << text;
    EXPECT_EQ(SqliteVersion(file), 99);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

std::string SqliteAnswer(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    std::string out = "error";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        out = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// A version-2 store keeps the tree WITHOUT ROWID, values inside the path's b-tree, where a few
// large values slowed every write. Version 3 moves the rows to a table with row ids and the path
// to a unique index: everything reads back, large values too, and a rewrite still replaces.
TEST(Migration, AVersionTwoSqliteStoreMovesItsTreeToARowidTableAndReadsBack) {
    VersionOne v2;
    auto folder = FreshDir("v2-sqlite");
    const auto file = folder / "cloud-server.db";
    const std::string big = std::string(600 * 1024, 'x');
    const std::string bigPath = "Users/" + v2.uid + "/Journal/notes";
    {
        std::string sql = v2.Sql(true);
        const std::string nodes = "path TEXT PRIMARY KEY, value TEXT NOT NULL, owner TEXT NOT NULL)";
        sql.replace(sql.find(nodes), nodes.size(), nodes + " WITHOUT ROWID");
        sql += "ALTER TABLE sessions ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0;"
               "UPDATE sessions SET last_used = created_at;"
               "CREATE INDEX sessions_by_uid ON sessions (uid);"
               "CREATE TABLE reset_tokens (token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL,"
               " expires_at INTEGER NOT NULL, language TEXT NOT NULL) WITHOUT ROWID;"
               "INSERT INTO nodes VALUES ('" + bigPath + "', '\"" + big + "\"', '" + v2.uid + "');"
               "PRAGMA user_version = 2;";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        Exec(db, "PRAGMA journal_mode=WAL;" + sql);
        sqlite3_close(db);
    }
    ASSERT_NE(SqliteAnswer(file, "SELECT sql FROM sqlite_master WHERE name = 'nodes'").find("WITHOUT ROWID"), std::string::npos);

    Server server("sqlite", false, 16, {"--data", folder.string()});
    ASSERT_TRUE(server.ok()) << server.Log();
    EXPECT_EQ(SqliteVersion(file), cloudserver::kSchemaVersion);
    const std::string table = SqliteAnswer(file, "SELECT sql FROM sqlite_master WHERE name = 'nodes'");
    EXPECT_NE(table.find("CREATE TABLE"), std::string::npos) << table;
    EXPECT_EQ(table.find("WITHOUT ROWID"), std::string::npos) << table;
    EXPECT_EQ(SqliteAnswer(file, "SELECT \"unique\" FROM pragma_index_list('nodes') WHERE name = 'nodes_by_path'"), "1");
    EXPECT_EQ(SqliteAnswer(file, "SELECT COUNT(*) FROM nodes"), "4");
    v2.ExpectWhole(server);
    auto c = server.Client();
    Answer notes = Call(*c, "GET", "data/" + bigPath, v2.token);
    ASSERT_EQ(notes.status, 200);
    EXPECT_EQ(notes.body["value"], big);
    // A rewrite of a path replaces its one row.
    EXPECT_EQ(Call(*c, "PUT", "data/" + bigPath, v2.token, "\"short\"").status, 200);
    EXPECT_EQ(Call(*c, "GET", "data/" + bigPath, v2.token).body["value"], "short");
    EXPECT_EQ(SqliteAnswer(file, "SELECT COUNT(*) FROM nodes WHERE path = '" + bigPath + "'"), "1");
    server.Restart();
    ASSERT_TRUE(server.ok()) << server.Log();
    v2.ExpectWhole(server);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// A database of its own in the test cluster, dropped at the end.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const std::string& url) : _admin(PQconnectdb(url.c_str())), _name("mig_" + RandomHex(12)) {
        PQclear(PQexec(_admin, ("CREATE DATABASE " + _name).c_str()));
        const auto at = url.find(":///postgres");
        _url = url.substr(0, at) + ":///" + _name + url.substr(at + 12);
    }
    ~ScratchDatabase() {
        PQclear(PQexec(_admin, ("DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)").c_str()));
        PQfinish(_admin);
    }
    const std::string& url() const { return _url; }
    std::string Run(const std::string& sql) {
        PGconn* c = PQconnectdb(_url.c_str());
        PGresult* r = PQexec(c, sql.c_str());
        std::string out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? PQgetvalue(r, 0, 0)
                          : PQresultStatus(r) == PGRES_COMMAND_OK            ? ""
                                                                             : "error: " + std::string(PQresultErrorMessage(r));
        PQclear(r);
        PQfinish(c);
        return out;
    }

private:
    PGconn* _admin;
    std::string _name, _url;
};

TEST(Migration, AVersionOnePostgresDatabaseIsUpgradedAndReadsBack) {
    SKIP_WITHOUT_STORE(std::string("postgres"));
    ASSERT_NE(PostgresUrl().find(":///postgres"), std::string::npos) << PostgresUrl();
    VersionOne v1;
    ScratchDatabase db(PostgresUrl());
    ASSERT_EQ(db.Run(v1.Sql(false)), "");
    Server server("postgres", false, 16, {"--postgres", db.url()});
    ASSERT_TRUE(server.ok()) << server.Log();
    EXPECT_EQ(db.Run("SELECT version FROM schema_version"), std::to_string(cloudserver::kSchemaVersion));
    v1.ExpectWhole(server);
    server.Restart();
    ASSERT_TRUE(server.ok());
    v1.ExpectWhole(server);
    server.Kill();

    ASSERT_EQ(db.Run("UPDATE schema_version SET version = 99"), "");
    auto logDir = FreshDir("newer-pg");
    Child newer({TOLVARO_CLOUD_SERVER, "--postgres", db.url(), "--port", "0", "--seed", ""}, {},
                (logDir / "newer.log").string());
    EXPECT_EQ(newer.ReadLine(30), "");
    EXPECT_EQ(newer.Wait(), 1);
    std::ifstream log(logDir / "newer.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("schema is version 99, newer than this server's"), std::string::npos) << text;
    std::error_code ec;
    std::filesystem::remove_all(logDir, ec);
}

}  // namespace
