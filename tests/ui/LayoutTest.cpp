/*
 * Checks where layout groups place and size their children, by building small widget trees and
 * reading the results back as world rects. World rects have y pointing up, so a vertical list
 * starts at its box's yMax and runs downward. A test sets up rects and group settings, runs a pass
 * through RebuildLayoutImmediate, UpdateLayout or Frame, and then compares edges. A changed
 * setting is followed by another pass before the next reading.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/ContentSizeFitter.h"
#include "ui/GridLayoutGroup.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutRebuilder.h"
#include "ui/Text.h"

using engine::GameObject;
using ui::Rect;
using ui::RectMath;

namespace {

class LayoutTest : public UiTest {
protected:
    // Sets just the size and leaves the anchors, pivot and position as CreateObject made them,
    // because the parent's group is expected to place the child. Where no group does so, as for
    // the carousel's window, the test sets the anchors itself.
    GameObject* Child(GameObject* parent, const std::string& name, float w, float h) {
        GameObject* g = scene.CreateObject(name, parent);
        g->rect.sizeDelta = {w, h};
        return g;
    }
};

TEST_F(LayoutTest, VerticalStacksInTreeOrderWithPaddingAndSpacingSkippingInactive) {
    GameObject* list = Box("List", nullptr, 0, 0, 500, 1000);
    auto* v = list->AddComponent<ui::VerticalLayoutGroup>();
    // The third value is the top padding and the fourth the bottom: the first row starts 20 below
    // the top edge, and the preferred height ends with the 5.
    v->padding = {10, 10, 20, 5};
    v->spacing = 8;
    GameObject* a = Child(list, "A", 100, 50);
    GameObject* hidden = Child(list, "Hidden", 100, 70);
    GameObject* b = Child(list, "B", 200, 60);
    hidden->SetActive(false);
    b->SetSiblingIndex(0);  // tree order decides, not creation order
    ui::RebuildLayoutImmediate(list);
    // With B first, its top is at 980 and its bottom at 920; A follows 8 lower, from 912 down to
    // 862.
    Rect rb = RectMath::WorldRect(b), ra = RectMath::WorldRect(a);
    EXPECT_FLOAT_EQ(rb.x, 10);
    EXPECT_FLOAT_EQ(rb.yMax(), 1000 - 20);
    EXPECT_FLOAT_EQ(rb.width, 200);
    EXPECT_FLOAT_EQ(ra.yMax(), rb.y - 8);
    EXPECT_FLOAT_EQ(ra.height, 50);
    // Axis 1 is the height, where rows and gaps add up to 143; axis 0 is the width, where the
    // widest row counts, giving 220. The inactive row adds neither its 70 nor a second gap.
    EXPECT_FLOAT_EQ(v->PreferredSize(1), 20 + 60 + 8 + 50 + 5);
    EXPECT_FLOAT_EQ(v->PreferredSize(0), 10 + 200 + 10);

    // Shown again, it takes its place in the next pass.
    hidden->SetActive(true);
    ui::RebuildLayoutImmediate(list);
    // The earlier reading of A still holds, since the row shown again comes after A in the tree
    // and does not move it. Its top is therefore 862 - 8 = 854.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(hidden).yMax(), ra.y - 8);
}

TEST_F(LayoutTest, HorizontalControlExpandAndAlignment) {
    GameObject* row = Box("Row", nullptr, 0, 0, 600, 100);
    auto* h = row->AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childAlignment = ui::TextAnchor::MiddleCenter;
    GameObject* a = Child(row, "A", 100, 40);
    GameObject* b = Child(row, "B", 100, 40);
    ui::RebuildLayoutImmediate(row);
    // The block of 210 is centred in 600; each child is centred vertically.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(a).x, 195);
    // The block starts at (600 - 210) / 2 = 195, so B is at 195 + 100 + 10 = 305.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(b).x, 305);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(a).y, 30);

    h->childControlWidth = h->childForceExpandWidth = true;
    h->childControlHeight = h->childForceExpandHeight = true;
    ui::RebuildLayoutImmediate(row);
    // The spacing comes off first and the rest is split evenly: (600 - 10) / 2 = 295. B's x is 305
    // again, as in the first pass, so it is the width and height checks that show the new sizing.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(a).width, 295);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(b).x, 305);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(b).height, 100);
}

TEST_F(LayoutTest, PreferredWidthOfMinusOneMeansNoPreference) {
    GameObject* row = Box("Bar", nullptr, 0, 0, 600, 100);
    row->AddComponent<ui::HorizontalLayoutGroup>();
    GameObject* fill = Child(row, "Fill", 100, 100);
    auto* le = fill->AddComponent<ui::LayoutElement>();
    GameObject* rest = Child(row, "Rest", 50, 100);
    ui::RebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(fill).width, 100);
    // The preference takes effect although the test never turns on childControlWidth.
    le->preferredWidth = 420;  // the growing bar
    ui::RebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(fill).width, 420);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(rest).x, 420);
    le->preferredWidth = -1;
    ui::RebuildLayoutImmediate(row);
    // The earlier pass wrote 420 into the child's rect. Taking the preference away leaves that as
    // the child's own size, so the 100 it began with does not come back.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(fill).width, 420);  // keeps the size it was given
    le->ignoreLayout = true;
    ui::RebuildLayoutImmediate(row);
    // An ignored child takes up no room, so the next one moves to the start of the row.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(rest).x, 0);
}

TEST_F(LayoutTest, GridWithAConstraintCountSetAtRunTime) {
    GameObject* grid = Box("Grid", nullptr, 0, 0, 1000, 1000);
    auto* g = grid->AddComponent<ui::GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding = {0, 0, 0, 0};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Child(grid, Numbered("C", i), 1, 1));
    g->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    ui::RebuildLayoutImmediate(grid);
    // The children are created 1 x 1, and the grid gives them its cell size instead. Cell 4 has
    // one column and one row before it: x is 100 + 10 = 110 and its top is 50 + 5 = 55 below the
    // grid's.
    Rect c4 = RectMath::WorldRect(cells[4]);  // row 1, column 1
    EXPECT_FLOAT_EQ(c4.x, 110);
    EXPECT_FLOAT_EQ(c4.yMax(), 1000 - 55);
    EXPECT_FLOAT_EQ(c4.width, 100);
    // Seven cells in three columns need three rows, the last one partly filled, with two gaps
    // between them: 160.
    EXPECT_FLOAT_EQ(g->PreferredSize(1), 3 * 50 + 2 * 5);
    g->constraintCount = 2;
    ui::RebuildLayoutImmediate(grid);
    // With two columns the same cell is in row 2, column 0, so its top is 2 * 55 = 110 down.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(cells[4]).x, 0);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(cells[4]).yMax(), 1000 - 110);
    // Flexible: as many columns as fit (1000 + 10) / 110 = 9.
    g->constraint = ui::GridLayoutGroup::Constraint::Flexible;
    ui::RebuildLayoutImmediate(grid);
    // Nine columns hold the seven cells in one row, which puts cell 6 at 6 * 110 = 660.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(cells[6]).x, 660);
}

TEST_F(LayoutTest, ContentFitterGrowsWithRowsInTheSameFrame) {
    GameObject* content = Box("Content", nullptr, 0, 0, 500, 10);
    // Anchored to its parent's top edge with the pivot at the top, the box grows downward while
    // its yMax stays at 1920. The anchors meet vertically, so sizeDelta.y is the whole height,
    // here 0 until the fitter sets it.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.anchoredPosition = {0, 0};
    content->rect.sizeDelta = {0, 0};
    auto* v = content->AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = 10;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Child(content, "Row", 100, 100);
    ui::RebuildLayoutImmediate(content);
    // Four rows of 100 and three gaps of 10.
    EXPECT_FLOAT_EQ(RectMath::Size(content).y, 430);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(content).yMax(), 1920);
    // Nested: a label's own height counts when the group sizes its children.
    content->DestroyChildren();
    Frame();
    // Without this the group would keep the label's own height of 10 instead of asking the text
    // how high it needs to be.
    v->childControlHeight = true;
    ui::Text* t = ui::Widgets::CreateText(content, "Note", "one two three four", 20);
    t->gameObject()->rect.sizeDelta = {100, 10};  // 10 characters a line: two lines
    ui::RebuildLayoutImmediate(content);
    // The lines are "one two" and "three four", the second filling its 10 characters exactly, at
    // 24 each. As the single child it adds no spacing, so the content is 48 high too.
    EXPECT_FLOAT_EQ(RectMath::Size(t->gameObject()).y, 48);
    EXPECT_FLOAT_EQ(RectMath::Size(content).y, 48);
}

TEST_F(LayoutTest, TheFrameLayoutPassRunsWithoutBeingAsked) {
    GameObject* list = Box("List", nullptr, 0, 0, 500, 1000);
    list->AddComponent<ui::VerticalLayoutGroup>();
    GameObject* a = Child(list, "A", 100, 100);
    GameObject* b = Child(list, "B", 100, 100);
    Frame();
    EXPECT_FLOAT_EQ(RectMath::WorldRect(b).yMax(), 900);
    // A row destroyed this frame leaves the list at once in the layout pass.
    a->Destroy();
    // Calling the layout pass directly, with no Frame after Destroy, shows that the pass itself
    // passes over a destroyed row.
    ui::UpdateLayout(scene);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(b).yMax(), 1000);
}

// A carousel's window shown for the first time while the groups above it resize: the pages
// take the window's size in that frame's layout pass and the same page stays in view, at rest
// or mid-slide, and again when the window is resized.
TEST_F(LayoutTest, CarouselPagesFitTheirWindowInTheFrameItIsShownAndKeepTheirPageInView) {
    GameObject* outer = Box("Outer", nullptr, 0, 0, 500, 300);
    auto* column = outer->AddComponent<ui::VerticalLayoutGroup>();
    column->childControlWidth = column->childForceExpandWidth = true;
    column->childControlHeight = column->childForceExpandHeight = true;
    GameObject* stage = Child(outer, "Stage", 10, 10);
    GameObject* window = Child(stage, "Window", 0, 0);
    RectMath::Stretch(window);
    GameObject* pages = Child(window, "Pages", 0, 0);
    // The pages hang from the window's top-left corner, so anchoredPosition.x is the scroll
    // offset: minus one cell width per page.
    pages->rect.anchorMin = pages->rect.anchorMax = pages->rect.pivot = {0.0f, 1.0f};
    auto* grid = pages->AddComponent<ui::GridLayoutGroup>();
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->startAxis = ui::GridLayoutGroup::Axis::Vertical;
    grid->cellsFitParent = true;
    std::vector<GameObject*> page;
    for (int i = 0; i < 3; ++i) page.push_back(Child(pages, Numbered("P", i), 1, 1));
    pages->rect.anchoredPosition = {-2 * grid->cellSize.x, 0};  // page 2 in view at the old size
    window->SetActive(false);
    Frame();
    window->SetActive(true);
    // Showing the window and resizing the outer box before the same Frame means one pass must
    // carry the size from the column through stage and window to the cells, and then correct the
    // scroll offset.
    outer->rect.sizeDelta = {1000, 600};
    Frame();
    EXPECT_EQ(grid->cellSize, (engine::Vec2{1000, 600}));
    Rect shown = RectMath::WorldRect(page[2]);
    EXPECT_FLOAT_EQ(shown.x, 0);
    EXPECT_FLOAT_EQ(shown.y, 0);
    EXPECT_FLOAT_EQ(shown.width, 1000);
    EXPECT_FLOAT_EQ(RectMath::WorldRect(page[1]).x, -1000);

    // Halfway between pages 1 and 2 it stays halfway when the window narrows.
    pages->rect.anchoredPosition.x = -1500;
    outer->rect.sizeDelta.x = 800;
    Frame();
    EXPECT_EQ(grid->cellSize, (engine::Vec2{800, 600}));
    // The offset of -1500 was 1.5 pages of 1000. At 800 a page that becomes -1200, and page 2, at
    // 1600 within the strip, shows at 400.
    EXPECT_FLOAT_EQ(RectMath::WorldRect(page[2]).x, 400);
}

}  // namespace
