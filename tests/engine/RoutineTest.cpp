/*
 * Checks when coroutine routines started on a component take their steps, using a real Scene whose
 * frames are advanced by hand with chosen time steps. A routine runs up to its first wait inside
 * StartRoutine; after that, Scene::Frame moves the clock and resumes whatever has become due.
 * Results leave the routines through shared pointers, which the test reads between frames. The
 * scene has to be started before a routine is, and stopping or hiding the host ends its routines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/Time.h"

using engine::Component;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;

namespace {

struct Host : Component {};

// The count goes up before each wait, so it reads 1 as soon as the routine has started and grows
// by one per frame. The shared pointer is copied into the coroutine, so the counter lives as long
// as either side needs it.
Routine CountFrames(std::shared_ptr<int> counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

// Callers preset doneAt to -1, a value the clock does not take here, so a negative number means
// that the wait is still going on.
Routine WaitGame(float s, std::shared_ptr<float> doneAt) {
    co_await engine::Seconds(s);
    *doneAt = engine::Time::time();
}

TEST(RoutineTest, FirstStepRunsBeforeStartReturns) {
    Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    scene.Start();
    auto n = std::make_shared<int>(0);
    RoutineHandle h = host->StartRoutine(CountFrames(n));
    EXPECT_EQ(*n, 1);
    EXPECT_TRUE(host->IsRunning(h));
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    // One step at the start plus two frames make three.
    EXPECT_EQ(*n, 3);
}

TEST(RoutineTest, StopsWhenObjectIsHiddenAndHandleStaysSet) {
    Scene scene;
    auto* obj = scene.CreateObject("H");
    auto* host = obj->AddComponent<Host>();
    scene.Start();
    auto n = std::make_shared<int>(0);
    RoutineHandle h = host->StartRoutine(CountFrames(n));
    obj->SetActive(false);
    EXPECT_TRUE(static_cast<bool>(h));    // the stored handle is still there...
    EXPECT_FALSE(host->IsRunning(h));     // ...but the routine no longer runs
    obj->SetActive(true);
    scene.Frame(0.1f);
    // Showing the object again does not bring the routine back: the count stays at the 1 from its
    // first step.
    EXPECT_EQ(*n, 1);
    // Starting on an inactive object is refused.
    obj->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(CountFrames(n)));
}

TEST(RoutineTest, GameSecondsAndRealSecondsAndDueWaits) {
    Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    scene.Start();
    auto at = std::make_shared<float>(-1.0f);
    host->StartRoutine(WaitGame(1.0f, at));
    // Three frames add up to 0.75 seconds, short of the limit; the fourth reaches exactly 1.0.
    // Quarters have exact float values, so the sum has no rounding error.
    for (int i = 0; i < 3; ++i) scene.Frame(0.25f);
    EXPECT_LT(*at, 0.0f);
    scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(*at, 1.0f);
    // A wait that is already due finishes in the first frame.
    auto at0 = std::make_shared<float>(-1.0f);
    host->StartRoutine(WaitGame(0.0f, at0));
    EXPECT_LT(*at0, 0.0f);
    scene.Frame(0.25f);
    EXPECT_GE(*at0, 0.0f);
    // Real seconds follow the unscaled clock.
    auto real = std::make_shared<bool>(false);
    // The flag is a parameter and not a capture: parameters are copied into the coroutine, while
    // captures stay in the lambda object and are lost if that goes away before the routine ends.
    auto r = [](std::shared_ptr<bool> flag) -> Routine {
        co_await engine::RealSeconds(1.0f);
        *flag = true;
    };
    host->StartRoutine(r(real));
    // The second argument is the unscaled step. Game time stands still here while real time goes
    // to 0.6 and then 1.2, passing the limit in the second frame.
    scene.Frame(0.0f, 0.6f);
    EXPECT_FALSE(*real);
    scene.Frame(0.0f, 0.6f);
    EXPECT_TRUE(*real);
}

TEST(RoutineTest, StopFromInsideOwnStepCompletesTheStep) {
    Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    scene.Start();
    // The routine needs its own handle, which exists only once StartRoutine has returned. The
    // shared slot is filled after the first step has run, so the body may read it only after its
    // first wait.
    auto handle = std::make_shared<RoutineHandle>();
    auto steps = std::make_shared<std::vector<int>>();
    auto body = [](Host* h, std::shared_ptr<RoutineHandle> self, std::shared_ptr<std::vector<int>> log) -> Routine {
        log->push_back(1);
        co_await engine::NextFrame();
        h->StopRoutine(*self);
        log->push_back(2);  // this step still completes
        co_await engine::NextFrame();
        log->push_back(3);  // never reached
    };
    *handle = host->StartRoutine(body(host, handle, steps));
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_EQ(*steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(host->IsRunning(*handle));
    host->StopRoutine(*handle);  // stale handle: no-op
}

TEST(RoutineTest, StoppingRunsLocalDestructors) {
    struct Guard {
        std::shared_ptr<bool> flag;
        ~Guard() { *flag = true; }
    };
    Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    scene.Start();
    auto cleared = std::make_shared<bool>(false);
    auto body = [](std::shared_ptr<bool> flag) -> Routine {
        // The guard lives in the suspended coroutine, so its destructor runs only when the
        // coroutine is destroyed. No frame is run, so the 100 second wait cannot end by itself.
        Guard g{flag};
        co_await engine::Seconds(100.0f);
    };
    RoutineHandle h = host->StartRoutine(body(cleared));
    EXPECT_FALSE(*cleared);
    host->StopAllRoutines();
    EXPECT_TRUE(*cleared);
    EXPECT_FALSE(host->IsRunning(h));
}

TEST(RoutineTest, TasksUntilAndChildRoutines) {
    Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    scene.Start();
    engine::TaskSource<int> source;
    auto got = std::make_shared<int>(0);
    auto waitTask = [](engine::Task<int> t, std::shared_ptr<int> out) -> Routine {
        co_await t;
        *out = t.Result();
    };
    host->StartRoutine(waitTask(source.GetTask(), got));
    scene.Frame(0.1f);
    EXPECT_EQ(*got, 0);
    source.SetResult(42);
    // The late error is turned down with false and the 42 stays in place.
    EXPECT_FALSE(source.SetError("late"));  // first completion wins
    // Setting the result does not resume the routine by itself; the waiting routine notices it in
    // the next frame.
    scene.Frame(0.1f);
    EXPECT_EQ(*got, 42);
    // An already finished task does not suspend at all.
    auto got2 = std::make_shared<int>(0);
    host->StartRoutine(waitTask(engine::Task<int>::FromResult(7), got2));
    EXPECT_EQ(*got2, 7);

    // co_await a child routine: the parent goes on once the child has ended.
    auto order = std::make_shared<std::vector<std::string>>();
    auto child = [](std::shared_ptr<std::vector<std::string>> o) -> Routine {
        o->push_back("child start");
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        o->push_back("child end");
    };
    auto parent = [child](std::shared_ptr<std::vector<std::string>> o) -> Routine {
        co_await child(o);
        o->push_back("parent after");
    };
    host->StartRoutine(parent(order));
    // The child's first step runs inside the parent's start, so "child start" is already there
    // before any frame.
    EXPECT_EQ(order->size(), 1u);
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    // The child waits two frames and ends in the second, and the parent goes on in that same
    // frame, not one later.
    EXPECT_EQ(*order, (std::vector<std::string>{"child start", "child end", "parent after"}));

    auto flag = std::make_shared<bool>(false);
    auto seen = std::make_shared<bool>(false);
    auto until = [](std::shared_ptr<bool> f, std::shared_ptr<bool> s) -> Routine {
        co_await engine::Until([f] { return *f; });
        *s = true;
    };
    host->StartRoutine(until(flag, seen));
    scene.Frame(0.1f);
    EXPECT_FALSE(*seen);
    *flag = true;
    scene.Frame(0.1f);
    EXPECT_TRUE(*seen);
}

TEST(RoutineTest, EndOfFrameRunsAfterDrawOfTheSameFrame) {
    Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    auto order = std::make_shared<std::vector<std::string>>();
    scene.onDraw = [order] { order->push_back("draw"); };
    scene.Start();
    auto body = [](std::shared_ptr<std::vector<std::string>> o) -> Routine {
        co_await engine::EndOfFrame();
        o->push_back("eof1");
        co_await engine::EndOfFrame();
        o->push_back("eof2");
    };
    host->StartRoutine(body(order));
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    // The second wait begins after the first frame has been drawn, so it lasts until the end of
    // the next frame and does not finish at once.
    EXPECT_EQ(*order, (std::vector<std::string>{"draw", "eof1", "draw", "eof2"}));
}

TEST(RoutineTest, DoneOrTimeoutSumsFrameTimeFromTheNextFrame) {
    Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    scene.Start();
    auto body = [](engine::Task<int> t, float limit, std::shared_ptr<int> resumedOn) -> Routine {
        co_await engine::DoneOrTimeout(t, limit);
        *resumedOn = engine::Time::frameCount();
    };
    // A task that never answers: the wait ends once a second of frames has been summed.
    engine::TaskSource<int> never;
    auto timedOut = std::make_shared<int>(-1);
    host->StartRoutine(body(never.GetTask(), 1.0f, timedOut));
    for (int i = 0; i < 3; ++i) scene.Frame(0.25f);
    EXPECT_EQ(*timedOut, -1);
    scene.Frame(0.25f);
    // Four frames of 0.25 add up to the limit of 1.0, so the routine resumes in frame 4. Time is
    // counted from the frame after the start.
    EXPECT_EQ(*timedOut, 4);
    // An answer ends it in the frame it is seen; a done task or no time at all does not wait.
    engine::TaskSource<int> late;
    auto answered = std::make_shared<int>(-1);
    host->StartRoutine(body(late.GetTask(), 60.0f, answered));
    scene.Frame(0.25f);
    late.SetResult(1);
    scene.Frame(0.25f);
    // Frame 5 passes without an answer; the result set after it is seen in frame 6, long before
    // the 60 second limit.
    EXPECT_EQ(*answered, 6);
    auto done = std::make_shared<int>(-1);
    host->StartRoutine(body(engine::Task<int>::FromResult(2), 60.0f, done));
    // No frame has run since, so the count is still 6: the routine went straight through during
    // StartRoutine. The zero limit below behaves the same way.
    EXPECT_EQ(*done, 6);
    auto noTime = std::make_shared<int>(-1);
    host->StartRoutine(body(never.GetTask(), 0.0f, noTime));
    EXPECT_EQ(*noTime, 6);
}

}  // namespace
