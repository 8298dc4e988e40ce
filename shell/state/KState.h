#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "shell/state/KStateManager.h"

// Base of the screen states: one per screen, each owning that screen's manager. The state
// forwards the machine's four operations to its manager and turns the manager's navigation
// events into switch requests.
class KState : public engine::Component {
public:
    // Raised to ask the machine for a switch.
    engine::Event<KStateManager::states> onChangeState;
    // The screen this state stands for.
    KStateManager::states state = KStateManager::states::HOME_STATE;

    virtual void KInitialize() {}  // once, at scene start
    virtual void KUpdate() {}      // each frame while current
    virtual void KOnEnable() {}    // when it becomes current
    virtual void KOnDisable() {}   // when it stops being current

    // Asks for a switch; does nothing while nobody listens.
    void SwitchState(KStateManager::states p_state);

protected:
    // A listener that calls a handler of this state while the state still exists, so a
    // manager that outlives its state never calls into freed memory.
    template <class S, class... A>
    std::function<void(A...)> Handler(void (S::*fn)(A...)) {
        engine::Weak<S> self = engine::MakeWeak(static_cast<S*>(this));
        return [self, fn](A... args) {
            if (S* s = self.Get()) (s->*fn)(args...);
        };
    }
};
