#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

// A list of callbacks invoked in subscription order. Listeners are added, never replaced.
// Invoking is re-entrant: a listener may add or remove listeners (a removed one is not called
// afterwards in the same invoke) or invoke the same event again. Copying an event gives an
// empty one: a cloned widget never carries the handlers of its original.
template <class... A>
class Event {
public:
    using Callback = std::function<void(A...)>;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) {
        RemoveAllListeners();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerId AddListener(Callback callback) {
        if (!_listeners) _listeners = std::make_shared<std::vector<Entry>>();
        ListenerId id = ++_nextId;
        _listeners->push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }

    void RemoveListener(ListenerId id) {
        if (!_listeners) return;
        auto& v = *_listeners;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it->id == id) {
                v.erase(it);
                return;
            }
        }
    }

    void RemoveAllListeners() {
        if (_listeners) _listeners->clear();
    }

    std::size_t ListenerCount() const { return _listeners ? _listeners->size() : 0; }

    // Copies the listeners present now (a snapshot, not a live forward).
    void AddListenersOf(const Event& other) {
        if (!other._listeners) return;
        auto snapshot = *other._listeners;
        for (auto& e : snapshot) {
            auto cb = e.callback;
            AddListener([cb](A... args) { (*cb)(args...); });
        }
    }

    void Invoke(A... args) {
        if (!_listeners || _listeners->empty()) return;
        // Keep the list alive even if the owner of this event is destroyed by a listener.
        auto list = _listeners;
        std::vector<Entry> snapshot = *list;
        for (const Entry& e : snapshot) {
            bool still = false;
            for (const Entry& cur : *list) {
                if (cur.id == e.id) {
                    still = true;
                    break;
                }
            }
            if (still) (*e.callback)(args...);
        }
    }

    void operator()(A... args) { Invoke(args...); }
    explicit operator bool() const { return ListenerCount() > 0; }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Callback> callback;
    };
    std::shared_ptr<std::vector<Entry>> _listeners;
    ListenerId _nextId = 0;
};

using Action = Event<>;

}  // namespace engine
