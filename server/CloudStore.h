#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cloudserver {

// A fault of the store itself (disk, connection): the request answers 500 and nothing is kept.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Account {
    std::string uid;
    std::string email;  // empty for a guest
    std::string hash;   // Argon2id, empty for a guest
    bool anonymous = true;
};

// One transaction of the server's store. Everything the server keeps goes through here: the
// tree (one row per stored value keyed by its full path, as the embedded store keeps it), the
// accounts, the sessions (hashes of the bearer tokens only), the sign-in throttles and the
// password-reset requests. Methods throw StoreError.
struct Row {
    std::string path, value, owner;
};

// The entry a tree path lies in, the unit a write locks: a player's data ("Users/<uid>") or one
// row of any other list ("Leaderboards/<week>/<uid>", "Multiplay/Playing/<id>"). A path above
// every entry ("Users", "Multiplay/Playing") answers "*", the whole tree.
std::string TreeEntryOf(std::string_view path);

// Every change to the tree's rows gives the entry it lies in a new random stamp in the same
// transaction (a change above every entry stamps "*"). A copy of an entry's rows held in memory
// is therefore current exactly while the entry's stamp and the whole tree's stamp are the ones
// it was made at, whoever else (another server, a rolled-back write) touched the store.
struct EntryStamps {
    long long entry = 0, whole = 0;
    bool operator==(const EntryStamps&) const = default;
};

class StoreTxn {
public:
    virtual ~StoreTxn() = default;

    // Tree rows.
    virtual std::optional<std::string> Get(const std::string& path) = 0;
    // The first of these paths (in their order) that holds a row: its place in the list and its
    // value. A store across a network answers it in one round trip.
    virtual std::optional<std::pair<std::size_t, std::string>> FirstStored(const std::vector<std::string>& paths) {
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (auto value = Get(paths[i])) return std::make_pair(i, std::move(*value));
        return std::nullopt;
    }
    // The row at path and every row below it ("path/..."), in byte order of their paths.
    virtual std::vector<std::pair<std::string, std::string>> Range(const std::string& path) = 0;
    // Bytes held at path and below it, per owner.
    virtual std::vector<std::pair<std::string, long long>> OwnerBytes(const std::string& path) = 0;
    // The row at path and every row below it with their owners, in byte order of their paths.
    virtual std::vector<Row> RangeOwned(const std::string& path) = 0;
    // The same rows handed to fn one by one, their texts valid only during the call (a store may
    // hand out its own buffers instead of copies).
    virtual void ScanOwned(const std::string& path,
                           const std::function<void(std::string_view, std::string_view, std::string_view)>& fn) {
        for (const auto& row : RangeOwned(path)) fn(row.path, row.value, row.owner);
    }
    virtual void DeleteRange(const std::string& path) = 0;
    // Exactly the rows at these paths, not those below them.
    virtual void DeleteRows(const std::vector<std::string>& paths) = 0;
    virtual void Insert(const std::string& path, const std::string& value, const std::string& owner) = 0;
    // Removes the row at path and every row below it, answering the bytes they held per owner.
    virtual std::vector<std::pair<std::string, long long>> TakeRange(const std::string& path) {
        auto held = OwnerBytes(path);
        DeleteRange(path);
        return held;
    }
    virtual void InsertMany(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& owner) {
        for (const auto& [path, value] : rows) Insert(path, value, owner);
    }
    // Adds delta to the owner's stored bytes and answers the new total.
    virtual long long AddUsage(const std::string& uid, long long delta) = 0;

    // The stored stamps of an entry and of the whole tree (0 where none was ever written).
    virtual EntryStamps Stamps(const std::string& entry) = 0;
    // The stamp this transaction gives the entry of path: drawn at its first change, written by
    // WriteStamps. A store's row changes call it for every path they change (removed: the
    // change removed rows, so the entry may be left empty and its stamp row can go with it).
    long long Touch(std::string_view path, bool removed = false);
    // The stamp drawn for entry in this transaction, 0 when it changed nothing there.
    long long Drawn(const std::string& entry) const;
    // Writes the stamps drawn so far; a store calls it at the end of every write, inside the
    // write's transaction.
    void WriteStamps();

    // Accounts.
    virtual std::optional<Account> AccountById(const std::string& uid) = 0;
    virtual std::optional<Account> AccountByEmail(const std::string& email) = 0;
    // False when the id or the address is taken.
    virtual bool InsertAccount(const Account& account) = 0;
    virtual bool LinkAccount(const std::string& uid, const std::string& email, const std::string& hash) = 0;

    // Sessions, by the hash of their token.
    virtual void InsertSession(const std::string& tokenHash, const std::string& uid, long long createdAt) = 0;
    virtual std::optional<std::string> SessionUser(const std::string& tokenHash) = 0;
    virtual void DeleteSession(const std::string& tokenHash) = 0;
    // A session with when it was last used and whether its account is a guest's.
    struct SessionInfo {
        std::string uid;
        long long lastUsed = 0;
        bool anonymous = true;
    };
    virtual std::optional<SessionInfo> FindSession(const std::string& tokenHash) = 0;
    virtual void TouchSession(const std::string& tokenHash, long long at) = 0;
    virtual void DeleteAccountSessions(const std::string& uid) = 0;
    virtual void SetPasswordHash(const std::string& uid, const std::string& hash) = 0;

    // Wrong-password throttles: failures so far and the time before which none is tried.
    virtual std::pair<int, long long> Throttle(const std::string& key) = 0;
    virtual void SetThrottle(const std::string& key, int failures, long long until) = 0;

    virtual void RecordReset(const std::string& email, const std::string& uid, long long at) = 0;
    // Password-reset links, by the hash of their token, with the language of the request that
    // made them. A used link is kept expired for a day (its page still speaks its language),
    // then swept away with the others.
    struct ResetLink {
        std::string uid, language;
        long long expiresAt = 0;
    };
    virtual void InsertResetToken(const std::string& tokenHash, const ResetLink& link) = 0;
    virtual std::optional<ResetLink> FindResetToken(const std::string& tokenHash) = 0;
    virtual void ExpireResetToken(const std::string& tokenHash, long long now) = 0;

protected:
    // Stores the entry's stamp; emptied: rows were removed there, and an entry left without
    // rows may lose its stamp row instead (a missing stamp reads 0, which no copy is made at).
    virtual void SetStamp(const std::string& entry, long long stamp, bool emptied) = 0;

private:
    struct Drawing {
        long long stamp = 0;
        bool removed = false;
    };
    std::map<std::string, Drawing, std::less<>> _drawn;
};

// The server's only state. Run() gives fn a transaction and commits it when fn returns; an
// exception rolls it back and is passed on. lockKey names what the transaction changes (an
// account, one queue entry): transactions with the same key never overlap.
class CloudStore {
public:
    virtual ~CloudStore() = default;
    virtual void Run(const std::string& lockKey, const std::function<void(StoreTxn&)>& fn) = 0;
    // Run for a request made in a session's name (the hash of its token): a store across a
    // network looks the session up as the transaction begins, so FindSession(sessionHash) costs
    // no round trip of its own, and takes lockKey's lock only when the session exists.
    virtual void RunAs(const std::string& lockKey, const std::string& sessionHash,
                       const std::function<void(StoreTxn&)>& fn) {
        (void)sessionHash;
        Run(lockKey, fn);
    }
    // A transaction that only reads: it may run beside others and sees one committed state.
    virtual void Read(const std::function<void(StoreTxn&)>& fn) { Run("", fn); }
    virtual const char* Kind() const = 0;
};

// Both open the store and bring its schema up to this server's version first (ordered
// migrations), refusing a store whose schema is newer than the server knows.
std::unique_ptr<CloudStore> OpenSqliteStore(const std::string& dataDir);
std::unique_ptr<CloudStore> OpenPostgresStore(const std::string& url, int connections);

// The schema version this server writes.
constexpr int kSchemaVersion = 4;

// An online, consistent copy of the SQLite store in dataDir to file (players may go on playing
// meanwhile). Throws StoreError.
void BackupSqliteStore(const std::string& dataDir, const std::string& file);

}  // namespace cloudserver
