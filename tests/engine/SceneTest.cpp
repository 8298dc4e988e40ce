/*
 * Checks the life of scene objects: the order of component hooks, activation through parents,
 * destruction, lookup, cloning and singletons. Recorder components write each hook call into a
 * list owned by the fixture, and the tests compare that list after Start, Frame or SetActive. Each
 * test builds its own Scene as a local, so the scene is gone before TearDown takes the list away.
 * Several hooks or removals happen only during a frame, so where a check stands relative to Frame
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"

using engine::Component;
using engine::GameObject;
using engine::Scene;

namespace {

// Hooks take no arguments, so recorders reach the current test's list through this pointer. It is
// null outside a test, and Log then does nothing.
std::vector<std::string>* g_calls = nullptr;

// Logs each hook as "id:hook". Update only counts, so the compared lists do not grow with every
// frame. Deriving through Cloneable lets GameObject::Clone copy the component together with its
// id.
class Recorder : public engine::Cloneable<Recorder> {
public:
    explicit Recorder(std::string n = "") : id(std::move(n)) {}
    std::string id;
    int updates = 0;

protected:
    void Log(const char* what) {
        if (g_calls) g_calls->push_back(id + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(SceneTest, LifecycleOrderAtStartAndFirstFrame) {
    Scene scene;
    GameObject* a = scene.CreateObject("A");
    a->AddComponent<Recorder>("a");
    GameObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("h");
    scene.Start();
    // Awake reaches inactive objects too; OnEnable only the active ones; Start waits for a frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "h:Awake", "a:OnEnable"}));
    scene.Frame(0.1f);
    EXPECT_EQ(calls.back(), "a:Start");
    // Start is still owed to the hidden object: showing it calls OnEnable at once, but Start has
    // to wait for the next frame.
    hidden->SetActive(true);
    EXPECT_EQ(calls.back(), "h:OnEnable");
    scene.Frame(0.1f);
    EXPECT_EQ(calls.back(), "h:Start");
}

TEST_F(SceneTest, ParentDeactivationReachesChildrenAndStartRunsOnce) {
    Scene scene;
    GameObject* parent = scene.CreateObject("P");
    GameObject* child = scene.CreateObject("C", parent);
    auto* rec = child->AddComponent<Recorder>("c");
    scene.Start();
    scene.Frame(0.1f);
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    scene.Frame(0.1f);
    // The list was cleared after the first Start, so a second one would show up here. The two
    // updates come from the frame before hiding and the one after showing.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
    EXPECT_EQ(rec->updates, 2);
}

TEST_F(SceneTest, DestroyIsDeferredAndDetachIsImmediate) {
    Scene scene;
    GameObject* list = scene.CreateObject("List");
    GameObject* a = scene.CreateObject("A", list);
    GameObject* b = scene.CreateObject("B", list);
    a->AddComponent<Recorder>("a");
    b->AddComponent<Recorder>("b");
    scene.Start();
    // A raw pointer could not tell that the object has gone; the weak one turns false once the
    // frame has destroyed it.
    auto weakA = engine::MakeWeak(a);
    a->Destroy();
    EXPECT_EQ(list->childCount(), 2u);  // still there until the end of the frame
    b->DetachAndDestroy();
    EXPECT_EQ(list->childCount(), 1u);  // gone from the parent at once
    scene.Frame(0.1f);
    EXPECT_EQ(list->childCount(), 0u);
    EXPECT_FALSE(weakA);
    // Both ways of removal must end in OnDestroy, whether the object left its parent at once or at
    // the end of the frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a:OnDestroy"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b:OnDestroy"), calls.end());
}

TEST_F(SceneTest, FindByPathAndSiblingOrder) {
    Scene scene;
    GameObject* home = scene.CreateObject("Home");
    GameObject* main = scene.CreateObject("Main", home);
    GameObject* b1 = scene.CreateObject("ShowButton", main);
    GameObject* b2 = scene.CreateObject("ShopButton", main);
    EXPECT_EQ(scene.Find("Home/Main/ShowButton"), b1);
    EXPECT_EQ(scene.Find("Home/Nope"), nullptr);
    EXPECT_EQ(b1->Path(), "Home/Main/ShowButton");
    // Moving b2 to the front pushes b1 from index 0 to 1, although b1 was created first.
    b2->SetAsFirstSibling();
    EXPECT_EQ(main->GetChild(0), b2);
    EXPECT_EQ(b1->GetSiblingIndex(), 1);
}

TEST_F(SceneTest, CloneCopiesTreeAndComponentsButNotIdentity) {
    Scene scene;
    GameObject* tmpl = scene.CreateObject("Row");
    tmpl->AddComponent<Recorder>("row");
    GameObject* label = scene.CreateObject("Label", tmpl);
    label->AddComponent<Recorder>("label");
    // The template is hidden before it is copied, and the copy takes over that state, so it has to
    // be shown explicitly.
    tmpl->SetActive(false);
    scene.Start();
    GameObject* container = scene.CreateObject("Container");
    GameObject* copy = tmpl->Clone(container);
    EXPECT_EQ(copy->parent(), container);
    EXPECT_FALSE(copy->activeSelf());
    copy->SetActive(true);
    ASSERT_NE(copy->Find("Label"), nullptr);
    // The copied label must own a separate component; sharing it would let a change in one row
    // show up in the other.
    EXPECT_NE(copy->Find("Label")->GetComponent<Recorder>(), label->GetComponent<Recorder>());
    EXPECT_EQ(copy->GetComponent<Recorder>()->id, "row");
}

// The first instance to wake claims the static pointer, and destroying the owner gives it back.
// Without that, the pointer would dangle into the next scene.
struct Service : public Component {
    static inline Service* instance = nullptr;
    void Awake() override { engine::ClaimInstance(instance, this, "Multiple Service!"); }
    void OnDestroy() override { engine::ReleaseInstance(instance, this); }
};

TEST_F(SceneTest, SecondSingletonWarnsAndRemovesItsObject) {
    engine::LogCapture log;
    {
        Scene scene;
        auto* first = scene.CreateObject("S1")->AddComponent<Service>();
        GameObject* second = scene.CreateObject("S2");
        second->AddComponent<Service>();
        scene.Start();
        EXPECT_EQ(Service::instance, first);
        EXPECT_EQ(log.Count("Multiple Service!"), 1);
        // The losing object is removed during a frame, not inside Awake, so the lookup can only
        // fail after this call. The first instance must survive its rival's OnDestroy.
        scene.Frame(0.1f);
        EXPECT_EQ(scene.Find("S2"), nullptr);
        EXPECT_EQ(Service::instance, first);
    }
    // A fresh scene starts with no instance.
    EXPECT_EQ(Service::instance, nullptr);
}

TEST_F(SceneTest, HooksMayChangeActivationReentrantly) {
    struct Closer : Component {
        GameObject* target = nullptr;
        void OnEnable() override { target->SetActive(false); }
    };
    Scene scene;
    GameObject* panel = scene.CreateObject("Panel");
    GameObject* child = scene.CreateObject("Child", panel);
    // The target has to be set before the panel is first shown, because OnEnable uses it without a
    // null check.
    child->AddComponent<Closer>()->target = panel;
    auto* rec = scene.CreateObject("Other", panel)->AddComponent<Recorder>("o");
    // With the panel hidden before Start, Closer does not fire there; it first runs in the middle
    // of the SetActive(true) below, while that call is still working through the children.
    panel->SetActive(false);
    scene.Start();
    panel->SetActive(true);  // the child's OnEnable hides the panel again
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The sibling must not end up enabled under a hidden panel, even though the outer call set out
    // to enable the whole tree.
    EXPECT_FALSE(rec->isActiveAndEnabled());
}

}  // namespace
