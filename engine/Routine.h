#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {

class Component;

// What a suspended routine waits for; filled in by the awaitables below.
struct RoutineState {
    std::coroutine_handle<> frame;
    Component* owner = nullptr;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
    // The wait: resumed once the frame count reaches minFrame and ready() answers true;
    // end-of-frame waits resume only in the end-of-frame phase after the one they began in.
    std::function<bool()> ready;
    int minFrame = 0;
    bool endOfFrame = false;
    bool waitsOnRoutine = false;
    std::uint64_t suspendSerial = 0;
    // When the wait ends by itself, for a window that sleeps while nothing moves: at a game
    // time (wakeAt >= 0, on the real clock when wakeReal), or every frame (a next-frame or
    // end-of-frame wait). Waits on a condition are neither: they are looked at now and then.
    float wakeAt = -1.0f;
    bool wakeReal = false;
    bool wantsEveryFrame = false;
};

// The handle a component keeps for a routine it started. A stored handle stays set after the
// routine ends (until the game clears it); whether it still runs is asked apart: IsRunning.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    explicit operator bool() const { return _state != nullptr; }
    bool IsRunning() const { return _state && !_state->finished; }
    void Reset() { _state.reset(); }
    const std::shared_ptr<RoutineState>& state() const { return _state; }
    bool operator==(const RoutineHandle& o) const { return _state == o._state; }

private:
    std::shared_ptr<RoutineState> _state;
};

// A wait that a routine can co_await.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Routine };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> predicate;
    RoutineHandle other;
};

inline Wait NextFrame() { return {Wait::Kind::NextFrame, 0.0f, {}, {}}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0.0f, {}, {}}; }
// Scaled game time; a wait of zero or less resumes at the next frame.
inline Wait Seconds(float s) { return {Wait::Kind::Seconds, s, {}, {}}; }
inline Wait RealSeconds(float s) { return {Wait::Kind::RealSeconds, s, {}, {}}; }
inline Wait Until(std::function<bool()> pred) { return {Wait::Kind::Until, 0.0f, std::move(pred), {}}; }
inline Wait WaitFor(RoutineHandle h) { return {Wait::Kind::Routine, 0.0f, {}, std::move(h)}; }

// Waits until the task is done, or until `seconds` of frame time have been summed from the next
// frame on, so the time-out stops while no frames run (a paused app). Does not suspend when the
// task is already done or the limit is not above 0. The caller then asks task.IsDone().
template <class T>
Wait DoneOrTimeout(Task<T> task, float seconds) {
    auto timer = std::make_shared<float>(0.0f);
    auto first = std::make_shared<bool>(true);
    return Until([task, seconds, timer, first] {
        if (*first) {
            *first = false;  // asked before suspending: no frame has passed yet
        } else {
            *timer += Time::deltaTime();
        }
        return task.IsDone() || !(*timer < seconds);
    });
}

namespace detail {
// Fills the state's wait fields for a wait that has to suspend (defined in Routine.cpp).
void PrepareWait(RoutineState& state, const Wait& wait);
bool WaitIsReady(const Wait& wait);
}  // namespace detail

// The return type of every routine body: `engine::Routine Fade(float to) { co_await ...; }`.
// Parameters are taken by value; a routine never holds a reference to a temporary.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Wait wait;
        RoutineState* state;
        bool await_ready() const { return detail::WaitIsReady(wait); }
        void await_suspend(std::coroutine_handle<>) const { detail::PrepareWait(*state, wait); }
        void await_resume() const noexcept {}
    };

    template <class T>
    struct TaskAwaiter {
        Task<T> task;
        RoutineState* state;
        bool await_ready() const { return task.IsDone(); }
        void await_suspend(std::coroutine_handle<>) const {
            Task<T> t = task;
            detail::PrepareWait(*state, Until([t] { return t.IsDone(); }));
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(Wait w) { return WaitAwaiter{std::move(w), state}; }
        template <class T>
        TaskAwaiter<T> await_transform(Task<T> t) {
            return TaskAwaiter<T>{std::move(t), state};
        }
        // co_await AnotherRoutine(): starts it on the same component and waits for its end.
        WaitAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_h, {}); }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

}  // namespace engine
