#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Sprite.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/Text.h"

using engine::GameObject;
using ui::RectMath;

namespace {

// A screen of rows laid out by a column, and a panel over the whole canvas above it.
class CoverTest : public UiTest {
public:
    GameObject* screen = nullptr;
    GameObject* column = nullptr;
    GameObject* row = nullptr;
    GameObject* panel = nullptr;
    ui::Image* panelImage = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        Build();
    }
    void Build() {
        screen = Box("Screen", nullptr, 0, 0, 1080, 1920);
        screen->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.2f, 1};
        column = Box("Column", screen, 0, 0, 1080, 1920);
        column->AddComponent<ui::VerticalLayoutGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* r = scene.CreateObject(Numbered("Row", i), column);
            r->rect.sizeDelta = {1080, 200};
            r->AddComponent<ui::Image>()->color = {0.8f, 0.2f, 0.2f, 1};
            ui::Text* label = scene.CreateObject("Label", r)->AddComponent<ui::Text>();
            label->text = "Main event";
            RectMath::Stretch(label->gameObject());
            if (i == 0) row = r;
        }
        panel = Box("Panel", nullptr, 0, 0, 1080, 1920);
        panelImage = panel->AddComponent<ui::Image>();
        panelImage->color = {0.09f, 0.10f, 0.14f, 1};
    }

    bool Drawn(const GameObject* under) const {
        for (const auto& c : lastDraw.commands)
            for (const GameObject* g = c.source; g; g = g->parent())
                if (g == under) return true;
        return false;
    }
};

// While the panel covers the canvas nothing of the screen is drawn or laid out; the frame the
// panel goes, the screen is laid out anew and drawn as it now stands.
TEST_F(CoverTest, AFullScreenPanelHidesWhatLiesUnderItFromDrawingAndLayout) {
    Frame();
    Frame();
    EXPECT_FALSE(Drawn(screen));
    EXPECT_TRUE(Drawn(panel));
    ASSERT_EQ(lastDraw.commands.size(), 1u);

    // A row grows under the panel: no layout pass places the rows after it anew.
    const float below = RectMath::WorldRect(column->GetChild(1)).yMax();
    row->rect.sizeDelta.y = 500;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(RectMath::WorldRect(column->GetChild(1)).yMax(), below);

    panel->SetActive(false);
    Frame();
    EXPECT_TRUE(Drawn(row));
    EXPECT_TRUE(lastDraw.ContainsText("Main event"));
    EXPECT_FLOAT_EQ(RectMath::WorldRect(column->GetChild(1)).yMax(), 1920 - 500);
    EXPECT_NE(below, 1920 - 500);
}

// What does not paint the whole canvas solid hides nothing.
TEST_F(CoverTest, APanelThatLetsAnythingThroughHidesNothing) {
    auto tex = std::make_shared<engine::SpriteTexture>("t", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    struct Case {
        const char* what;
        void (*apply)(CoverTest&, const std::shared_ptr<engine::SpriteTexture>&);
    };
    const Case cases[] = {
        {"see-through colour", [](CoverTest& t, const auto&) { t.panelImage->color.a = 0.9f; }},
        {"faded by its group", [](CoverTest& t, const auto&) { t.panel->AddComponent<ui::CanvasGroup>()->alpha = 0.5f; }},
        {"a picture", [](CoverTest& t, const auto& tex) { t.panelImage->sprite = engine::Sprite::Whole(tex, "t"); }},
        {"a radial fill", [](CoverTest& t, const auto&) {
             t.panelImage->type = ui::Image::Type::Filled;
             t.panelImage->fillMethod = ui::FillMethod::Radial360;
         }},
        {"short of the top", [](CoverTest& t, const auto&) { t.panel->rect.sizeDelta.y = 1900; }},
        {"turned", [](CoverTest& t, const auto&) { t.panel->rect.rotation = 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->SetActive(false);
        panel->SetActive(false);
        Build();
        c.apply(*this, tex);
        Frame();
        EXPECT_TRUE(Drawn(row));
        EXPECT_TRUE(lastDraw.ContainsText("Main event"));
    }
}

// A part of the screen raised above the panel by its canvas is drawn and laid out.
TEST_F(CoverTest, WhatACanvasRaisesAboveThePanelIsStillDrawn) {
    row->AddComponent<ui::Canvas>()->SetOrder(5);
    Frame();
    Frame();
    EXPECT_TRUE(Drawn(row));
    EXPECT_FALSE(Drawn(column->GetChild(1)));
    // Below the panel the screen's own backdrop is hidden all the same.
    EXPECT_TRUE(lastDraw.CommandsOf(screen).empty());
}

// A solid card over part of the screen hides what lies wholly inside it, not what reaches out.
TEST_F(CoverTest, ASolidCardHidesOnlyWhatLiesWhollyUnderIt) {
    panel->rect.anchoredPosition = {-60, 1420};
    panel->rect.sizeDelta = {1200, 560};  // over the first two rows and half the third
    Frame();
    Frame();
    EXPECT_TRUE(lastDraw.CommandsOf(row).empty());
    EXPECT_TRUE(lastDraw.CommandsOf(row->GetChild(0)).empty()) << "its label lies under the card too";
    EXPECT_TRUE(lastDraw.CommandsOf(column->GetChild(1)).empty());
    EXPECT_FALSE(lastDraw.CommandsOf(column->GetChild(2)).empty());
    EXPECT_TRUE(Drawn(panel));
    EXPECT_FALSE(lastDraw.CommandsOf(screen).empty()) << "the backdrop reaches out below the card";
}

}  // namespace
