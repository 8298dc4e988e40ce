#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/cloud/CloudAccessRules.h"
#include "engine/cloud/CloudOp.h"
#include "engine/cloud/CloudTree.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/cloud/ICloudDatabase.h"

namespace engine {

// A scripted cloud for tests and the headless game: an in-memory tree and accounts with the
// same path checks, tree rules, access rules and fault texts as the embedded store.
//
// Time: the double never reads the clock. Whoever owns it calls Tick(dt) once per frame (the
// headless harness does, with the frame time). A call scripted to take N frames completes
// during the N-th Tick after it; one scripted in seconds completes during the first Tick at
// which the summed dt since the call reaches them. Unscripted calls complete at once, inside
// the call.
//
// Scripts: SetBehaviour(op, ...) for a kind of call, SetPathBehaviour(path, ...) for database
// calls on a path or below it (the longest matching path wins over the kind). A behaviour can
// succeed (the default), fail with a message, be cancelled, never complete, and be delayed by
// frames or seconds; with Times(n) it serves the next n calls only. A delayed call takes effect
// when it completes (a late sign-in still signs the user in); a failed, cancelled or
// never-completing call has no effect. Path checks, access rules and the offline switch
// answer at once whatever the script says. Writes (and removes) whose paths overlap complete
// in call order, so a fast write never overtakes a slow one to the same node.
//
// Every call is recorded (kind, path or e-mail, body; never a password) for assertions.
class FakeCloud final : public ICloudAuth, public ICloudDatabase {
public:
    struct Behaviour {
        enum class Outcome { Succeed, Fail, Cancel, Never };
        Outcome outcome = Outcome::Succeed;
        std::string message;
        int frames = 0;
        float seconds = 0.0f;
        int times = -1;  // calls left to serve; -1 for every call

        static Behaviour Succeed() { return With(Outcome::Succeed); }
        static Behaviour Fail(std::string message) {
            Behaviour b = With(Outcome::Fail);
            b.message = std::move(message);
            return b;
        }
        static Behaviour Cancel() { return With(Outcome::Cancel); }
        static Behaviour Never() { return With(Outcome::Never); }
        static Behaviour AfterFrames(int n) { return Succeed().Frames(n); }
        static Behaviour AfterSeconds(float s) { return Succeed().Seconds(s); }
        static Behaviour With(Outcome o) {
            Behaviour b;
            b.outcome = o;
            return b;
        }
        Behaviour& Frames(int n) { frames = n; return *this; }
        Behaviour& Seconds(float s) { seconds = s; return *this; }
        Behaviour& Times(int n) { times = n; return *this; }
    };

    struct Call {
        CloudOp op;
        std::string target;  // the path, or the e-mail address of an account call
        std::string body;    // the JSON text or string written
        int tick = 0;        // Tick count when the call was made
    };

    FakeCloud();

    // --- scripting
    void SetBehaviour(CloudOp op, Behaviour behaviour);
    void SetPathBehaviour(std::string path, Behaviour behaviour);
    void ClearBehaviours();
    void SetOnline(bool online) { _online = online; }
    void SetAccessRules(bool enforced) { _rules = enforced; }
    void SetDependencyStatus(DependencyStatus status) { _dependency = status; }

    // --- time
    void Tick(float dt = 0.0f);
    int TickCount() const { return _tick; }
    std::size_t PendingCount() const { return _pending.size(); }

    // --- fixtures and inspection (no scripts, rules or recording)
    bool Seed(std::string_view path, std::string_view json);
    nlohmann::json Peek(std::string_view path) const;
    const nlohmann::json& Tree() const { return _tree.Root(); }
    CloudUser AddEmailUser(std::string_view email, std::string_view password);
    void SetCurrentUser(std::optional<CloudUser> user);

    const std::vector<Call>& Calls() const { return _calls; }
    std::vector<Call> CallsOf(CloudOp op) const;
    int CountOf(CloudOp op) const;
    void ClearCalls() { _calls.clear(); }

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

    // E-mail addresses of the password-reset requests, oldest first.
    const std::vector<std::string>& PasswordResetRequests() const { return _resets; }

private:
    struct Account {
        std::string uid;
        std::string email;
        std::string digest;  // keyed hash of the password; the double keeps no clear text either
        bool anonymous = true;
        CloudUser ToUser() const { return CloudUser{uid, anonymous, email}; }
    };
    struct Pending {
        int dueTick = 0;
        float dueTime = 0.0f;
        std::optional<CloudTree::Segments> orderKey;
        std::function<void()> complete;
    };
    struct Outcomes {
        std::function<void()> succeed;
        std::function<void(const std::string&)> fail;
        std::function<void()> cancel;
    };

    template <class T>
    Task<T> Run(CloudOp op, std::string target, std::string body, const CloudTree::Segments* segs,
                std::optional<CloudTree::Segments> orderKey, std::function<void(TaskSource<T>&)> succeed);
    Behaviour Pick(CloudOp op, const CloudTree::Segments* segs);
    void Schedule(const Behaviour& b, std::optional<CloudTree::Segments> orderKey, Outcomes outcomes);
    std::optional<std::string> CheckPath(std::string_view path, CloudAccess access, CloudTree::Segments& segs) const;
    Task<void> Write(CloudOp op, std::string_view path, std::string body, nlohmann::json node);
    Task<CloudUser> SignInEmail(CloudOp op, const char* outer, std::string email, std::string password);

    std::string Digest(std::string_view password) const;
    std::string NewUserId();
    Account* FindByEmail(const std::string& email);
    void SetSession(std::optional<CloudUser> user);

    CloudTree _tree;
    std::map<std::string, Account> _accounts;  // by uid
    std::optional<CloudUser> _current;
    Event<std::optional<CloudUser>> _userChanged;
    std::vector<std::string> _resets;
    std::vector<Call> _calls;
    std::vector<Pending> _pending;
    std::map<CloudOp, Behaviour> _opBehaviours;
    std::vector<std::pair<CloudTree::Segments, Behaviour>> _pathBehaviours;
    DependencyStatus _dependency = DependencyStatus::Available;
    bool _online = true;
    bool _rules = true;
    int _tick = 0;
    float _time = 0.0f;
    int _nextUser = 0;
    unsigned char _digestKey[32] = {};
};

}  // namespace engine
