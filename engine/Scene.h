#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

// Frame clock of one scene. The time scale is always 1: nothing in the game changes it, and a
// scaled time-out would never fire at 0.
struct FrameTime {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    int frameCount = 0;
};

// The one scene: owns the object tree and runs the frame loop. One frame is, in order:
// input hook -> pending Starts -> Update -> routine resumes (next-frame, timed, until, task,
// other routine) -> LateUpdate -> pending Starts -> layout hook -> draw hook -> end-of-frame
// routines -> deferred destroys.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* current() { return s_current; }

    GameObject* root() const { return _root.get(); }
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Find(std::string_view path) const { return _root->Find(path); }
    // An always-active component for service routines (fades that outlive their overlay...).
    Component* host() const { return _host; }

    // Awake for every component, then OnEnable for the active ones.
    void Start();
    bool started() const { return _started; }
    void Frame(float deltaTime);
    void Frame(float deltaTime, float unscaledDeltaTime);

    const FrameTime& time() const { return _time; }

    std::function<void()> onInput;
    std::function<void()> onLayout;
    std::function<void()> onDraw;
    // App notices: focus lost/regained (pause) and quit.
    Event<bool> onApplicationPause;
    Event<> onApplicationQuit;

    // For a window that sleeps while nothing on the screen moves: how long the scene can go
    // without a frame. 0 when someone asked for the next frame (RequestFrame); else the time to
    // the earliest timed wait of a routine; else `longest` (routines waiting on a condition and
    // components' Updates are looked at that often).
    float SecondsUntilFrameWanted(float longest) const;
    // True while a routine waits for the next frame (or the end of this one): a tween, or a
    // loop that polls something each frame.
    bool RoutinesWantEveryFrame() const;
    // Something that moves without a routine (an Update-driven animation) asks for the next
    // frame to come at full rate. Input and a changed picture need no asking.
    void RequestFrame() { _frameRequested = true; }
    // An Update-driven animation that changes its picture now and then (a slow bob, a pulse)
    // asks for a frame that many seconds of game time from now, and the window may sleep until
    // then. Asked again each frame it is wanted; the earliest ask of a frame counts.
    void RequestFrameIn(float seconds);
    // True when this frame's animations said in advance when they next change (RequestFrameIn):
    // the frames until then are not wanted, so a window that drew this one may sleep at once.
    bool FrameAskedInAdvance() const { return _frameWantedAt >= 0.0f; }

    // Number of live routines (for tests and diagnostics).
    std::size_t RoutineCount() const;
    // The serial of the frame phase now running (end-of-frame waits resume in a later one).
    std::uint64_t _phaseSerialForWaits() const { return _phaseSerial; }

private:
    friend class GameObject;
    friend class Component;

    // The tree changed (an object or component came or went, moved, or changed activity):
    // the cached list of active components is made again before its next use.
    void TreeChanged() { ++_treeVersion; }
    void RunPendingStarts();
    void ForEachActiveComponent(const std::function<void(Component*)>& fn);
    void ResumeRoutines(bool endOfFrame);
    void Resume(const std::shared_ptr<RoutineState>& st);
    void FinishRoutine(RoutineState& st);
    void StopRoutinesOf(Component* owner);
    void StopRoutinesOfObject(GameObject* obj);
    void StopRoutine(const std::shared_ptr<RoutineState>& st);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void QueueDestroy(GameObject* obj);
    void FlushDestroys();
    void DestroyTree(std::unique_ptr<GameObject> obj);
    void TearDownComponents(GameObject* obj);

    static inline Scene* s_current = nullptr;
    std::unique_ptr<GameObject> _root;
    Component* _host = nullptr;
    bool _started = false;
    bool _tearingDown = false;
    bool _frameRequested = false;
    float _frameWantedAt = -1.0f;  // game time of the earliest RequestFrameIn of this frame
    // Every component of the active objects, in tree order, with their alive tokens: made
    // again only after the tree changed, and held by a pass while it runs.
    struct ActiveComponents {
        std::vector<Component*> list;
        std::vector<std::weak_ptr<void>> alive;
    };
    std::shared_ptr<const ActiveComponents> _active;
    std::uint64_t _treeVersion = 1;
    std::uint64_t _activeVersion = 0;
    FrameTime _time;
    std::uint64_t _phaseSerial = 1;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<GameObject*> _pendingDestroy;
    std::vector<std::unique_ptr<GameObject>> _detached;
};

template <class T>
Weak<T> MakeWeak(T* target) {
    return target ? Weak<T>(target, target->aliveToken()) : Weak<T>();
}

}  // namespace engine
