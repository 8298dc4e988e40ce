/*
 * Turns what a routine co_awaits into fields the scene's frame loop can poll. An awaiter first
 * asks WaitIsReady; on false, PrepareWait fills the RoutineState with a condition, an earliest
 * frame and, for timed waits, a wake-up time. An awaited child routine is started on the same
 * owner, and an escaping exception is logged here.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace detail {

bool WaitIsReady(const Wait& wait) {
    switch (wait.kind) {
        // An Until without a predicate counts as met and does not suspend; suspended with an empty
        // ready, it would be skipped in each pass and hang.
        case Wait::Kind::Until: return !wait.predicate || wait.predicate();
        case Wait::Kind::Routine: return !wait.other.IsRunning();
        default: return false;
    }
}

void PrepareWait(RoutineState& st, const Wait& wait) {
    Scene* scene = Scene::current();
    const int frame = scene ? scene->time().frameCount : 0;
    st.endOfFrame = false;
    st.waitsOnRoutine = wait.kind == Wait::Kind::Routine;
    // Holds back a wait that is already met: Seconds(0) begun in frame 10 resumes in frame 11.
    st.minFrame = frame + 1;
    st.wakeAt = -1.0f;
    st.wakeReal = false;
    st.wantsEveryFrame = false;
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            st.ready = [] { return true; };
            st.wantsEveryFrame = true;
            break;
        case Wait::Kind::EndOfFrame:
            st.endOfFrame = true;
            st.ready = [] { return true; };
            st.wantsEveryFrame = true;
            break;
        case Wait::Kind::Seconds: {
            float target = Time::time() + wait.seconds;
            st.ready = [target] { return Time::time() >= target; };
            st.wakeAt = target;
            break;
        }
        case Wait::Kind::RealSeconds: {
            float target = Time::unscaledTime() + wait.seconds;
            st.ready = [target] { return Time::unscaledTime() >= target; };
            st.wakeAt = target;
            st.wakeReal = true;
            break;
        }
        case Wait::Kind::Until: st.ready = wait.predicate; break;
        case Wait::Kind::Routine: {
            RoutineHandle other = wait.other;
            st.minFrame = frame;  // may resume in the frame the other one ends
            st.ready = [other] { return !other.IsRunning(); };
            break;
        }
    }
    st.suspendSerial = scene ? scene->_phaseSerialForWaits() : 0;
}

}  // namespace detail

// Nothing is rethrown, so the routine counts as ended and a routine waiting on it goes on.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // The child's first step runs inside StartRoutine. If it ends there, or h stays empty for lack
    // of an owner, the wait is already met and the parent does not suspend.
    RoutineHandle h;
    if (state && state->owner) h = state->owner->StartRoutine(std::move(child));
    return WaitAwaiter{WaitFor(h), state};
}

}  // namespace engine
