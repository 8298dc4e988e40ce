#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Weak.h"

namespace ui {

// A widget's reference to another object of its tree (a caption, a check mark, a scroll
// view's content). It reads null once that object is destroyed, and a cloned widget points at
// the copy of the object when the object was cloned with it.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(engine::GameObject* obj) : _ref(engine::MakeWeak(obj)) {}  // NOLINT: implicit on purpose
    ObjectRef& operator=(engine::GameObject* obj) {
        _ref = engine::MakeWeak(obj);
        return *this;
    }
    engine::GameObject* get() const { return _ref.Get(); }
    engine::GameObject* operator->() const { return _ref.Get(); }
    explicit operator bool() const { return _ref.Get() != nullptr; }
    template <class T>
    T* Get() const {
        engine::GameObject* g = _ref.Get();
        return g ? g->GetComponent<T>() : nullptr;
    }
    void Remap(const engine::CloneMap& map) {
        engine::GameObject* g = _ref.Get();
        if (!g) return;
        auto it = map.find(g);
        if (it != map.end()) _ref = engine::MakeWeak(it->second);
    }

private:
    engine::Weak<engine::GameObject> _ref;
};

}  // namespace ui
