/*
 * Checks a paged carousel that slides a grid sideways, one cell plus spacing per page. Build makes
 * a grid with the wanted number of pages and two arrow objects, sets the carousel's fields, then
 * starts the scene and runs one frame. The tests move the carousel by step, by animated jump or by
 * instant jump, and read the grid's x position, the arrows' visibility, the page scales and which
 * canvas group takes input. Animated moves advance only as the scene is given frames, so frame
 * counts stand for time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "shell/widgets/MoveGridLayoutGroup.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayoutGroup.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr float Step = 200.0f + 20.0f;  // cell width + spacing

class MoveGridLayoutGroupTest : public ::testing::Test {
protected:
    // A carousel of `pages` pages; every page but page 2 has a canvas group.
    MoveGridLayoutGroup* Build(int pages, int defaultIndex, float notCurrentScale = 0.8f) {
        grid = scene->CreateObject("Grid");
        auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
        layout->cellSize = {200.0f, 300.0f};
        layout->spacing = {20.0f, 0.0f};
        for (int i = 0; i < pages; ++i) {
            engine::GameObject* page = scene->CreateObject("Page" + std::to_string(i), grid);
            if (i != 2) page->AddComponent<ui::CanvasGroup>();
        }
        left = scene->CreateObject("Left");
        right = scene->CreateObject("Right");
        // Added after the pages and the layout, and configured before Start, so the carousel first
        // runs with its children, cell size and limits already in place.
        carousel = grid->AddComponent<MoveGridLayoutGroup>();
        carousel->leftButton = left;
        carousel->rightButton = right;
        carousel->defaultIndex = defaultIndex;
        carousel->_notCurrentScale = notCurrentScale;
        carousel->_timeToLerp = 0.5f;
        scene->Start();
        scene->Frame(Dt);
        return carousel;
    }
    float GridX() const { return grid->rect.anchoredPosition.x; }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::GameObject* grid = nullptr;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    MoveGridLayoutGroup* carousel = nullptr;
};

TEST_F(MoveGridLayoutGroupTest, PagesBelowTheDefaultIndexAreOutOfReach) {
    Build(5, 1);
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    // Page n sits at x = -n * 220, so starting on page 1 puts the grid at -220.
    EXPECT_FLOAT_EQ(GridX(), -Step);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());

    carousel->MoveBack();  // not below page 1
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    for (int i = 0; i < 10; ++i) carousel->MoveNext();  // not past the last page
    EXPECT_EQ(carousel->CurrentIndex(), 4);
    scene->Frame(Dt);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());

    struct Case {
        int asked;
        int shown;
    };
    // An index asked for is clamped to the range from the default index to the last page, here 1
    // to 4: 9 becomes 4 (x = -880), while -3 and 0 both become 1 (x = -220).
    for (Case c : {Case{9, 4}, Case{-3, 1}, Case{0, 1}, Case{3, 3}}) {
        carousel->InstantMoveIndex(c.asked);
        EXPECT_EQ(carousel->CurrentIndex(), c.shown) << c.asked;
        EXPECT_FLOAT_EQ(GridX(), -Step * float(c.shown)) << c.asked;
        // No frame has run since the call, so an instant move is complete when it returns.
        EXPECT_TRUE(carousel->inPosition());
    }
}

// An empty grid is valid: there is nowhere to go either way, and MoveNext must cope with having no
// page to move to.
TEST_F(MoveGridLayoutGroupTest, WithoutPagesBothArrowsHide) {
    Build(0, 0);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    carousel->MoveNext();
    scene->Frame(Dt);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}

TEST_F(MoveGridLayoutGroupTest, AMoveEasesOutAndSettlesOnlyAfterItsTime) {
    Build(4, 0);
    const float dt = Dt;
    carousel->MoveIndex(3);
    EXPECT_FALSE(carousel->inPosition());
    scene->Frame(dt);
    // The first frame covers the fraction dt / time of the way.
    const float f = dt / 0.5f;
    // With f = (1/60) / 0.5 = 1/30 and a target of -660, the grid is at about -22 after one frame.
    EXPECT_NEAR(GridX(), -3.0f * Step * f, 0.01f);
    for (int i = 0; i < 4; ++i) scene->Frame(dt);
    EXPECT_LT(GridX(), -3.0f * Step * f);
    EXPECT_GT(GridX(), -3.0f * Step);  // still on its way
    // That makes 29 frames, about 0.483 s of the 0.5 s move. The three below bring it to 32
    // frames, about 0.533 s, so the checks stay clear of rounding at exactly 30 frames.
    for (int i = 0; i < 24; ++i) scene->Frame(dt);  // just short of the move's time
    EXPECT_FALSE(carousel->inPosition());
    for (int i = 0; i < 3; ++i) scene->Frame(dt);
    EXPECT_TRUE(carousel->inPosition());
    EXPECT_NEAR(GridX(), -3.0f * Step, 0.01f);
    EXPECT_FLOAT_EQ(grid->GetChild(3)->rect.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(grid->GetChild(0)->rect.localScale.x, 0.8f);
}

TEST_F(MoveGridLayoutGroupTest, OnlyTheCurrentEntryOfTheGroupListTakesInput) {
    Build(4, 0);
    // Page 2 has no group, so the list holds the groups of pages 0, 1 and 3 as entries 0..2.
    auto group = [this](int page) { return grid->GetChild(page)->GetComponent<ui::CanvasGroup>(); };
    carousel->InstantMoveIndex(1);
    EXPECT_FALSE(group(0)->interactable);
    EXPECT_TRUE(group(1)->interactable);
    EXPECT_FALSE(group(3)->interactable);
    // Up to index 1 list entries and page numbers agree; from 2 on they differ by one, because the
    // list skips the page without a group.
    carousel->InstantMoveIndex(2);
    EXPECT_TRUE(group(3)->interactable);  // entry 2 of the list
    EXPECT_FALSE(group(1)->interactable);
}

TEST_F(MoveGridLayoutGroupTest, WhileUpdatingTheCarouselWaits) {
    Build(4, 0);
    carousel->MoveIndex(2);
    carousel->updating = true;
    // Sixty frames are one second, twice the move's time, so a move that was not held back would
    // have arrived at -440.
    for (int i = 0; i < 60; ++i) scene->Frame(Dt);
    EXPECT_FLOAT_EQ(GridX(), 0.0f);
    carousel->UpdateContentList();  // back to the default page, updating cleared
    EXPECT_FALSE(carousel->updating);
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    EXPECT_EQ(carousel->pageCount(), 4);
}

}  // namespace
