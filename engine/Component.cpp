/*
 * Tracks whether a component is effectively enabled and passes its routines to the scene that runs
 * them. The effective state combines the component's own flags with those of its object and scene.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

Scene* Component::scene() const { return _gameObject ? _gameObject->scene() : nullptr; }

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    RefreshEnabledState();
}

// Calls back only when the combined state changes, so repeated calls do nothing.
void Component::RefreshEnabledState() {
    Scene* s = scene();
    bool want = _awoken && !_destroyed && _enabled && _gameObject && _gameObject->activeInHierarchy() &&
                !_gameObject->IsBeingDestroyed() && s && s->started();
    if (want == _enabledState) return;
    // Stored before the callback, so that SetEnabled(false) inside OnEnable sees the new state and
    // runs OnDisable.
    _enabledState = want;
    if (want)
        OnEnable();
    else
        OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* s = scene();
    // The component's own enabled flag is not asked, only its object's activity.
    if (!s || !_gameObject || !_gameObject->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '" +
                     (_gameObject ? _gameObject->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    return s->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!handle.state()) return;
    if (Scene* s = scene()) s->StopRoutine(handle.state());
}

void Component::StopAllRoutines() {
    if (Scene* s = scene()) s->StopRoutinesOf(this);
}

}  // namespace engine
