/*
 * Pins down the order in which the state machine calls its states, using states that write each
 * call to a shared log. The fixture registers states with the machine, and the first frame
 * initialises them and enables the one with the start value. Later switches come either from a
 * state, through its change event, or from the machine itself. The log is then compared as a
 * whole, so an extra, missing or misplaced call fails the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "shell/state/KState.h"
#include "shell/state/KStateManager.h"

using S = KStateManager::states;

namespace {

// A screen state that records what the machine does to it.
class RecordingState : public KState {
public:
    // The value is set here because the machine finds states by it, both at start and on a switch.
    RecordingState(std::string id, S value, std::vector<std::string>* log) : _id(std::move(id)), _log(log) {
        state = value;
    }
    // The hooks run after the call has been logged, so anything a hook triggers appears later in
    // the log than the call that caused it.
    std::function<void()> onEnable;
    std::function<void()> onInitialize;
    int updates = 0;

    void KInitialize() override {
        Write("init");
        if (onInitialize) onInitialize();
    }
    // Counted instead of logged, so that the log holds transitions only and does not grow with the
    // number of frames.
    void KUpdate() override { ++updates; }
    void KOnEnable() override {
        Write("enable");
        if (onEnable) onEnable();
    }
    void KOnDisable() override { Write("disable"); }

private:
    void Write(const char* what) { _log->push_back(_id + ":" + what); }
    std::string _id;
    // Borrowed from the fixture, so that all states write to one list and their relative order can
    // be seen.
    std::vector<std::string>* _log;
};

class KStateManagerTest : public ::testing::Test {
protected:
    // The order of calls to this helper is the order in which the machine holds the states, which
    // several tests rely on.
    RecordingState* Add(std::string id, S value) {
        auto* go = scene.CreateObject(id, states);
        auto* s = go->AddComponent<RecordingState>(id, value, &log);
        machine->AddSceneState(s);
        return s;
    }
    // Runs the start-up frame and then drops its entries, so the log afterwards shows just what
    // the test itself causes.
    void Run() {
        scene.Frame(1.0f / 60.0f);
        log.clear();
    }

    engine::Scene scene;
    engine::GameObject* states = scene.CreateObject("States");
    // Created through the scene, so the scene member must stay declared above it; the same goes
    // for the parent object of the states.
    KStateManager* machine = scene.CreateObject("StateMachine")->AddComponent<KStateManager>();
    std::vector<std::string> log;
};

TEST_F(KStateManagerTest, StartSubscribesAndInitialisesEachStateInTurnThenEnablesTheLastWithTheStartValue) {
    machine->startState = S::SPLASH_SCREEN_STATE;
    RecordingState* a = Add("a", S::SPLASH_SCREEN_STATE);
    RecordingState* b = Add("b", S::HOME_STATE);
    // Shares its value with a. The expected log has c enabled and a not, so at start the last
    // match wins and earlier ones are left alone.
    Add("c", S::SPLASH_SCREEN_STATE);
    // While a initialises it is subscribed and b is not yet.
    std::vector<size_t> seen;
    a->onInitialize = [&] { seen = {a->onChangeState.ListenerCount(), b->onChangeState.ListenerCount()}; };

    EXPECT_EQ(machine->currentState(), nullptr);
    scene.Frame(1.0f / 60.0f);

    // One listener on a and none on b proves that the machine subscribes and initialises state by
    // state, not in two separate passes.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"a:init", "b:init", "c:init", "c:enable"}));
    EXPECT_EQ(machine->currentState()->gameObject()->name(), "c");
    EXPECT_EQ(KStateManager::instance, machine);
}

TEST_F(KStateManagerTest, OnlyTheCurrentStateIsDrivenEachFrame) {
    machine->startState = S::HOME_STATE;
    RecordingState* home = Add("home", S::HOME_STATE);
    RecordingState* shop = Add("shop", S::SHOP_STATE);
    // The first of these frames also starts the machine and already counts as an update, hence
    // three updates for three frames.
    for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(home->updates, 3);
    EXPECT_EQ(shop->updates, 0);

    // The request takes effect at once, so the next frame drives the shop and home stays at three.
    home->SwitchState(S::SHOP_STATE);
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(home->updates, 3);
    EXPECT_EQ(shop->updates, 1);
}

TEST_F(KStateManagerTest, SwitchDisablesTheCurrentThenEnablesTheTarget) {
    machine->startState = S::HOME_STATE;
    RecordingState* home = Add("home", S::HOME_STATE);
    Add("world", S::WORLD_STATE);
    Run();

    home->SwitchState(S::WORLD_STATE);
    EXPECT_EQ(log, (std::vector<std::string>{"home:disable", "world:enable"}));
    EXPECT_EQ(machine->currentStateValue(), S::WORLD_STATE);
}

// A switch to the value already current is not skipped. The state is left and entered again, which
// lets a screen refresh itself.
TEST_F(KStateManagerTest, SwitchingToTheCurrentValueReEntersIt) {
    machine->startState = S::LOGIN_STATE;
    RecordingState* login = Add("login", S::LOGIN_STATE);
    Run();

    login->SwitchState(S::LOGIN_STATE);
    EXPECT_EQ(log, (std::vector<std::string>{"login:disable", "login:enable"}));
    EXPECT_EQ(machine->currentState(), login);
}

TEST_F(KStateManagerTest, ASwitchFromInsideKOnEnableRunsNested) {
    machine->startState = S::HOME_STATE;
    Add("home", S::HOME_STATE);
    RecordingState* splash = Add("splash", S::SPLASH_SCREEN_STATE);
    Add("language", S::LANGUAGE_STATE);
    Run();
    bool once = true;
    splash->onEnable = [&] {
        // The exchange returns the old value and stores false, so the hook asks for the switch on
        // the first enabling only.
        if (std::exchange(once, false)) splash->SwitchState(S::LANGUAGE_STATE);
    };

    machine->SwitchState(S::SPLASH_SCREEN_STATE);
    // The splash was already current when it asked, so it is disabled again at once.
    EXPECT_EQ(log, (std::vector<std::string>{"home:disable", "splash:enable", "splash:disable",
                                             "language:enable"}));
    // The inner switch finishes before the outer one returns. If the outer one set the current
    // state after enabling it, the splash would wrongly end up current here.
    EXPECT_EQ(machine->currentStateValue(), S::LANGUAGE_STATE);
}

// Unlike at start, a switch enables each match in turn. After this one both shops have been
// enabled, yet only shopB is current.
TEST_F(KStateManagerTest, EveryStateWithTheValueIsEnabledInOrderAndTheLastStaysCurrent) {
    machine->startState = S::HOME_STATE;
    Add("home", S::HOME_STATE);
    Add("shopA", S::SHOP_STATE);
    RecordingState* shopB = Add("shopB", S::SHOP_STATE);
    Run();

    machine->SwitchState(S::SHOP_STATE);
    EXPECT_EQ(log, (std::vector<std::string>{"home:disable", "shopA:enable", "shopB:enable"}));
    EXPECT_EQ(machine->currentState(), shopB);
}

TEST_F(KStateManagerTest, WithoutACurrentStateSwitchesAndFramesDoNothing) {
    // No state carries the start value: the machine stays idle.
    machine->startState = S::TUTORIAL_STATE;
    RecordingState* home = Add("home", S::HOME_STATE);
    Run();
    EXPECT_EQ(machine->currentState(), nullptr);

    // Tries both routes, the state's own event and a direct call. Neither enables home, although
    // home carries the requested value, because there is no current state to switch from.
    home->SwitchState(S::HOME_STATE);
    machine->SwitchState(S::HOME_STATE);
    scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(home->updates, 0);
}

TEST_F(KStateManagerTest, ADestroyedCurrentStateLeavesTheMachineIdle) {
    machine->startState = S::HOME_STATE;
    RecordingState* home = Add("home", S::HOME_STATE);
    RecordingState* shop = Add("shop", S::SHOP_STATE);
    Run();
    home->gameObject()->Destroy();
    scene.Frame(1.0f / 60.0f);  // destroyed at the end of this frame
    log.clear();

    // The machine must not keep pointing at the removed object; it reports no current state
    // instead.
    EXPECT_EQ(machine->currentState(), nullptr);
    // The shop still exists and matches, but with nothing current the request is ignored, as in
    // the idle case above.
    shop->SwitchState(S::SHOP_STATE);
    EXPECT_TRUE(log.empty());
}

TEST(KStateTest, SwitchStateWithoutListenersDoesNothing) {
    engine::Scene scene;
    auto* s = scene.CreateObject("s")->AddComponent<KState>();
    s->SwitchState(S::HOME_STATE);  // no machine listens: no crash, no effect
    int heard = 0;
    // Adds one for the expected value and nothing otherwise. The earlier request was made before
    // this listener existed, so it must not be heard later.
    s->onChangeState.AddListener([&](S v) { heard += v == S::SHOP_STATE; });
    s->SwitchState(S::SHOP_STATE);
    EXPECT_EQ(heard, 1);
}

TEST(KStateNamesTest, NamesRoundTripInOrder) {
    ASSERT_EQ(AllStates().size(), 16u);
    EXPECT_STREQ(ToString(S::HOME_STATE), "HOME_STATE");
    EXPECT_STREQ(ToString(S::SPLASH_SCREEN_STATE), "SPLASH_SCREEN_STATE");
    EXPECT_STREQ(ToString(S::LANGUAGE_STATE), "LANGUAGE_STATE");
    EXPECT_EQ(static_cast<int>(S::LANGUAGE_STATE), 15);
    // Turning a value into its name and back must give the same value, which would fail if two
    // states shared a name.
    for (S s : AllStates()) EXPECT_EQ(StateFromString(ToString(s)), s);
    // The sixteen values run from 0 to 15, so 16 is the first one past the end and gets the
    // fallback name.
    EXPECT_STREQ(ToString(static_cast<S>(16)), "UNKNOWN_STATE");
    // Names match by exact case, and text that names no state gives no value instead of a default
    // state.
    EXPECT_EQ(StateFromString("home_state"), std::nullopt);
    EXPECT_EQ(StateFromString(""), std::nullopt);
}

}  // namespace
