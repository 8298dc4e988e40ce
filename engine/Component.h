#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Routine.h"
#include "engine/Weak.h"

namespace engine {

class GameObject;
class Scene;

using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

// Behaviour attached to a GameObject. Lifecycle, as the engine the game was designed for:
// Awake once (every component, active or not, when the scene starts or when added to a running
// scene); OnEnable/OnDisable whenever it becomes (in)active in the hierarchy or is (dis)abled;
// Start once, before its first Update, the first time it is active; Update and LateUpdate each
// frame while active and enabled; OnDestroy when its object is destroyed or the scene ends.
class Component {
public:
    Component() = default;
    // Copies carry only what is configured, never identity, handlers or running routines.
    Component(const Component& other) : _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return _gameObject; }
    Scene* scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    // Active in the hierarchy, enabled, awake and not being destroyed.
    bool isActiveAndEnabled() const { return _enabledState; }

    // Routines run on this component and stop when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    static bool IsRunning(const RoutineHandle& handle) { return handle.IsRunning(); }

    std::weak_ptr<void> aliveToken() const { return _alive; }

    // What the UI toolkit's frame passes know of this component's type, kept here so that
    // they find it without a lookup (kKindsUnknown until the toolkit first asks).
    static constexpr std::uint32_t kKindsUnknown = 0xFFFFFFFFu;
    std::uint32_t cachedKinds() const { return _kinds; }
    void SetCachedKinds(std::uint32_t kinds) const { _kinds = kinds; }

    // A copy for GameObject::Clone; components that cannot be copied answer nullptr.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone: point references to objects inside the cloned tree at their copies.
    virtual void OnCloned(const CloneMap&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    void RefreshEnabledState();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledState = false;
    bool _destroyed = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    mutable std::uint32_t _kinds = kKindsUnknown;
};

// Gives a component its copy for cloning: `class Image : public engine::Cloneable<Image> {}`.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
