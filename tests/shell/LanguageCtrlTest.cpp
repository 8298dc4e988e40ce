/*
 * Checks which objects hear a language change, and that they stop hearing it once they are gone.
 * Components register with an event shared by all scenes, and raising it calls LangSelect on each
 * registered one. The test component appends its tag to a global list, so the list shows who was
 * called and in what order. Counts are compared with the number registered when the test began,
 * because the registry outlives any one scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "shell/language/LanguageCtrl.h"

namespace {

// Global so that components from different scenes, and clones, report to the same place. The
// fixture empties it before each test.
std::vector<std::string> g_calls;

class Counted : public engine::Cloneable<Counted, LanguageCtrl> {
public:
    std::string tag;
    std::function<void()> onLangSelect;
    void LangSelect() override {
        g_calls.push_back(tag);
        if (onLangSelect) onLangSelect();
    }
};

// Reads its texts once at creation and does not follow language changes.
class ReadsAtCreation : public LanguageCtrl {
public:
    void LangSelect() override { g_calls.push_back("creation-only"); }

protected:
    // Overriding this with an empty body leaves out the base class's registration, which is how a
    // component opts out of language changes.
    void Awake() override {}
};

class LanguageCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Counted* Add(engine::Scene& s, const std::string& tag) {
        auto* c = s.CreateObject(tag)->AddComponent<Counted>();
        c->tag = tag;
        return c;
    }
};

TEST_F(LanguageCtrlTest, ALanguageChangeReRunsEveryLiveInstanceInRegistrationOrder) {
    const std::size_t before = LanguageCtrl::RegisteredCount();
    engine::Scene s;
    Add(s, "a");
    auto* hidden = Add(s, "b");
    hidden->gameObject()->SetActive(false);  // hidden screens follow too
    s.CreateObject("c")->AddComponent<ReadsAtCreation>();
    Add(s, "d");
    s.Start();
    // Three of the four components count: a, the hidden b, and d. The one with the empty Awake
    // never joins.
    EXPECT_EQ(LanguageCtrl::RegisteredCount(), before + 3);
    LanguageCtrl::RaiseLangSelect();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(LanguageCtrlTest, DestroyedInstancesLeaveTheEventEvenWhenDestroyedWhileItRuns) {
    const std::size_t before = LanguageCtrl::RegisteredCount();
    engine::Scene s;
    // Held by pointer so that a listener can destroy the whole scene while the event is still
    // running.
    auto other = std::make_unique<engine::Scene>();
    Counted* first = Add(s, "first");
    Add(*other, "victim");
    Add(s, "last");
    s.Start();
    other->Start();
    // The first listener tears down the scene holding the second, in the middle of the event.
    first->onLangSelect = [&other] { other.reset(); };
    LanguageCtrl::RaiseLangSelect();
    // The victim must not be called after its scene is gone, and its removal must not make the
    // event skip the listener called last.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(LanguageCtrl::RegisteredCount(), before + 2);

    // An object removed in the ordinary way leaves at the end of its frame.
    first->onLangSelect = nullptr;
    first->gameObject()->Destroy();
    // Destruction is deferred, so this frame has to pass before the object leaves the event.
    s.Frame(0.016f);
    g_calls.clear();
    LanguageCtrl::RaiseLangSelect();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"last"}));
}

TEST_F(LanguageCtrlTest, ACloneRegistersItselfOnceAndTheSceneLeavesWithItsObjects) {
    const std::size_t before = LanguageCtrl::RegisteredCount();
    {
        engine::Scene s;
        Counted* original = Add(s, "row");
        s.Start();
        engine::GameObject* copy = original->gameObject()->Clone(s.root());
        ASSERT_NE(copy, nullptr);
        auto* cloned = copy->GetComponent<Counted>();
        ASSERT_NE(cloned, nullptr);
        // The clone is checked without running another frame, so it must have registered while
        // being cloned.
        EXPECT_TRUE(cloned->registered());
        EXPECT_EQ(LanguageCtrl::RegisteredCount(), before + 2);
        LanguageCtrl::RaiseLangSelect();
        // The clone carries the tag of its original, so two equal entries mean that each was
        // called once.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"row", "row"}));
    }
    // The scene went out of scope with the block above, taking both the original and the clone off
    // the event.
    EXPECT_EQ(LanguageCtrl::RegisteredCount(), before);
    g_calls.clear();
    LanguageCtrl::RaiseLangSelect();  // nothing left to call into
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
