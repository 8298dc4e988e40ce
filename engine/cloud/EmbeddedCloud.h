#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/cloud/CloudAccessRules.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"

struct sqlite3;

namespace engine {

// The cloud on one machine: accounts, the signed-in session and the database tree in one SQLite
// file in the data folder (<data>/cloud.db, WAL), or ":memory:" for tests.
//  - Every operation completes its Task before it returns (nothing waits on a network), but for
//    a JSON write of a large tree (LargeBodyBytes and up), which is parsed and stored on a thread
//    of the store's own so that no frame waits for it; writes that follow it while it is in hand
//    queue behind it, in order. A read meanwhile sees the tree as it was before.
//  - Passwords are kept only as Argon2id hashes (libsodium, interactive limits); e-mail
//    addresses are trimmed and lower-cased.
//  - The tree follows CloudTree's rules. It is kept as one row per stored value (a plain value
//    or a whole array) keyed by its full path, so a node's subtree is one range of keys; the
//    rows are made and read back by CloudTreeRows, as the server's are.
//  - Players' reads and writes pass CloudAccessRules for the signed-in user; the Admin calls
//    skip them (to seed "Developer/..." with the designer data).
//  - SetOnline(false) makes every account and database operation fault at once with an
//    "offline" message (the dependency check, SignOut and CurrentUser stay local).
// Main thread only.
class EmbeddedCloud final : public ICloudAuth, public ICloudDatabase {
public:
    static constexpr const char* FileName = "cloud.db";
    static constexpr std::size_t LargeBodyBytes = 256u * 1024u;
    static std::string DefaultFile(const std::string& dataDir);

    // Opens or creates the file (and its folder), and checks it. A file that is not a sound
    // cloud store (not a database, damaged, another schema) is never written into: it is moved
    // aside as "<name>.aside-<UTC time>" with one warning line (setAside() tells where) and a
    // fresh store is started. When no file can be used at all, one error line is logged,
    // CheckDependencies reports UnavailableOther and every call faults.
    explicit EmbeddedCloud(std::string file);
    ~EmbeddedCloud() override;
    EmbeddedCloud(const EmbeddedCloud&) = delete;
    EmbeddedCloud& operator=(const EmbeddedCloud&) = delete;

    bool IsOpen() const { return _db != nullptr; }
    // Where a damaged file was moved at open; empty when none was.
    const std::string& setAside() const { return _setAside; }
    void SetOnline(bool online) { _online = online; }
    bool IsOnline() const { return _online; }

    // ICloudAuth
    Task<DependencyStatus> CheckDependencies() override;
    Task<CloudUser> SignInAnonymously() override;
    Task<CloudUser> CreateUserWithEmailAndPassword(std::string_view email, std::string_view password) override;
    Task<CloudUser> SignInWithEmailAndPassword(std::string_view email, std::string_view password) override;
    Task<void> SendPasswordResetEmail(std::string_view email) override;
    Task<CloudUser> SignInWithCredential(const CloudCredential& credential) override;
    Task<CloudUser> LinkWithCredential(const CloudCredential& credential) override;
    Task<void> SignOut() override;
    std::optional<CloudUser> CurrentUser() const override { return _current; }
    Event<std::optional<CloudUser>>& UserChanged() override { return _userChanged; }

    // ICloudDatabase
    Task<DataSnapshot> Read(std::string_view path) override;
    Task<void> WriteJson(std::string_view path, std::string_view json) override;
    Task<void> WriteString(std::string_view path, std::string_view value) override;
    Task<void> Remove(std::string_view path) override;

    // Seeding and upkeep: path checks only, no access rules, works offline.
    Task<void> AdminWriteJson(std::string_view path, std::string_view json);
    Task<void> AdminRemove(std::string_view path);
    Task<DataSnapshot> AdminRead(std::string_view path);

    // E-mail addresses of the password-reset requests recorded so far, oldest first.
    std::vector<std::string> PasswordResetRequests() const;

private:
    struct UserRow {
        std::string uid;
        std::string email;
        std::string hash;
        bool anonymous = true;
        CloudUser ToUser() const { return CloudUser{uid, anonymous, email}; }
    };

    bool Exec(const char* sql);
    std::string LastError() const;
    std::optional<UserRow> LoadUser(std::string_view column, std::string_view value) const;
    std::optional<std::string> InsertUser(const UserRow& row);
    std::string NewUserId() const;
    std::optional<std::string> SetSession(const std::optional<CloudUser>& user);
    std::optional<std::string> AuthGuard() const;
    Task<CloudUser> SignInEmail(const char* outer, std::string_view email, std::string_view password);

    std::optional<std::string> Prepare(std::string_view path, CloudAccess access, bool admin,
                                       std::vector<std::string>& segs) const;
    std::optional<std::string> ReadNode(const std::vector<std::string>& segs, nlohmann::json& out) const;
    std::optional<std::string> WriteNode(const std::vector<std::string>& segs, nlohmann::json node);
    Task<void> Write(std::string_view path, nlohmann::json node, bool admin);
    Task<DataSnapshot> DoRead(std::string_view path, bool admin);

    bool OpenFile(const std::string& file, std::string& why);
    Task<void> WriteLater(std::string_view path, std::string text);
    void Post(std::function<void()> job);
    void WriterLoop();

    sqlite3* _db = nullptr;
    // Held around every use of the file, which the writer thread shares.
    mutable std::recursive_mutex _dbMutex;
    std::mutex _jobsMutex;
    std::condition_variable _jobsWake;
    std::deque<std::function<void()>> _jobs;
    bool _stopWriter = false;
    std::thread _writer;
    std::atomic<int> _pendingWrites{0};
    std::string _setAside;
    bool _online = true;
    bool _sodium = false;
    std::optional<CloudUser> _current;
    Event<std::optional<CloudUser>> _userChanged;
};

}  // namespace engine
