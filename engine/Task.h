/*
 * Carries the outcome of asynchronous work from the code that finishes it to the code that waits
 * for it. A TaskSource holds one Task and hands out copies of it; the copies point at one shared
 * TaskState, so a completion made through the source shows in each of them. TaskState::Complete
 * stores the outcome once under a mutex and publishes it through an atomic status. Readers poll
 * that status: there is no callback and no blocking wait.
 */
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

namespace detail {
// Takes the place of void, which std::optional cannot hold.
struct TaskVoid {};

template <class T>
struct TaskState {
    using Value = std::conditional_t<std::is_void_v<T>, TaskVoid, T>;
    std::mutex mutex;
    std::atomic<TaskStatus> status{TaskStatus::Pending};
    std::optional<Value> result;
    std::string error;

    // Returns false and leaves the stored outcome alone when the task has already finished, so a
    // SetError after a SetResult changes nothing.
    bool Complete(TaskStatus s, std::optional<Value> value, std::string err) {
        std::lock_guard lock(mutex);
        if (status.load() != TaskStatus::Pending) return false;  // first completion wins
        result = std::move(value);
        error = std::move(err);
        // Stored last and with release order: a reader that sees a finished status through the
        // acquire load in Status() also sees result and error, without taking the mutex.
        status.store(s, std::memory_order_release);
        return true;
    }
};
}  // namespace detail

// The result of asynchronous work. Completed by a TaskSource (possibly on another thread),
// read on the main thread only. Copies share one state.
template <class T = void>
class Task {
public:
    using Value = typename detail::TaskState<T>::Value;

    // Starts Pending with a state of its own. Outside a TaskSource such a task never finishes.
    Task() : _state(std::make_shared<detail::TaskState<T>>()) {}

    TaskStatus Status() const { return _state->status.load(std::memory_order_acquire); }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    // Done with any outcome, like the engine this stands in for.
    bool IsCompleted() const { return IsDone(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Cancelled; }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    const U& Result() const {
        // Returned while pending and after a fault or cancellation, so U must be default
        // constructible. Otherwise the reference points into the shared state and lives as long as
        // some copy of the task or its source.
        static const U empty{};
        return _state->result ? *_state->result : empty;
    }
    // Empty after a success; "cancelled" after a cancellation.
    const std::string& Error() const { return _state->error; }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    static Task FromResult(U value) {
        Task t;
        t._state->Complete(TaskStatus::Completed, std::move(value), {});
        return t;
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    static Task Done() {
        Task t;
        t._state->Complete(TaskStatus::Completed, Value{}, {});
        return t;
    }
    static Task FromError(std::string message) {
        Task t;
        t._state->Complete(TaskStatus::Faulted, std::nullopt, std::move(message));
        return t;
    }
    static Task Canceled() {
        Task t;
        t._state->Complete(TaskStatus::Cancelled, std::nullopt, "cancelled");
        return t;
    }

private:
    template <class>
    friend class TaskSource;
    std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return _task; }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool SetResult(U value) {
        return _task._state->Complete(TaskStatus::Completed, std::move(value), {});
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool SetResult() {
        return _task._state->Complete(TaskStatus::Completed, typename Task<T>::Value{}, {});
    }
    bool SetError(std::string message) {
        return _task._state->Complete(TaskStatus::Faulted, std::nullopt, std::move(message));
    }
    bool SetCanceled() { return _task._state->Complete(TaskStatus::Cancelled, std::nullopt, "cancelled"); }

private:
    Task<T> _task;
};

}  // namespace engine
