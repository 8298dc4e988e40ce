#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/ActivationGuard.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"

using engine::GameObject;
using ui::Input;
using ui::Key;
using ui::TouchPhase;

namespace {

class InputTest : public UiTest {};

TEST_F(InputTest, EscapeIsAnEdgeForOneFrame) {
    auto* r = scene.CreateObject("Screen")->AddComponent<InputReader>();
    Input::FeedKeyDown(Key::Escape);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // queued until the next frame
    Frame();
    EXPECT_EQ(r->escapes, 1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // cleared at the end of that frame
    Frame();
    Frame();
    EXPECT_EQ(r->escapes, 1);
}

TEST_F(InputTest, TouchPhasesAndAPressAndReleaseInSeparateFrames) {
    int clicks = 0;
    ButtonAt("B", nullptr, 0, 0, 500, 500, &clicks);
    auto* r = scene.CreateObject("Screen")->AddComponent<InputReader>();
    // Draw space: (100, 1800) is near the bottom-left, inside the button.
    Input::FeedPointerDown({100, 1800});
    Input::FeedPointerUp({100, 1800});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(r->buttonDown);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 120);  // screen space, y up
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(r->buttonUp);
    EXPECT_FALSE(r->buttonDown);
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::FeedPointerDown({100, 1800});
    Frame();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedPointerMove({130, 1790});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, 10);
    Input::FeedPointerCancel();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(clicks, 1);  // a cancelled press never clicks
}

TEST_F(InputTest, FocusChangesArePauseAndResumeNotices) {
    std::vector<bool> pauses;
    scene.onApplicationPause.AddListener([&](bool p) { pauses.push_back(p); });
    Input::FeedFocus(false);
    Input::FeedFocus(false);  // only changes count
    Frame();
    EXPECT_FALSE(Input::hasFocus());
    Input::FeedFocus(true);
    Frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // A press held while the window loses focus is cancelled, never clicked.
    int clicks = 0;
    ButtonAt("B", nullptr, 0, 0, 500, 500, &clicks);
    Input::FeedPointerDown({100, 1800});
    Frame();
    Input::FeedFocus(false);
    Input::FeedPointerUp({100, 1800});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);
}

// A sub-screen in the game's pattern: Activate arms it, its next update makes it live, and its
// button ignores presses until then.
class SubScreen : public engine::Component {
public:
    ui::ActivationGuard guard;
    int presses = 0;
    void Activate() {
        gameObject()->SetActive(true);
        guard.Activate();
    }
    void OnButton() {
        if (!guard.isActive()) return;
        ++presses;
    }

protected:
    void Update() override { guard.Tick(); }
};

TEST_F(InputTest, SubScreenIsInteractiveOneFrameAfterItIsShown) {
    GameObject* panel = ui::Widgets::CreatePanel(nullptr, "Panel");
    auto* screen = panel->AddComponent<SubScreen>();
    ui::Button* b = ButtonAt("Ok", panel, 0, 0, 500, 500);
    b->onClick.AddListener([screen] { screen->OnButton(); });
    panel->SetActive(false);
    // The tap that opens the panel, and a second tap before any update, do nothing on it.
    int opener = 0;
    ui::Button* open = ButtonAt("Open", nullptr, 600, 600, 200, 200, &opener);
    open->onClick.AddListener([screen] { screen->Activate(); });
    ASSERT_TRUE(ui::Click(open->gameObject()).ok);
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(ui::Click(b->gameObject()).ok);
    EXPECT_EQ(screen->presses, 0);
    Frame();
    ASSERT_TRUE(ui::Click(b->gameObject()).ok);
    EXPECT_EQ(screen->presses, 1);
}

TEST_F(InputTest, SelectedObjectIsTheLastPressedControl) {
    ui::Button* a = ButtonAt("A", nullptr, 0, 0, 200, 200);
    ui::Button* b = ButtonAt("B", nullptr, 300, 0, 200, 200);
    ASSERT_TRUE(ui::Click(a->gameObject()).ok);
    EXPECT_EQ(ui::EventSystem::currentSelectedGameObject(), a->gameObject());
    ASSERT_TRUE(ui::Click(b->gameObject()).ok);
    EXPECT_EQ(ui::EventSystem::currentSelectedGameObject(), b->gameObject());
    Tap({900, 1500});  // empty space
    EXPECT_EQ(ui::EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
