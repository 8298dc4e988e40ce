/*
 * Builds four small interface widgets in a bare scene and checks what they do to the images, texts
 * and slider they work on. The tests fill the widgets' public fields by hand and call Start before
 * using them, so setup made at start sees complete wiring. After that the tab and bar tests call
 * the widgets directly, while the switch test goes through its toggle and lets a frame pass first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "shell/settings/ToggleCtrl.h"
#include "shell/widgets/UIMenuTabButton.h"
#include "shell/widgets/UIProgressBarGeneric.h"
#include "shell/widgets/UIWorldRegionTab.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace {

constexpr ui::Color Red{1.0f, 0.0f, 0.0f};
constexpr ui::Color Blue{0.0f, 0.0f, 1.0f};

class UIWorldRegionTabTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
};

TEST_F(UIWorldRegionTabTest, ATabColoursItselfRaisesItsIdAndSortsAboveItsBase) {
    auto* tab = scene->CreateObject("Tab")->AddComponent<UIWorldRegionTab>();
    tab->_tabContainer = scene->CreateObject("Container")->AddComponent<ui::Image>();
    tab->_tabText = scene->CreateObject("Text")->AddComponent<ui::Text>();
    tab->_tabCanvas = tab->gameObject()->AddComponent<ui::Canvas>();
    tab->_tabColorSelected = Red;
    tab->_tabTextColorSelected = Blue;
    scene->Start();

    // The tab adds 100 to the order it is given, so 3 becomes 103.
    tab->SetCanvasSortOrder(3);
    EXPECT_TRUE(tab->_tabCanvas->overrideSorting);
    EXPECT_EQ(tab->_tabCanvas->sortingOrder, 103);
    tab->SetSelected(true);
    EXPECT_EQ(tab->_tabContainer->color, Red);
    EXPECT_EQ(tab->_tabText->color, Blue);
    // No unselected colour is set up above, and the container goes back to white.
    tab->SetSelected(false);
    EXPECT_EQ(tab->_tabContainer->color, ui::Color::White());

    // No id used here is -1, so a listener that is never called cannot pass for one that got 2.
    int raised = -1;
    tab->selected.AddListener([&raised](int id) { raised = id; });
    tab->SetID(2);
    tab->SetContent("Asia-Pacific");
    tab->TabButton();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(tab->_tabText->text, "Asia-Pacific");
}

TEST_F(UIWorldRegionTabTest, MenuTabsAndProgressBars) {
    auto* tab = scene->CreateObject("MenuTab")->AddComponent<UIMenuTabButton>();
    tab->_selectedImage = scene->CreateObject("Selected");
    tab->_buttonText = scene->CreateObject("Caption")->AddComponent<ui::Text>();
    engine::GameObject* barObject = scene->CreateObject("Bar");
    // The slider is not assigned to any field of the bar. It shares the bar's object, and Init has
    // to move it from there.
    auto* slider = barObject->AddComponent<ui::Slider>();
    auto* bar = barObject->AddComponent<UIProgressBarGeneric>();
    bar->upperImage = scene->CreateObject("Upper")->AddComponent<ui::Image>();
    bar->lowerImages = {scene->CreateObject("Lower1")->AddComponent<ui::Image>(),
                        scene->CreateObject("Lower2")->AddComponent<ui::Image>()};
    scene->Start();

    tab->SetContent("Locker", true);
    EXPECT_TRUE(tab->IsSelected());
    EXPECT_EQ(tab->_buttonText->text, "Locker");
    tab->SetContent(false);
    EXPECT_FALSE(tab->IsSelected());

    bar->Init(Red, Blue, 0.25f);
    EXPECT_EQ(bar->upperImage->color, Red);
    for (ui::Image* lower : bar->lowerImages) EXPECT_EQ(lower->color, Blue);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    bar->Init(Red, Blue, 7.0f);  // the slider keeps its range
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UIWorldRegionTabTest, TheSwitchFaceShowsTheOffCaptionWhileOn) {
    auto* toggle = scene->CreateObject("Switch")->AddComponent<ui::Toggle>();
    auto* face = scene->CreateObject("Face")->AddComponent<ToggleCtrl>();
    face->_toggle = toggle;
    face->_turn_on = scene->CreateObject("TurnOn");
    face->_turn_off = scene->CreateObject("TurnOff");
    // The state is set silently before Start, so the face cannot rely on a change event and has to
    // read the toggle itself.
    toggle->SetIsOnWithoutNotify(true);
    scene->Start();
    scene->Frame(1.0f / 60.0f);
    EXPECT_TRUE(face->_turn_off->activeSelf());
    EXPECT_FALSE(face->_turn_on->activeSelf());
    // SetIsOn does notify, and the captions must swap at once, with no frame run in between.
    toggle->SetIsOn(false);
    EXPECT_FALSE(face->_turn_off->activeSelf());
    EXPECT_TRUE(face->_turn_on->activeSelf());
}

}  // namespace
