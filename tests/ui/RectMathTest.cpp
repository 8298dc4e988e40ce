/*
 * Checks the conversion between a widget's anchors, pivot, position and size and the rectangle it
 * covers. The first tests work on bare RectTransform values against a given parent rect, with no
 * scene. The later ones build widget trees, where scale passes from parent to child, and go on to
 * screen points and the draw list. World and screen coordinates have y up, while draw-list rects
 * have y down from the top-left corner.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/RectMath.h"

using engine::RectTransform;
using engine::Vec2;
using ui::Rect;
using ui::RectMath;

namespace {

// The fields from anchorMin to pivot are copied into a RectTransform. The expected rect is in the
// parent's y-up space, with x and y as its bottom-left corner.
struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pos, size, pivot;
    Rect expected;
};

// The anchors mark out a span of the parent, sizeDelta is added to that span, and the pivot is the
// point that anchoredPosition moves. For "split anchors" the span is 200 to 400 across, so the
// width is 200 + 0; vertically both anchors meet at 200 + 400 = 600, and a height of 10 about the
// centre gives y = 595. The parent starts away from the origin so that a forgotten parent offset
// would show.
TEST(RectMath, ChildRectFromAnchorsPivotAndOffsets) {
    const Rect parent{100, 200, 400, 800};
    const RectCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {250, 575, 100, 50}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {0.5f, 0.5f}, {260, 555, 100, 50}},
        {"top-left pivot at top-left", {0, 1}, {0, 1}, {0, 0}, {100, 50}, {0, 1}, {100, 950, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200, 400, 800}},
        {"stretch with margins", {0, 0}, {1, 1}, {0, 0}, {-40, -80}, {0.5f, 0.5f}, {120, 240, 360, 720}},
        {"horizontal band at top", {0, 1}, {1, 1}, {0, -10}, {0, 100}, {0.5f, 1}, {100, 890, 400, 100}},
        {"right pivot", {1, 0}, {1, 0}, {0, 0}, {50, 50}, {1, 0}, {450, 200, 50, 50}},
        {"split anchors", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 10}, {0.5f, 0.5f}, {200, 595, 200, 10}},
    };
    for (const auto& c : cases) {
        RectTransform t;
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.anchoredPosition = c.pos;
        t.sizeDelta = c.size;
        t.pivot = c.pivot;
        Rect r = RectMath::ChildRect(parent, t);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
    }
}

TEST(RectMath, OffsetsRoundTripAndKeepTheOtherEdge) {
    RectTransform t;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    // With an off-centre pivot, moving one edge has to change both position and size to hold the
    // opposite edge still. Here the offsets begin at (11, 31) and (-9, 1).
    t.pivot = {0.3f, 0.8f};
    t.anchoredPosition = {5, 7};
    t.sizeDelta = {-20, -30};
    // Read before the edit, as the value the far edge must still have afterwards.
    Vec2 max = RectMath::OffsetMax(t);
    RectMath::SetOffsetMin(t, {10, 12});
    EXPECT_NEAR(RectMath::OffsetMin(t).x, 10, 1e-3);
    EXPECT_NEAR(RectMath::OffsetMin(t).y, 12, 1e-3);
    EXPECT_NEAR(RectMath::OffsetMax(t).x, max.x, 1e-3);
    EXPECT_NEAR(RectMath::OffsetMax(t).y, max.y, 1e-3);
    RectMath::SetOffsetMax(t, {-4, -6});
    EXPECT_NEAR(RectMath::OffsetMax(t).x, -4, 1e-3);
    EXPECT_NEAR(RectMath::OffsetMin(t).x, 10, 1e-3);
    // Stretched over a 1000 x 1000 parent: the edges sit at the offsets.
    Rect r = RectMath::ChildRect({0, 0, 1000, 1000}, t);
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.y, 12, 1e-3);
    EXPECT_NEAR(r.xMax(), 996, 1e-3);
    EXPECT_NEAR(r.yMax(), 994, 1e-3);
}

// Needs the fixture's scene, because world rects depend on the parents above a widget.
class RectTreeTest : public UiTest {};

TEST_F(RectTreeTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    engine::GameObject* panel = Box("Panel", nullptr, 100, 100, 400, 200);
    panel->rect.pivot = {0.5f, 0.5f};
    panel->rect.anchoredPosition = {300, 200};  // centre at (300, 200)
    panel->rect.localScale = {0.5f, 0.5f};
    engine::GameObject* child = scene.CreateObject("Child", panel);
    RectMath::Stretch(child);
    Rect pr = RectMath::WorldRect(panel);
    // The halved size is 200 x 100 about (300, 200), hence a corner at (200, 150).
    EXPECT_FLOAT_EQ(pr.x, 200);
    EXPECT_FLOAT_EQ(pr.y, 150);
    EXPECT_FLOAT_EQ(pr.width, 200);
    EXPECT_FLOAT_EQ(pr.height, 100);
    EXPECT_EQ(RectMath::WorldRect(child), pr);
    // The unscaled size is what layout and labels work with.
    EXPECT_FLOAT_EQ(RectMath::Size(child).x, 400);
}

TEST_F(RectTreeTest, ScreenToLocalIsRelativeToThePivotAndUndoesScale) {
    engine::GameObject* panel = Box("Panel", nullptr, 0, 0, 400, 200);
    panel->rect.pivot = {0.5f, 0.5f};
    panel->rect.anchoredPosition = {540, 960};
    panel->rect.localScale = {2, 2};
    // The pivot is at (540, 960) on screen, so the point is (100, -50) from it, and a scale of 2
    // makes that (50, -25) in local units.
    Vec2 local = RectMath::ScreenPointToLocal(panel, {540 + 100, 960 - 50});
    EXPECT_FLOAT_EQ(local.x, 50);
    EXPECT_FLOAT_EQ(local.y, -25);
    Vec2 back = RectMath::LocalPointToScreen(panel, local);
    EXPECT_FLOAT_EQ(back.x, 640);
    EXPECT_FLOAT_EQ(back.y, 910);
}

TEST_F(RectTreeTest, SetWorldRectPlacesAFrameOverAnotherWidget) {
    engine::GameObject* a = Box("A", nullptr, 0, 0, 1080, 1920);
    engine::GameObject* target = Box("Target", a, 123, 456, 78, 90);
    engine::GameObject* other = Box("Other", nullptr, 10, 10, 10, 10);
    engine::GameObject* frame = scene.CreateObject("Frame", other);
    // An uneven pivot, stretched anchors and a parent at half scale all enter the result. To cover
    // 78 units of the world, the frame needs 156 of its own. They are set before SetWorldRect,
    // which has to work from them; changing one afterwards would move the frame again.
    frame->rect.pivot = {0.2f, 0.9f};
    frame->rect.anchorMin = {0, 0};
    frame->rect.anchorMax = {1, 1};
    other->rect.localScale = {0.5f, 0.5f};
    RectMath::SetWorldRect(frame, RectMath::WorldRect(target));
    Rect got = RectMath::WorldRect(frame), want = RectMath::WorldRect(target);
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST_F(RectTreeTest, DrawListRectsAreTopLeftYDown) {
    engine::GameObject* g = Box("Bar", nullptr, 0, 1820, 1080, 100);  // a bar along the top edge
    g->AddComponent<ui::Image>();
    ui::DrawList dl = ui::BuildDrawList(scene);
    auto cmds = dl.CommandsOf(g);
    ASSERT_EQ(cmds.size(), 1u);
    // The bar spans world y 1820 to 1920, and its top edge at 1920 becomes 0 in draw space.
    EXPECT_FLOAT_EQ(cmds[0]->rect.x, 0);
    EXPECT_FLOAT_EQ(cmds[0]->rect.y, 0);
    EXPECT_FLOAT_EQ(cmds[0]->rect.height, 100);
}

}  // namespace
