/*
 * Exercises the toggle, slider, dropdown and input field through both routes a value can take: set
 * from code, or changed by simulated taps, drags and typing. Listeners record the notices in local
 * lists, so a test can tell a real change from a clamped repeat or a silent set. Text and keys are
 * fed first and handled in the next Frame, which also refreshes lastDraw for the checks on what is
 * shown. Cloned widgets must leave their handlers behind and refer to their own children.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/Dropdown.h"
#include "ui/EventSystem.h"
#include "ui/InputField.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

using engine::GameObject;

namespace {

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, ToggleSetFromCodeFiresLikeATap) {
    // The master switch sets the others, and each one's handler runs.
    ui::Toggle* master = ui::Widgets::CreateToggle(nullptr, "Master", true);
    std::vector<ui::Toggle*> others;
    std::vector<std::string> calls;
    for (int i = 0; i < 3; ++i) {
        ui::Toggle* t = ui::Widgets::CreateToggle(nullptr, Numbered("T", i), true);
        // Offsets of 100, 200 and 300 set these apart from the master, which is the one tapped.
        t->gameObject()->rect.anchoredPosition = {0, 100.0f * static_cast<float>(i + 1)};
        t->onValueChanged.AddListener([&calls, i](bool on) { calls.push_back(std::to_string(i) + (on ? "on" : "off")); });
        others.push_back(t);
    }
    master->onValueChanged.AddListener([&](bool on) {
        for (auto* t : others) t->SetIsOn(on);
    });
    // The tap turns the master off and its listener passes that on, so one tap gives three
    // notices, in the order of the loop.
    ASSERT_TRUE(ui::Click(master->gameObject()).ok);
    EXPECT_FALSE(master->isOn());
    EXPECT_EQ(calls, (std::vector<std::string>{"0off", "1off", "2off"}));
    // Setting the value it already has notifies nobody; without-notify never does.
    others[0]->SetIsOn(false);
    others[1]->SetIsOnWithoutNotify(true);
    // Still the three from the tap: others[0] was already off, and others[1] was changed silently.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(others[1]->isOn());
    // The check mark follows the value.
    auto* check = others[1]->graphic.Get<ui::Image>();
    ASSERT_NE(check, nullptr);
    EXPECT_FLOAT_EQ(check->rendererAlpha, 1.0f);
    others[1]->SetIsOnWithoutNotify(false);
    // The mark is hidden through its renderer alpha; at 0 it yields no draw command, though the
    // object still exists.
    EXPECT_FLOAT_EQ(check->rendererAlpha, 0.0f);
    EXPECT_TRUE(Drawn(check->gameObject()).empty());
}

TEST_F(ControlsTest, SliderClampsAndDrags) {
    ui::Slider* s = ui::Widgets::CreateSlider(nullptr, "Volume", 0, 100);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    const float cases[][2] = {{50, 50}, {150, 100}, {-5, 0}, {100.0f / 3.0f, 100.0f / 3.0f}};
    for (const auto& c : cases) {
        s->SetValue(c[0]);
        EXPECT_FLOAT_EQ(s->value(), c[1]);
    }
    s->wholeNumbers = true;
    s->SetValue(33.6f);
    EXPECT_FLOAT_EQ(s->value(), 34);
    s->SetMaxValue(20);  // narrowing the range re-clamps
    EXPECT_FLOAT_EQ(s->value(), 20);
    // The value now equals the new maximum, so the bar is full. The fill's right anchor is the
    // value's share of the range, which makes 5 of 20 come out as 0.25.
    EXPECT_FLOAT_EQ(s->fillRect->rect.anchorMax.x, 1.0f);
    s->SetValue(5);
    EXPECT_FLOAT_EQ(s->fillRect->rect.anchorMax.x, 0.25f);
    // Pressing at three quarters of its width sets three quarters of the range.
    ui::Rect w = ui::RectMath::WorldRect(s->gameObject());
    // Three quarters of 0 to 20 is 15. The press alone sets the value, before any move.
    ui::RoutePointer(scene, ui::PointerEvent::Down, {w.x + w.width * 0.75f, w.center().y});
    EXPECT_FLOAT_EQ(s->value(), 15);
    // The drag goes on outside the slider's rectangle, and a point 100 units left of its edge
    // clamps to the minimum.
    ui::RoutePointer(scene, ui::PointerEvent::Move, {w.x - 100, w.center().y});
    ui::RoutePointer(scene, ui::PointerEvent::Up, {w.x - 100, w.center().y});
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_EQ(seen.back(), 0);
}

TEST_F(ControlsTest, DropdownOptionsValueAndList) {
    ui::Dropdown* d = ui::Widgets::CreateDropdown(nullptr, "Tone");
    d->AddOptions({"Calm", "Firm", "Angry"});
    std::vector<int> seen;
    d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    d->SetValue(2);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->captionText.Get<ui::Text>()->text, "Angry");
    d->SetValue(9);  // clamped, and already there: no notice
    EXPECT_EQ(d->value(), 2);
    d->SetValueWithoutNotify(0);
    // Only the first set is on record: 9 clamps to 2, the value it already had, and the reset to 0
    // was silent.
    EXPECT_EQ(seen, std::vector<int>{2});

    // A tap opens the list over everything; a tap on an option picks it and closes it.
    ASSERT_TRUE(ui::Click(d->gameObject()).ok);
    ASSERT_TRUE(d->IsExpanded());
    GameObject* item = d->listObject()->Find("Item 1: Firm");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(ui::Click(item).ok) << ui::WhyNotClickable(item).value_or("");
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    // A tap beside the open list closes it and changes nothing.
    ASSERT_TRUE(ui::Click(d->gameObject()).ok);
    Tap({10, 10});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);

    // Without options the value falls back to 0 and the caption is emptied.
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->captionText.Get<ui::Text>()->text, "");
}

TEST_F(ControlsTest, PasswordFieldNeverPutsItsTextInTheDrawList) {
    ui::InputField* f = ui::Widgets::CreateInputField(nullptr, "Password", "Enter password");
    f->contentType = ui::InputField::ContentType::Password;
    Frame();
    // Empty: the hint shows, and is not the value.
    EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(lastDraw.ContainsText("Enter password"));

    ASSERT_TRUE(ui::Click(f->gameObject()).ok);
    EXPECT_TRUE(f->isFocused());
    // Eleven characters, with markup and a two-byte letter among them. The mask must show eleven
    // bullets, one per character and not per byte.
    ui::Input::FeedText("hunter<b>2é");
    Frame();
    EXPECT_EQ(f->text(), "hunter<b>2é");
    EXPECT_FALSE(lastDraw.ContainsText("hunter"));
    EXPECT_FALSE(lastDraw.ContainsText("Enter password"));
    EXPECT_TRUE(lastDraw.ContainsText("\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"));
    // The plain text must be missing from the text component too, not just from the drawn
    // commands.
    EXPECT_EQ(f->textComponent.Get<ui::Text>()->text.find("hunter"), std::string::npos);
    // While focused a caret follows the bullets; it goes with the focus.
    auto caretCount = [&] {
        // The caret is drawn as an image under the text component, so counting image commands
        // there tells whether it shows.
        int n = 0;
        for (const auto& c : Drawn(f->textComponent.get()))
            if (c.kind == ui::DrawCommand::Kind::Image) ++n;
        return n;
    };
    EXPECT_EQ(caretCount(), 1);
    f->DeactivateInputField();
    EXPECT_EQ(caretCount(), 0);
    // Switching the mask off shows it, literally (markup typed by a player never styles).
    f->contentType = ui::InputField::ContentType::Standard;
    f->SetTextWithoutNotify(f->text());
    Frame();
    EXPECT_TRUE(lastDraw.ContainsText("hunter<b>2é"));
}

TEST_F(ControlsTest, TypingLimitBackspaceAndEndEdit) {
    ui::InputField* f = ui::Widgets::CreateInputField(nullptr, "Name", "Your name");
    f->characterLimit = 5;
    std::vector<std::string> changes, ends;
    f->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    f->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
    // Typing without focus does nothing.
    ui::Input::FeedText("abc");
    Frame();
    EXPECT_EQ(f->text(), "");
    ASSERT_TRUE(ui::Click(f->gameObject()).ok);
    ui::Input::FeedText("Zoë Kovač");  // cut at five characters, not five bytes
    Frame();
    // Five characters but six bytes, as ë takes two. The two backspaces then remove the K and the
    // space.
    EXPECT_EQ(f->text(), "Zoë K");
    ui::Input::FeedKeyDown(ui::Key::Backspace);
    ui::Input::FeedKeyDown(ui::Key::Backspace);
    Frame();
    EXPECT_EQ(f->text(), "Zoë");
    // Enter ends the edit: the focus goes and onEndEdit fires once with the final text.
    ui::Input::FeedKeyDown(ui::Key::Enter);
    Frame();
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Zoë"});
    EXPECT_EQ(changes.back(), "Zoë");
    // Code is held to the limit too.
    f->SetText("abcdefgh");
    EXPECT_EQ(f->text(), "abcde");

    // A press elsewhere ends the edit; the back key only closes the keyboard.
    ASSERT_TRUE(ui::Click(f->gameObject()).ok);
    // The tap outside takes the focus away, which gives the second end-of-edit notice.
    Tap({5, 5});
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends.size(), 2u);
    // Counts the escapes that get past the field: the first is used up by closing the edit, the
    // second arrives here.
    auto* screen = scene.CreateObject("Screen")->AddComponent<InputReader>();
    ASSERT_TRUE(ui::Click(f->gameObject()).ok);
    ui::Input::FeedKeyDown(ui::Key::Escape);
    Frame();
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(screen->escapes, 0);
    ui::Input::FeedKeyDown(ui::Key::Escape);
    Frame();
    EXPECT_EQ(screen->escapes, 1);
}

TEST_F(ControlsTest, NumericFieldsFilterTyping) {
    ui::InputField* f = ui::Widgets::CreateInputField(nullptr, "Amount");
    f->contentType = ui::InputField::ContentType::IntegerNumber;
    f->ActivateInputField();
    // The letter and the second minus are dropped. A minus is kept only at the front, so -1234 is
    // left.
    f->AppendText("-12a3-4");
    EXPECT_EQ(f->text(), "-1234");
}

TEST_F(ControlsTest, CloneDropsHandlersAndPointsAtItsOwnParts) {
    int original = 0, copy = 0;
    ui::Toggle* t = ui::Widgets::CreateToggle(nullptr, "Toggle", false);
    t->onValueChanged.AddListener([&](bool) { ++original; });
    ui::Button* b = ui::Widgets::CreateButton(nullptr, "Next", "Next");
    b->onClick.AddListener([&] { ++original; });

    GameObject* holder = scene.CreateObject("Overlay");
    GameObject* bc = b->gameObject()->Clone(holder);
    ui::Button* cloneButton = bc->GetComponent<ui::Button>();
    ASSERT_NE(cloneButton, nullptr);
    // Listeners are not cloned; a copied one would raise original when the copy is tapped.
    EXPECT_EQ(cloneButton->onClick.ListenerCount(), 0u);
    EXPECT_EQ(bc->Find("Text")->GetComponent<ui::Text>()->text, "Next");
    cloneButton->onClick.AddListener([&] { ++copy; });
    ASSERT_TRUE(ui::Click(bc).ok);
    EXPECT_EQ(copy, 1);
    EXPECT_EQ(original, 0);

    GameObject* tc = t->gameObject()->Clone(holder);
    ui::Toggle* ct = tc->GetComponent<ui::Toggle>();
    EXPECT_EQ(ct->onValueChanged.ListenerCount(), 0u);
    // The copy's check mark is its own child, not the original's.
    EXPECT_EQ(ct->graphic.get(), tc->Find("Checkmark"));
    // The original was made off and must stay so: its mark at 0 and the unchanged counter show
    // that the new value reached the copy alone.
    ct->SetIsOn(true);
    EXPECT_FLOAT_EQ(tc->Find("Checkmark")->GetComponent<ui::Image>()->rendererAlpha, 1.0f);
    EXPECT_FLOAT_EQ(t->gameObject()->Find("Checkmark")->GetComponent<ui::Image>()->rendererAlpha, 0.0f);
    EXPECT_EQ(original, 0);

    bc->Destroy();
    Frame();
    EXPECT_EQ(holder->childCount(), 1u);
}

}  // namespace
