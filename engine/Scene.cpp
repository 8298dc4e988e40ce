/*
 * Keeps the object tree and drives it one frame at a time. Frame moves the clocks, passes over a
 * cached list of active components for Start, Update and LateUpdate, resumes waiting routines in
 * two phases and then frees what was queued for destruction. Hooks and routines may create, stop
 * or destroy things in the middle of a pass, so the passes work on kept lists or copies. Teardown
 * stops a tree's routines first, then calls its hooks, and only then is the memory released.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {
// The always-active component that hosts service routines.
class RoutineHost : public Component {};
}  // namespace

Scene::Scene() {
    // Set before anything is created, so that code run by the lines below already finds this scene
    // through Scene::current().
    s_current = this;
    _root = std::make_unique<GameObject>(this, "Root");
    _root->_activeInHierarchy = true;
    GameObject* hostObj = CreateObject("RoutineHost");
    _host = hostObj->AddComponent<RoutineHost>();
}

Scene::~Scene() {
    _tearingDown = true;
    // Every component hears OnDisable and OnDestroy before anything is freed, so that a
    // service's OnDestroy may still talk to another one.
    TearDownComponents(_root.get());
    for (auto& d : _detached) TearDownComponents(d.get());
    // Destroying a coroutine frame runs the destructors of its locals, which may point at
    // components, so this comes before the objects are freed.
    for (auto& st : _routines) FinishRoutine(*st);
    _routines.clear();
    _detached.clear();
    _root.reset();
    // Another scene may have become current since; its pointer is left alone.
    if (s_current == this) s_current = nullptr;
}

// A null parent means the root. The parent owns the new object; the returned pointer is only
// borrowed.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    if (!parent) parent = _root.get();
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = obj.get();
    raw->_parent = parent;
    parent->_children.push_back(std::move(obj));
    TreeChanged();
    raw->RefreshActive();
    return raw;
}

void Scene::Start() {
    if (_started) return;
    _started = true;
    // Awake for every component in tree order, active or not.
    std::vector<Component*> all;
    // The list is gathered before any Awake runs, because a hook may add objects and so change the
    // vectors being walked. What a hook adds is not in this list.
    std::vector<GameObject*> stack{_root.get()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->_components) all.push_back(c.get());
        // Children are pushed last to first because the stack pops from its end: for children A
        // and B, A and its whole subtree come before B.
        for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (Component* c : all) {
        if (c->_awoken) continue;
        c->_awoken = true;
        c->Awake();
    }
    // Then OnEnable for the active ones, in tree order.
    ForEachActiveComponent([](Component* c) { c->RefreshEnabledState(); });
}

void Scene::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    // The versions start at 1 and 0, so the first pass builds the list. Later, one TreeChanged
    // makes them differ, and the next pass rebuilds it once for however many changes came before.
    if (!_active || _activeVersion != _treeVersion) {
        auto made = std::make_shared<ActiveComponents>();
        if (_active) {
            made->list.reserve(_active->list.size());
            made->alive.reserve(_active->list.size());
        }
        std::vector<GameObject*> stack{_root.get()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Skips the whole subtree, since the children of an inactive object are not pushed
            // either.
            if (!g->_activeInHierarchy) continue;
            for (auto& c : g->_components) {
                made->list.push_back(c.get());
                made->alive.push_back(c->aliveToken());
            }
            for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(it->get());
        }
        _active = std::move(made);
        _activeVersion = _treeVersion;
    }
    // The pass keeps its list even when the tree changes under it (the next pass sees that).
    std::shared_ptr<const ActiveComponents> pass = _active;
    for (std::size_t i = 0; i < pass->list.size(); ++i) {
        // A component freed earlier in this pass leaves a dangling pointer in the list; its
        // expired token is what keeps it from being called. Components that were merely disabled
        // are still passed on, so callbacks check _enabledState themselves.
        if (pass->alive[i].expired()) continue;
        fn(pass->list[i]);
    }
}

void Scene::RunPendingStarts() {
    ForEachActiveComponent([](Component* c) {
        if (c->_enabledState && !c->_started) {
            // Marked before the call, so a nested pass cannot start the component twice.
            c->_started = true;
            c->Start();
        }
    });
}

void Scene::Frame(float deltaTime) { Frame(deltaTime, deltaTime); }

void Scene::Frame(float deltaTime, float unscaledDeltaTime) {
    if (!_started) Start();
    s_current = this;
    _time.frameCount += 1;
    _time.deltaTime = deltaTime;
    _time.unscaledDeltaTime = unscaledDeltaTime;
    _time.time += deltaTime;
    _time.unscaledTime += unscaledDeltaTime;
    // Cleared before the hooks run: what they ask for during this frame concerns the next one and
    // must survive until the window reads it.
    _frameRequested = false;
    _frameWantedAt = -1.0f;

    if (onInput) onInput();
    RunPendingStarts();
    ForEachActiveComponent([](Component* c) {
        if (c->_enabledState && c->_started) c->Update();
    });
    ResumeRoutines(false);
    ForEachActiveComponent([](Component* c) {
        if (c->_enabledState && c->_started) c->LateUpdate();
    });
    // Catches components that appeared during this frame, so their Start comes before layout and
    // draw. Their first Update comes in the next frame.
    RunPendingStarts();
    if (onLayout) onLayout();
    if (onDraw) onDraw();
    ResumeRoutines(true);
    // Last, so that an object queued for destruction in Update still exists for the draw hook and
    // the end-of-frame routines.
    FlushDestroys();
}

// ---- routines ----

RoutineHandle Scene::StartRoutine(Component* owner, Routine routine) {
    // From here the scene owns the coroutine frame and FinishRoutine must destroy it. An empty
    // Routine gives an empty handle, which counts as not running.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto st = std::make_shared<RoutineState>();
    st->frame = h;
    st->owner = owner;
    // Must be set before the first step, because each co_await copies this pointer into its
    // awaiter.
    h.promise().state = st.get();
    // Listed before it runs, so a stop by owner issued during the first step finds it. A routine
    // that ends in that step is returned already finished.
    _routines.push_back(st);
    // The first step runs before StartRoutine returns.
    Resume(st);
    return RoutineHandle(st);
}

void Scene::Resume(const std::shared_ptr<RoutineState>& st) {
    if (st->finished || st->running) return;
    // The old wait is cleared before resuming, since the next co_await fills these fields again
    // during resume(); clearing them afterwards would lose the new wait.
    st->ready = nullptr;
    st->endOfFrame = false;
    st->waitsOnRoutine = false;
    // While this is set, StopRoutine only leaves a request: a coroutine frame must not be
    // destroyed while it is executing.
    st->running = true;
    st->frame.resume();
    st->running = false;
    if (st->frame.done() || st->stopRequested) FinishRoutine(*st);
}

void Scene::FinishRoutine(RoutineState& st) {
    if (st.finished) return;
    // Finished is set and the frame taken out before it is destroyed, so a local's destructor that
    // calls back into the scene cannot destroy it a second time. The entry stays in _routines
    // until ResumeRoutines removes it.
    st.finished = true;
    st.ready = nullptr;
    std::coroutine_handle<> f = std::exchange(st.frame, {});
    if (f) f.destroy();  // runs the locals' destructors
}

void Scene::StopRoutine(const std::shared_ptr<RoutineState>& st) {
    if (!st || st->finished) return;
    if (st->running) {
        st->stopRequested = true;  // the current step completes, then it ends
        return;
    }
    FinishRoutine(*st);
}

void Scene::StopRoutinesOf(Component* owner) {
    // Collected first, because stopping runs destructors that may start other routines and grow
    // _routines.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& st : _routines)
        if (st->owner == owner && !st->finished) mine.push_back(st);
    for (auto& st : mine) StopRoutine(st);
}

void Scene::StopRoutinesOfObject(GameObject* obj) {
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& st : _routines)
        if (!st->finished && st->owner && st->owner->gameObject() == obj) mine.push_back(st);
    for (auto& st : mine) StopRoutine(st);
}

void Scene::ResumeRoutines(bool endOfFrame) {
    std::uint64_t serial = ++_phaseSerial;
    // Routines started during this pass are not in the copy; they took their first step in
    // StartRoutine.
    std::vector<std::shared_ptr<RoutineState>> snapshot = _routines;
    bool resumedAny = false;
    for (auto& st : snapshot) {
        if (st->finished || st->running || !st->ready) continue;
        if (st->endOfFrame != endOfFrame) continue;
        if (endOfFrame) {
            // With serial 7, a wait stamped 6 in the earlier phase of this frame may resume, while
            // one stamped 7 began in this very phase and is left for a later one.
            if (st->suspendSerial >= serial) continue;
        } else if (_time.frameCount < st->minFrame) {
            continue;
        }
        if (!st->ready()) continue;
        Resume(st);
        resumedAny = true;
    }
    // A routine waiting on another one goes on in the frame that one ends, even when it was
    // looked at earlier in this pass.
    while (resumedAny && !endOfFrame) {
        resumedAny = false;
        std::vector<std::shared_ptr<RoutineState>> waiting;
        // Each round may free further waiters: if A waits on B and B on C, the end of C lets B
        // finish in one round and A go on in the next. After an end-of-frame pass there are no
        // rounds, so such waiters go on in the next frame.
        for (auto& st : _routines)
            if (!st->finished && !st->running && st->waitsOnRoutine && st->ready && st->ready()) waiting.push_back(st);
        for (auto& st : waiting) {
            Resume(st);
            resumedAny = true;
        }
    }
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->finished; }),
                    _routines.end());
}

void Scene::RequestFrameIn(float seconds) {
    if (seconds <= 0.0f) {
        _frameRequested = true;
        return;
    }
    const float at = _time.time + seconds;
    // Asked at game time 10 for 0.5 and then 0.2 seconds, this keeps 10.2; a later ask for 0.4
    // changes nothing.
    if (_frameWantedAt < 0.0f || at < _frameWantedAt) _frameWantedAt = at;
}

float Scene::SecondsUntilFrameWanted(float longest) const {
    if (_frameRequested) return 0.0f;
    float wait = longest;
    if (_frameWantedAt >= 0.0f) wait = std::min(wait, std::max(0.0f, _frameWantedAt - _time.time));
    for (const auto& st : _routines) {
        if (st->finished || !st->ready) continue;
        // Next-frame and condition waits have wakeAt at -1 and do not shorten the result;
        // RoutinesWantEveryFrame reports the former. With longest 1, a wait due at 10.25 gives
        // 0.25 at time 10, and an overdue one gives 0.
        if (st->wakeAt >= 0.0f) {
            float now = st->wakeReal ? _time.unscaledTime : _time.time;
            wait = std::min(wait, std::max(0.0f, st->wakeAt - now));
        }
    }
    return wait;
}

bool Scene::RoutinesWantEveryFrame() const {
    // Resume clears ready but leaves wantsEveryFrame as it was, so the test of ready keeps out the
    // flag of a wait that is over.
    return std::any_of(_routines.begin(), _routines.end(),
                       [](const auto& st) { return !st->finished && st->ready && st->wantsEveryFrame; });
}

std::size_t Scene::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                   [](const auto& s) { return !s->finished; }));
}

// ---- destruction ----

void Scene::QueueDestroy(GameObject* obj) {
    // FlushDestroys reads this flag on ancestors to tell which queued objects go with a larger
    // tree.
    obj->_pendingDestroy = true;
    _pendingDestroy.push_back(obj);
}

void Scene::TearDownComponents(GameObject* obj) {
    // Parents come before their children in this list. Nothing is freed here; the caller owns the
    // tree and releases it afterwards.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* g : order) StopRoutinesOfObject(g);
    for (GameObject* g : order) {
        for (auto& c : g->_components) {
            // Makes a second teardown of the same component harmless: its hooks are not called
            // again.
            if (c->_destroyed) continue;
            if (c->_enabledState) {
                c->_enabledState = false;
                c->OnDisable();
            }
            c->_destroyed = true;
            // OnDestroy is paired with Awake, so a component that never awoke does not hear it.
            if (c->_awoken) c->OnDestroy();
        }
    }
    for (GameObject* g : order) g->_activeInHierarchy = false;
    TreeChanged();
}

void Scene::FlushDestroys() {
    // OnDestroy hooks may queue more objects; the swap gives them an empty queue, and the loop
    // goes on until none are left.
    while (!_pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(_pendingDestroy);
        // An object whose ancestor is also going is destroyed with it.
        std::vector<std::unique_ptr<GameObject>> owned;
        for (GameObject* g : batch) {
            bool ancestorGoing = false;
            for (GameObject* p = g->_parent; p; p = p->_parent)
                if (p->_pendingDestroy) ancestorGoing = true;
            if (ancestorGoing) continue;
            if (g->_parent) {
                owned.push_back(g->_parent->TakeChild(g));
            } else {
                for (auto it = _detached.begin(); it != _detached.end(); ++it) {
                    if (it->get() == g) {
                        owned.push_back(std::move(*it));
                        _detached.erase(it);
                        TreeChanged();
                        break;
                    }
                }
            }
        }
        // All trees of the batch are torn down before any is freed, so a hook in one can still
        // reach objects in another.
        for (auto& o : owned)
            if (o) TearDownComponents(o.get());
        for (auto& o : owned) {
            if (!o) continue;
            // Destroys queued from OnDestroy hooks inside this tree are done with it.
            GameObject* raw = o.get();
            // These pointers would dangle once the tree is freed, and IsChildOf needs the objects
            // alive, so this must precede owned.clear().
            _pendingDestroy.erase(std::remove_if(_pendingDestroy.begin(), _pendingDestroy.end(),
                                                 [raw](GameObject* p) { return p == raw || p->IsChildOf(raw); }),
                                  _pendingDestroy.end());
        }
        owned.clear();
    }
}

// Destroys at once instead of at the end of the frame: the tree is freed with the parameter when
// the call is over. Null does nothing.
void Scene::DestroyTree(std::unique_ptr<GameObject> obj) {
    if (obj) TearDownComponents(obj.get());
}

}  // namespace engine
