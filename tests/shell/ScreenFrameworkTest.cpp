/*
 * Checks the shared screen framework: states declared as data, modal panels and tab pages. A
 * ScreenDef names a manager type, an optional partner, the manager events that lead to other
 * states, and an optional back method; ScreenState turns that into a working state of
 * KStateManager. The fake managers write each operation into a shared log, so the tests can
 * compare the exact order of calls. The panel and tab tests use real taps and key presses, which
 * need the UI hooks installed and the layout updated first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "screens/ScreenState.h"
#include "screens/TabPages.h"
#include "shell/state/KStateManager.h"
#include "ui/Canvas.h"
#include "ui/Input.h"
#include "ui/UISystem.h"

using S = KStateManager::states;

namespace {

// Points at the running test's log. The fakes write through it without a null check, so their
// operations may run only between SetUp and TearDown.
std::vector<std::string>* gLog = nullptr;

// A manager with every operation, recording what the state does to it.
class FakeManager : public engine::Component {
public:
    engine::Action goToWorld;
    engine::Action goToShop;
    engine::Event<S> finished;
    int back = 0;
    // The listener count shows the order of setup: 0 means the manager initialised before its ways
    // were bound, 1 means goToWorld already had its listener.
    void KInitialize() { gLog->push_back("init listeners=" + std::to_string(goToWorld.ListenerCount())); }
    void KUpdate() { gLog->push_back("update"); }
    void KOnEnable() { gLog->push_back("enable"); }
    void KOnDisable() { gLog->push_back("disable"); }
    void Back() { ++back; }
};

// A partner with the step a way runs after its switch.
class FakePartner : public engine::Component {
public:
    void Extras() { gLog->push_back("extras"); }
};

// A manager with no operations of its own.
class BareManager : public engine::Component {
public:
    // The K operations are left out on purpose: the framework has to accept a manager type that
    // has none of them.
    engine::Action goHome;
};

// Covers the three kinds of way: a fixed target, a fixed target followed by a partner step, and an
// event whose argument is the target. The definitions sit at namespace scope because ScreenState
// takes them as reference template arguments, which need static storage.
inline const screens::ScreenDef<FakeManager, FakePartner> kManagerFirst{
    .stateName = "FakeState",
    .managerName = "FakeManager",
    .value = S::HOME_STATE,
    .init = screens::Init::ManagerFirst,
    .ways = {{&FakeManager::goToWorld, S::WORLD_STATE},
             {&FakeManager::goToShop, S::SHOP_STATE, &FakePartner::Extras},
             {.carried = &FakeManager::finished}},
    .back = &FakeManager::Back,
    .enableLog = "ENTERING FAKE",
};
inline const screens::ScreenDef<FakeManager, FakePartner> kWaysFirst{
    .stateName = "FakeState", .managerName = "FakeManager", .value = S::HOME_STATE,
    .init = screens::Init::WaysFirst, .ways = {{&FakeManager::goToWorld, S::WORLD_STATE}}};
// Sets no init order, back method or log line, so it also exercises the defaults.
inline const screens::ScreenDef<BareManager> kBare{
    .stateName = "BareState", .managerName = "BareManager", .value = S::WORLD_STATE,
    .ways = {{&BareManager::goHome, S::HOME_STATE}}};
inline const screens::ScreenDef<BareManager> kShop{
    .stateName = "ShopState", .managerName = "BareManager", .value = S::SHOP_STATE};

class ScreenFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }

    // Builds the state for one definition, hands it its manager and registers it with the machine.
    // The cast is unchecked, so the caller must pass the manager type that Def names; null is
    // allowed and stays null.
    template <const auto& Def>
    screens::ScreenState<Def>* AddState(engine::Component* manager) {
        // The object's type depends on Def, so the compiler needs the extra "template" to read the
        // angle brackets as template arguments.
        auto* s = scene.CreateObject(Def.stateName, states)->template AddComponent<screens::ScreenState<Def>>();
        s->manager = static_cast<typename screens::ScreenState<Def>::Manager*>(manager);
        machine->AddSceneState(s);
        return s;
    }

    // Members are initialised in the order they are declared, and the next two create objects in
    // the scene, so it has to come first.
    engine::Scene scene;
    engine::GameObject* states = scene.CreateObject("States");
    KStateManager* machine = scene.CreateObject("StateMachine")->AddComponent<KStateManager>();
    std::vector<std::string> log;
};

TEST_F(ScreenFrameworkTest, TheDeclaredStateInitialisesBindsForwardsAndTakesItsWaysOut) {
    // Set before the first frame, since that is when the machine enters its start state.
    machine->startState = S::HOME_STATE;
    auto* fake = scene.CreateObject("Fake")->AddComponent<FakeManager>();
    auto* partner = scene.CreateObject("Partner")->AddComponent<FakePartner>();
    auto* home = AddState<kManagerFirst>(fake);
    home->partner = partner;
    AddState<kBare>(scene.CreateObject("World")->AddComponent<BareManager>());
    AddState<kShop>(scene.CreateObject("Shop")->AddComponent<BareManager>());
    engine::LogCapture capture;
    scene.Frame(1.0f / 60.0f);
    // The manager initialised before its ways were bound, then was enabled and driven.
    EXPECT_EQ(log, (std::vector<std::string>{"init listeners=0", "enable", "update"}));
    EXPECT_TRUE(capture.Contains("ENTERING FAKE"));

    log.clear();
    fake->goToShop.Invoke();
    // The partner's step runs once the shop is live.
    EXPECT_EQ(machine->currentStateValue(), S::SHOP_STATE);
    // Leaving the old screen is logged before the partner's step, so that step runs when the
    // switch is already done.
    EXPECT_EQ(log, (std::vector<std::string>{"disable", "extras"}));

    // Returns to the home state, whose ways are tried one after another; they stay bound across
    // repeated visits.
    machine->SwitchState(S::HOME_STATE);
    fake->finished.Invoke(S::WORLD_STATE);  // the way that carries its target
    EXPECT_EQ(machine->currentStateValue(), S::WORLD_STATE);
    machine->SwitchState(S::HOME_STATE);
    fake->goToWorld.Invoke();
    EXPECT_EQ(machine->currentStateValue(), S::WORLD_STATE);
}

TEST_F(ScreenFrameworkTest, WaysFirstBindsBeforeTheManagerInitialisesAndABareManagerNeedsNothing) {
    machine->startState = S::WORLD_STATE;
    auto* fake = scene.CreateObject("Fake")->AddComponent<FakeManager>();
    AddState<kWaysFirst>(fake);
    auto* bare = scene.CreateObject("World")->AddComponent<BareManager>();
    AddState<kBare>(bare);
    scene.Frame(1.0f / 60.0f);
    // The start state is the world, so the fake's state is initialised without being entered: no
    // enable or update is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"init listeners=1"}));
    // The bare manager's event still switches state, although that manager took part in none of
    // the setup calls.
    bare->goHome.Invoke();
    EXPECT_EQ(machine->currentStateValue(), S::HOME_STATE);
}

TEST_F(ScreenFrameworkTest, AStateWithoutItsManagerSaysSoAndStillSwitches) {
    machine->startState = S::WORLD_STATE;
    engine::LogCapture capture;
    auto* lonely = AddState<kBare>(nullptr);
    AddState<kShop>(scene.CreateObject("Shop")->AddComponent<BareManager>());
    scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(capture.Contains("BareState has no BareManager"));
    // With no manager there is no event to fire, so the switch is asked of the state itself. A
    // missing manager costs a log line but doesn't trap the player on the screen.
    lonely->SwitchState(S::SHOP_STATE);
    EXPECT_EQ(machine->currentStateValue(), S::SHOP_STATE);
}

TEST_F(ScreenFrameworkTest, PanelsAreModalAndTheBackKeyClosesTheTopOneFirst) {
    machine->startState = S::HOME_STATE;
    ui::InstallHooks(scene);
    engine::GameObject* root = screens::Fill(scene.root(), "Screen");
    // The stack sits on the same root as the manager and the panels, so the state can offer the
    // back key to open panels before it calls the manager's own back.
    auto* panels = root->AddComponent<screens::PanelStack>();
    auto* fake = root->AddComponent<FakeManager>();
    AddState<kManagerFirst>(fake);
    engine::GameObject* page = screens::Page(root);
    page->SetActive(true);
    int tabTaps = 0;
    engine::GameObject* tabs = screens::TabBar(page, {{"HomeButton", {"SETTINGS_STATE", "home_title"}, [&] { ++tabTaps; }}});
    screens::Dialog first = screens::BuildDialog(root, "First");
    screens::Dialog second = screens::BuildDialog(root, "Second");
    int closed = 0;
    scene.Frame(1.0f / 60.0f);

    engine::GameObject* tab = tabs->FindChild("HomeButton");
    // Taps are resolved against the laid-out screen, so the layout is updated after anything that
    // changes what is shown and before the next tap.
    ui::UpdateLayout(scene);
    ASSERT_TRUE(ui::Click(tab).ok);
    EXPECT_EQ(tabTaps, 1);

    panels->Open(first.panel, [&] { ++closed; });
    panels->Open(second.panel);
    EXPECT_EQ(panels->Top(), second.panel);
    // The panel opened later is drawn above the earlier one, which is also the order in which back
    // closes them.
    EXPECT_GT(ui::Canvas::SortOrderOf(second.card), ui::Canvas::SortOrderOf(first.card));
    ui::UpdateLayout(scene);
    // Under an open panel the tab bar takes no tap.
    EXPECT_FALSE(ui::Click(tab).ok);
    EXPECT_EQ(tabTaps, 1);

    // Back: the second panel, then the first, then the screen's own back.
    for (int i = 0; i < 3; ++i) {
        // One key press and one frame per round, so each press can close one thing at most.
        ui::Input::FeedKeyDown(ui::Key::Escape);
        scene.Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(second.panel->activeSelf());
    EXPECT_FALSE(first.panel->activeSelf());
    // The callback given to Open ran once, when the first panel closed. The manager's back was
    // reached once too, by the third press, because the first two were used up by panels.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(fake->back, 1);

    // A panel hidden by its own code leaves the stack: back closes the one beneath it.
    panels->Open(first.panel);
    panels->Open(second.panel);
    second.panel->SetActive(false);
    // Hiding the panel directly is enough to take it off the stack, with no call to the stack
    // itself.
    EXPECT_EQ(panels->Count(), 1u);
    EXPECT_TRUE(panels->CloseTop());
    EXPECT_FALSE(first.panel->activeSelf());
    // With nothing left to close the result is false, which tells the caller that the stack did
    // not use the request.
    EXPECT_FALSE(panels->CloseTop());
    ui::UpdateLayout(scene);
    EXPECT_TRUE(ui::Click(tab).ok);
}

TEST_F(ScreenFrameworkTest, TabsShowOnePageAtATimeAndMarkTheirTab) {
    ui::InstallHooks(scene);
    engine::GameObject* page = screens::Page(screens::Fill(scene.root(), "Screen"));
    page->SetActive(true);
    int bookingsTaps = 0;
    std::vector<int> shown;
    screens::TabPages* tabs =
        screens::BuildTabPages(page, "Hub",
                               {{"Territories", {"WORLD_STATE", "nav_title"}, {}},
                                {"Bookings", {"WORLD_STATE", "nav_goToHome"}, [&] { ++bookingsTaps; }}});
    // Attached before the first frame, so the later check that shown holds just {1} also proves
    // that the initial page 0 raises no selected event.
    tabs->selected.AddListener([&](int i) { shown.push_back(i); });
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(tabs->current(), 0);
    EXPECT_TRUE(scene.Find("Screen/Panel/Hub/Pages/Territories")->activeSelf());
    EXPECT_FALSE(scene.Find("Screen/Panel/Hub/Pages/Bookings")->activeSelf());

    ui::UpdateLayout(scene);
    // One tap does two things: it switches the page and runs the tab's own action. Territories was
    // built with an empty action, so a tab may also go without one.
    ASSERT_TRUE(ui::Click(scene.Find("Screen/Panel/Hub/Tabs/Bookings")).ok);
    EXPECT_EQ(tabs->current(), 1);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    EXPECT_EQ(bookingsTaps, 1);
    EXPECT_FALSE(tabs->page(0)->activeSelf());
    EXPECT_TRUE(tabs->page(1)->activeSelf());
    EXPECT_EQ(scene.Find("Screen/Panel/Hub/Tabs/Bookings")->GetComponent<ui::Image>()->color,
              screens::ToneColor(screens::Tone::Primary));
    EXPECT_EQ(scene.Find("Screen/Panel/Hub/Tabs/Territories")->GetComponent<ui::Image>()->color,
              screens::ToneColor(screens::Tone::Quiet));
    // The index is clamped: with two pages, 7 becomes 1, and no page beyond the list is touched.
    tabs->Select(7);  // past the last page: the last one
    EXPECT_EQ(tabs->current(), 1);
}

}  // namespace
