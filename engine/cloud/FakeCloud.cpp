/*
 * Implements an in-memory cloud whose calls finish as scripted instead of waiting on a network. A
 * public call records itself in _calls, makes the checks that must answer at once, then goes
 * through Run, where Pick chooses a behaviour and Schedule completes the call immediately or
 * queues it in _pending. Tick advances the counters and completes queued calls that are due and
 * not held by an earlier overlapping one. Changes to accounts, session and tree sit in the success
 * callback, so they happen at completion, not at the call.
 */
#include "engine/cloud/FakeCloud.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>

#include "engine/cloud/CloudAccountRules.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/CloudRequest.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Rules = CloudAccountRules;
using Segments = CloudTree::Segments;

using CloudRequest::AuthFault;

// True when one path equals the other or lies above it, since only the shared length is compared:
// {"a"} overlaps {"a","b"}, but {"a","b"} and {"a","c"} do not. An empty list overlaps everything.
bool Overlap(const Segments& a, const Segments& b) {
    std::size_t n = std::min(a.size(), b.size());
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

bool IsPrefix(const Segments& prefix, const Segments& segs) {
    // The size test has to come first, because std::equal reads as many elements of segs as prefix
    // holds.
    return prefix.size() <= segs.size() && std::equal(prefix.begin(), prefix.end(), segs.begin());
}

// Account calls are ordered among themselves; no database path can start with a control character.
const Segments kAuthOrder{"\x01" "auth"};

}  // namespace

FakeCloud::FakeCloud() {
    if (sodium_init() < 0) {
        // Without libsodium the digest falls back to a plain fixed key; the double stays usable.
        std::fill(std::begin(_digestKey), std::end(_digestKey), static_cast<unsigned char>(0x5A));
    } else {
        // The key is drawn per instance, so digests compare only within one FakeCloud.
        randombytes_buf(_digestKey, sizeof _digestKey);
    }
}

// ---------------------------------------------------------------- scripting and time

void FakeCloud::SetBehaviour(CloudOp op, Behaviour behaviour) { _opBehaviours[op] = std::move(behaviour); }

void FakeCloud::SetPathBehaviour(std::string path, Behaviour behaviour) {
    Segments segs = CloudPath::Split(path);
    for (auto& entry : _pathBehaviours) {
        // Paths are compared as segments, and an equal one is replaced, remaining count included.
        // Stored prefixes therefore stay unique, which Pick relies on for having a single longest
        // match.
        if (entry.first == segs) {
            entry.second = std::move(behaviour);
            return;
        }
    }
    _pathBehaviours.emplace_back(std::move(segs), std::move(behaviour));
}

// Calls already in _pending keep the outcome they were given; only later calls are affected.
void FakeCloud::ClearBehaviours() {
    _opBehaviours.clear();
    _pathBehaviours.clear();
}

// Runs once per call when it is made, so Times(n) is used up in call order, not completion order.
// Calls refused before Run use up nothing.
FakeCloud::Behaviour FakeCloud::Pick(CloudOp op, const Segments* segs) {
    auto take = [](Behaviour& stored, bool& used) {
        Behaviour b = stored;
        // A positive count goes down with each call served and is reported used at 0, so Times(1)
        // serves one call and is then erased. The default -1 is never decremented and serves
        // without end.
        if (stored.times > 0) --stored.times;
        used = stored.times == 0;
        return b;
    };
    if (segs) {
        std::size_t best = _pathBehaviours.size();
        for (std::size_t i = 0; i < _pathBehaviours.size(); ++i) {
            const auto& [prefix, b] = _pathBehaviours[i];
            // An entry with no calls left is passed over, so a shorter matching path or the
            // behaviour for the kind of call can still apply.
            if (b.times == 0 || !IsPrefix(prefix, *segs)) continue;
            if (best == _pathBehaviours.size() || prefix.size() > _pathBehaviours[best].first.size()) best = i;
        }
        if (best < _pathBehaviours.size()) {
            bool used = false;
            Behaviour b = take(_pathBehaviours[best].second, used);
            // Erasing is fine here because take has already copied the behaviour into b.
            if (used) _pathBehaviours.erase(_pathBehaviours.begin() + static_cast<std::ptrdiff_t>(best));
            return b;
        }
    }
    auto it = _opBehaviours.find(op);
    if (it != _opBehaviours.end() && it->second.times != 0) {
        bool used = false;
        Behaviour b = take(it->second, used);
        if (used) _opBehaviours.erase(it);
        return b;
    }
    return Behaviour::Succeed();
}

// Turns the behaviour into one closure, then runs it now or queues it. An order key marks calls
// that must not overtake a pending one with an overlapping key; without a key the call is neither
// held nor holds others.
void FakeCloud::Schedule(const Behaviour& b, std::optional<Segments> orderKey, Outcomes outcomes) {
    std::function<void()> complete;
    switch (b.outcome) {
        // Nothing is queued, so such a call is not counted by PendingCount and does not hold back
        // later overlapping calls.
        case Behaviour::Outcome::Never: return;
        case Behaviour::Outcome::Succeed: complete = std::move(outcomes.succeed); break;
        case Behaviour::Outcome::Cancel: complete = std::move(outcomes.cancel); break;
        case Behaviour::Outcome::Fail: {
            std::string message = b.message.empty() ? std::string("Scripted failure") : b.message;
            complete = [fail = std::move(outcomes.fail), message] { fail(message); };
            break;
        }
    }
    bool blocked = false;
    if (orderKey)
        for (const auto& p : _pending)
            if (p.orderKey && Overlap(*p.orderKey, *orderKey)) blocked = true;
    // Even a call without delay has to queue when an overlapping one is pending, or it would take
    // effect first.
    if (b.frames <= 0 && b.seconds <= 0.0f && !blocked) {
        complete();
        return;
    }
    // Both limits must be reached. A call made at tick 10 with 3 frames is due at tick 13, during
    // the third Tick after it. Negative delays count as zero, and a call queued only because it
    // was blocked is due at once, so it can complete in the same Tick as the one ahead of it.
    _pending.push_back({_tick + std::max(b.frames, 0), _time + std::max(b.seconds, 0.0f), std::move(orderKey),
                        std::move(complete)});
}

void FakeCloud::Tick(float dt) {
    ++_tick;
    _time += dt;
    // The queue is moved out first because complete() may call back into this object and push to
    // _pending, which would invalidate a loop running over it.
    std::vector<Pending> batch = std::move(_pending);
    _pending.clear();
    std::vector<Pending> waiting;
    std::vector<Segments> blocked;
    for (auto& p : batch) {
        // The small tolerance lets a summed dt that falls just short through float rounding still
        // count as reached.
        bool due = _tick >= p.dueTick && _time + 1e-6f >= p.dueTime;
        bool held = false;
        if (p.orderKey)
            for (const auto& k : blocked)
                if (Overlap(k, *p.orderKey)) held = true;
        if (due && !held) {
            p.complete();  // may start new calls: they land in _pending, behind the waiting ones
        } else {
            // Held calls block too, not only those that are not yet due. With x/1 not due and a
            // write to x behind it, a due write to x/2 also waits: it does not overlap x/1 but
            // does overlap x.
            if (p.orderKey) blocked.push_back(*p.orderKey);
            waiting.push_back(std::move(p));
        }
    }
    // Calls started during this Tick go behind the older ones, which keeps _pending in call order
    // for the next pass.
    for (auto& p : _pending) waiting.push_back(std::move(p));
    _pending = std::move(waiting);
}

// Builds the three possible endings around one TaskSource and lets Schedule use one of them. The
// effects live only in succeed, so a failed or cancelled call changes nothing. When Schedule
// completes the call directly, the returned task is already settled. Recording is left to the
// callers; target and body are ignored here.
template <class T>
Task<T> FakeCloud::Run(CloudOp op, std::string /*target*/, std::string /*body*/, const Segments* segs,
                       std::optional<Segments> orderKey, std::function<void(TaskSource<T>&)> succeed) {
    TaskSource<T> source;
    Outcomes o;
    o.succeed = [source, succeed]() mutable { succeed(source); };
    o.fail = [source](const std::string& message) mutable { source.SetError(message); };
    o.cancel = [source]() mutable { source.SetCanceled(); };
    Schedule(Pick(op, segs), std::move(orderKey), std::move(o));
    return source.GetTask();
}

// ---------------------------------------------------------------- fixtures and inspection

bool FakeCloud::Seed(std::string_view path, std::string_view text) {
    if (CloudPath::Validate(path)) return false;
    // With exceptions switched off, bad text yields a discarded value, which the next line turns
    // into false before the tree is touched.
    json node = json::parse(text, nullptr, false);
    if (node.is_discarded() || CloudTree::CheckKeys(node)) return false;
    _tree.Write(CloudPath::Split(path), std::move(node));
    return true;
}

json FakeCloud::Peek(std::string_view path) const {
    // An invalid path gives JSON null rather than an error.
    if (CloudPath::Validate(path)) return nullptr;
    return _tree.Read(CloudPath::Split(path));
}

std::vector<FakeCloud::Call> FakeCloud::CallsOf(CloudOp op) const {
    std::vector<Call> out;
    for (const auto& c : _calls)
        if (c.op == op) out.push_back(c);
    return out;
}

int FakeCloud::CountOf(CloudOp op) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [op](const Call& c) { return c.op == op; }));
}

// ---------------------------------------------------------------- accounts

std::string FakeCloud::Digest(std::string_view password) const {
    // The 32 bytes become 64 lower-case hex digits. Within one instance equal passwords give equal
    // digests, so a sign-in can be checked by comparing strings.
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       _digestKey, sizeof _digestKey);
    std::string hex;
    char buf[3];
    for (unsigned char c : out) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
    }
    return hex;
}

std::string FakeCloud::NewUserId() {
    while (true) {
        std::string id = "fake-user-" + std::to_string(++_nextUser);
        // The loop is needed because SetCurrentUser can register any id: if "fake-user-1" is
        // already there, the next number is tried.
        if (!_accounts.count(id)) return id;
    }
}

FakeCloud::Account* FakeCloud::FindByEmail(const std::string& email) {
    // Accounts without an address are skipped, so looking up an empty one finds nobody instead of
    // the first anonymous account. The returned pointer stays valid while other accounts are
    // added, as std::map does not move its elements.
    for (auto& [uid, a] : _accounts)
        if (!a.email.empty() && a.email == email) return &a;
    return nullptr;
}

void FakeCloud::SetSession(std::optional<CloudUser> user) {
    if (_current == user) return;
    _current = std::move(user);
    // Raised only on a real change, and after _current is set, so a handler that asks
    // CurrentUser() sees the new user.
    _userChanged.Invoke(_current);
}

// Creates the account directly, without the new sign-in checks, and leaves the session as it is.
CloudUser FakeCloud::AddEmailUser(std::string_view email, std::string_view password) {
    Account a{NewUserId(), Rules::NormaliseEmail(email), Digest(password), false};
    _accounts[a.uid] = a;
    return a.ToUser();
}

void FakeCloud::SetCurrentUser(std::optional<CloudUser> user) {
    // An unknown user gets an account so that later calls can find it by id or address. Its digest
    // is empty and never equals a computed one, so signing in to it with a password ends in
    // WrongPassword.
    if (user && !_accounts.count(user->UserId))
        _accounts[user->UserId] = Account{user->UserId, user->Email, {}, user->IsAnonymous};
    SetSession(std::move(user));
}

Task<DependencyStatus> FakeCloud::CheckDependencies() {
    _calls.push_back({CloudOp::CheckDependencies, {}, {}, _tick});
    // Has no order key and no offline check, so it neither waits for account calls nor faults when
    // offline. The status is read at completion.
    return Run<DependencyStatus>(CloudOp::CheckDependencies, {}, {}, nullptr, std::nullopt,
                                 [this](TaskSource<DependencyStatus>& s) { s.SetResult(_dependency); });
}

Task<CloudUser> FakeCloud::SignInAnonymously() {
    _calls.push_back({CloudOp::SignInAnonymously, {}, {}, _tick});
    if (!_online) return Task<CloudUser>::FromError(AuthFault(Rules::SignInFailed, Rules::Offline));
    return Run<CloudUser>(CloudOp::SignInAnonymously, {}, {}, nullptr, kAuthOrder, [this](TaskSource<CloudUser>& s) {
        // Signing in again while anonymous returns the same user and adds no account. This is
        // decided at completion, after any earlier account calls.
        if (_current && _current->IsAnonymous) {
            s.SetResult(*_current);
            return;
        }
        Account a{NewUserId(), {}, {}, true};
        _accounts[a.uid] = a;
        SetSession(a.ToUser());
        s.SetResult(a.ToUser());
    });
}

Task<CloudUser> FakeCloud::CreateUserWithEmailAndPassword(std::string_view email, std::string_view password) {
    std::string normal = Rules::NormaliseEmail(email);
    _calls.push_back({CloudOp::CreateUser, normal, {}, _tick});
    if (!_online) return Task<CloudUser>::FromError(AuthFault(Rules::CreateFailed, Rules::Offline));
    std::string digest = Digest(password);
    // The double keeps no password in the clear, so what the rules say of it is found now.
    std::optional<std::string> refused = Rules::CheckNewSignIn(normal, password);
    return Run<CloudUser>(CloudOp::CreateUser, {}, {}, nullptr, kAuthOrder,
                          [this, normal, digest, refused](TaskSource<CloudUser>& s) {
                              const char* outer = Rules::CreateFailed;
                              if (refused) return (void)s.SetError(AuthFault(outer, *refused));
                              // Looked up at completion: of two delayed calls for the same
                              // address, the first creates the account and the second gets
                              // EmailInUse.
                              if (FindByEmail(normal)) return (void)s.SetError(AuthFault(outer, Rules::EmailInUse));
                              Account a{NewUserId(), normal, digest, false};
                              _accounts[a.uid] = a;
                              SetSession(a.ToUser());
                              s.SetResult(a.ToUser());
                          });
}

// Shared by the password and credential sign-ins; op only selects the record and the script. The
// password is reduced to its digest before queuing, so no pending call holds it in the clear.
Task<CloudUser> FakeCloud::SignInEmail(CloudOp op, const char* outer, std::string email, std::string password) {
    std::string normal = Rules::NormaliseEmail(email);
    _calls.push_back({op, normal, {}, _tick});
    if (!_online) return Task<CloudUser>::FromError(AuthFault(outer, Rules::Offline));
    std::string digest = Digest(password);
    return Run<CloudUser>(op, {}, {}, nullptr, kAuthOrder, [this, outer, normal, digest](TaskSource<CloudUser>& s) {
        if (!Rules::IsPlausibleEmail(normal)) return (void)s.SetError(AuthFault(outer, Rules::BadEmail));
        // The account is sought at completion, so one created by an earlier account call that was
        // still pending is found.
        Account* a = FindByEmail(normal);
        if (!a) return (void)s.SetError(AuthFault(outer, Rules::UnknownUser));
        if (a->digest != digest) return (void)s.SetError(AuthFault(outer, Rules::WrongPassword));
        SetSession(a->ToUser());
        s.SetResult(a->ToUser());
    });
}

Task<CloudUser> FakeCloud::SignInWithEmailAndPassword(std::string_view email, std::string_view password) {
    return SignInEmail(CloudOp::SignInWithEmail, Rules::SignInFailed, std::string(email), std::string(password));
}

Task<CloudUser> FakeCloud::SignInWithCredential(const CloudCredential& credential) {
    // An invalid credential is refused before the offline switch and the script are looked at, and
    // is recorded without an address.
    if (!credential.IsValid()) {
        _calls.push_back({CloudOp::SignInWithCredential, {}, {}, _tick});
        return Task<CloudUser>::FromError(AuthFault(Rules::SignInFailed, Rules::BadCredential));
    }
    return SignInEmail(CloudOp::SignInWithCredential, Rules::SignInFailed, credential.Email(), credential.Password());
}

Task<void> FakeCloud::SendPasswordResetEmail(std::string_view email) {
    std::string normal = Rules::NormaliseEmail(email);
    _calls.push_back({CloudOp::SendPasswordReset, normal, {}, _tick});
    if (!_online) return Task<void>::FromError(AuthFault(Rules::ResetFailed, Rules::Offline));
    return Run<void>(CloudOp::SendPasswordReset, {}, {}, nullptr, kAuthOrder, [this, normal](TaskSource<void>& s) {
        const char* outer = Rules::ResetFailed;
        if (!Rules::IsPlausibleEmail(normal)) return (void)s.SetError(AuthFault(outer, Rules::BadEmail));
        if (!FindByEmail(normal)) return (void)s.SetError(AuthFault(outer, Rules::UnknownUser));
        // Only requests that succeed are listed here; _calls holds the refused ones as well.
        _resets.push_back(normal);
        s.SetResult();
    });
}

Task<CloudUser> FakeCloud::LinkWithCredential(const CloudCredential& credential) {
    std::string normal = Rules::NormaliseEmail(credential.Email());
    _calls.push_back({CloudOp::LinkWithCredential, normal, {}, _tick});
    const char* outer = Rules::LinkFailed;
    if (!_online) return Task<CloudUser>::FromError(AuthFault(outer, Rules::Offline));
    if (!credential.IsValid()) return Task<CloudUser>::FromError(AuthFault(outer, Rules::BadCredential));
    std::string digest = Digest(credential.Password());
    std::optional<std::string> refused = Rules::CheckNewSignIn(normal, credential.Password());
    return Run<CloudUser>(CloudOp::LinkWithCredential, {}, {}, nullptr, kAuthOrder,
                          [this, outer, normal, digest, refused](TaskSource<CloudUser>& s) {
                              // Who is signed in is looked at when the call completes.
                              if (auto why = CloudRequest::CheckLinkable(_current)) return (void)s.SetError(AuthFault(outer, *why));
                              if (refused) return (void)s.SetError(AuthFault(outer, *refused));
                              if (FindByEmail(normal)) return (void)s.SetError(AuthFault(outer, Rules::EmailInUse));
                              // Reading _current here relies on CheckLinkable having refused when
                              // nobody is signed in. The account is overwritten under the same
                              // uid, so the user keeps their id while gaining an address and
                              // password.
                              Account& a = _accounts[_current->UserId];
                              a = Account{_current->UserId, normal, digest, false};
                              SetSession(a.ToUser());
                              s.SetResult(a.ToUser());
                          });
}

Task<void> FakeCloud::SignOut() {
    _calls.push_back({CloudOp::SignOut, {}, {}, _tick});
    // Works offline, but shares the order of account calls: a sign-out made after a slow sign-in
    // waits for it, and the session ends signed out.
    return Run<void>(CloudOp::SignOut, {}, {}, nullptr, kAuthOrder, [this](TaskSource<void>& s) {
        SetSession(std::nullopt);
        s.SetResult();
    });
}

// ---------------------------------------------------------------- database

std::optional<std::string> FakeCloud::CheckPath(std::string_view path, CloudAccess access, Segments& segs) const {
    if (!_online) return CloudRequest::OfflineFault(path, access);
    // A null user pointer is passed when SetAccessRules(false) has been called; otherwise the
    // check gets the user signed in at the time of the call.
    return CloudRequest::CheckPath(path, access, _rules ? &_current : nullptr, segs);
}

Task<DataSnapshot> FakeCloud::Read(std::string_view path) {
    _calls.push_back({CloudOp::Read, std::string(path), {}, _tick});
    Segments segs;
    if (auto why = CheckPath(path, CloudAccess::Read, segs)) return Task<DataSnapshot>::FromError(*why);
    // Without an order key a read does not wait for pending writes; it returns the tree as it
    // stands when the read completes. segs.back() relies on an accepted path having at least one
    // segment.
    return Run<DataSnapshot>(CloudOp::Read, {}, {}, &segs, std::nullopt, [this, segs](TaskSource<DataSnapshot>& s) {
        s.SetResult(DataSnapshot(segs.back(), _tree.Read(segs)));
    });
}

// Common route of all three kinds of write. The call is recorded before any check, so refused
// writes appear in _calls too. The path is checked before the content, so a bad path is the fault
// reported when both are wrong.
Task<void> FakeCloud::Write(CloudOp op, std::string_view path, std::string body, json node) {
    _calls.push_back({op, std::string(path), std::move(body), _tick});
    Segments segs;
    if (auto why = CheckPath(path, CloudAccess::Write, segs)) return Task<void>::FromError(*why);
    if (node.is_discarded())
        return Task<void>::FromError(CloudRequest::Unparsable(path));
    if (auto why = CloudTree::CheckKeys(node)) return Task<void>::FromError(*why);
    // The segments serve twice: to find a path behaviour and as the order key that keeps
    // overlapping writes in call order.
    return Run<void>(op, {}, {}, &segs, segs, [this, segs, node](TaskSource<void>& s) {
        _tree.Write(segs, node);
        s.SetResult();
    });
}

Task<void> FakeCloud::WriteJson(std::string_view path, std::string_view text) {
    // The size is tested before parsing, and the oversized text is left out of the record.
    if (text.size() > CloudTree::MaxBodyBytes) {
        _calls.push_back({CloudOp::WriteJson, std::string(path), {}, _tick});
        return Task<void>::FromError(CloudRequest::TooLarge(path));
    }
    return Write(CloudOp::WriteJson, path, std::string(text), json::parse(text, nullptr, false));
}

Task<void> FakeCloud::WriteString(std::string_view path, std::string_view value) {
    // The value is wrapped as a JSON string, not parsed, so the text true is stored as a string
    // and not as a boolean.
    return Write(CloudOp::WriteString, path, std::string(value), json(std::string(value)));
}

// A removal is a write of null, so it passes the same checks, scripts and ordering as other
// writes.
Task<void> FakeCloud::Remove(std::string_view path) { return Write(CloudOp::Remove, path, {}, nullptr); }

}  // namespace engine
