#pragma once
#include <memory>

namespace engine {

// A handle that reads nullptr once its target is destroyed ("is destroyed" test).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target, std::weak_ptr<void> token) : _target(target), _token(std::move(token)) {}
    T* Get() const { return _token.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }

private:
    T* _target = nullptr;
    std::weak_ptr<void> _token;
};

}  // namespace engine
