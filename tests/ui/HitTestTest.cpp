/*
 * Checks which widget receives a pointer press, what the draw list shows for it, and what reason
 * WhyNotClickable gives when a press cannot land. Buttons sit at fixed rectangles and raise local
 * counters, so a tap at a known point shows who got it. Tap sends a press to whatever is on top
 * there, while ui::Click aims at one object and refuses if it cannot be reached. Canvas groups,
 * sort orders, masks and scrolling are varied to show how each changes the outcome.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/RectMask.h"
#include "ui/ScrollRect.h"

using engine::GameObject;
using ui::CanvasGroup;

namespace {

class HitTest : public UiTest {};

TEST_F(HitTest, NestedGroupsMultiplyAlphaAndCombineFlags) {
    GameObject* outer = Box("Outer", nullptr, 0, 0, 1080, 1920);
    GameObject* inner = Box("Inner", outer, 0, 0, 500, 500);
    GameObject* leaf = Box("Leaf", inner, 0, 0, 100, 100);
    auto* og = outer->AddComponent<CanvasGroup>();
    auto* ig = inner->AddComponent<CanvasGroup>();
    og->alpha = 0.5f;
    ig->alpha = 0.64f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.32f);
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(leaf));

    og->interactable = false;  // an outer "busy" group disables everything under it
    EXPECT_FALSE(CanvasGroup::InteractableInHierarchy(leaf));
    og->interactable = true;
    ig->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsInHierarchy(leaf));
    // The inner group's flag acts downwards only, so its parent still blocks.
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsInHierarchy(outer));

    // A group that ignores its parents starts afresh.
    ig->blocksRaycasts = true;
    og->interactable = false;
    ig->ignoreParentGroups = true;
    // Only the inner 0.64 counts now; the outer 0.5 and its busy flag are both cut off.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.64f);
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(leaf));

    // A disabled group component counts for nothing.
    ig->ignoreParentGroups = false;
    // The outer group is still at half alpha and not interactable, but once disabled it affects
    // neither result.
    og->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.64f);
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(leaf));

    // The draw list carries the multiplied alpha.
    og->SetEnabled(true);
    leaf->AddComponent<ui::Image>()->color = {1, 0, 0, 0.5f};
    auto cmds = Drawn(leaf);
    ASSERT_EQ(cmds.size(), 1u);
    // The image's own alpha joins in: 0.5 times 0.5 times 0.64 is 0.16.
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.5f * 0.5f * 0.64f);
}

TEST_F(HitTest, TopmostIsByTreeOrderWithinOneSortOrder) {
    int a = 0, b = 0;
    // A covers 100 to 400 on both axes and B 200 to 500, so 250 lies in both and 150 only in A.
    ButtonAt("A", nullptr, 100, 100, 300, 300, &a);
    ButtonAt("B", nullptr, 200, 200, 300, 300, &b);  // later sibling: drawn over A
    Tap({250, 250});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Tap({150, 150});  // only A there
    EXPECT_EQ(a, 1);
}

TEST_F(HitTest, SortOrderOverrideRaisesAWidgetAboveLaterSiblingsAndBack) {
    int a = 0, b = 0;
    ui::Button* ba = ButtonAt("A", nullptr, 100, 100, 300, 300, &a);
    ui::Button* bb = ButtonAt("B", nullptr, 100, 100, 300, 300, &b);
    auto* canvas = ba->gameObject()->AddComponent<ui::Canvas>();
    // With order 3, A beats B, which would otherwise win the shared rectangle as the later
    // sibling.
    canvas->SetOrder(3);
    Tap({200, 200});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Drawn last too.
    ui::DrawList dl = ui::BuildDrawList(scene);
    ASSERT_FALSE(dl.commands.empty());
    EXPECT_EQ(dl.commands.back().source, ba->gameObject());

    canvas->ResetOrder();
    Tap({200, 200});
    EXPECT_EQ(b, 1);
    // A negative order sinks below the ordinary interface.
    bb->gameObject()->AddComponent<ui::Canvas>()->SetOrder(-1);
    Tap({200, 200});
    EXPECT_EQ(a, 2);
}

TEST_F(HitTest, EqualOrdersKeepTreeOrder) {
    int a = 0, b = 0;
    ui::Button* ba = ButtonAt("A", nullptr, 100, 100, 300, 300, &a);
    ui::Button* bb = ButtonAt("B", nullptr, 100, 100, 300, 300, &b);
    // With both at 2 the sort order settles nothing, and the later sibling wins as it would
    // without canvases.
    ba->gameObject()->AddComponent<ui::Canvas>()->SetOrder(2);
    bb->gameObject()->AddComponent<ui::Canvas>()->SetOrder(2);
    Tap({200, 200});
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
}

TEST_F(HitTest, CoveredButtonIsNotClickableAndSaysByWhat) {
    int clicks = 0;
    ui::Button* b = ButtonAt("Play", nullptr, 100, 100, 300, 300, &clicks);
    GameObject* dialog = ui::Widgets::CreatePanel(nullptr, "Dialog");
    // The backdrop is made before Ok, so Ok lies above it in tree order while Play lies below
    // both.
    ui::Widgets::CreateBlocker(dialog, "Backdrop", {0, 0, 0, 0.6f});
    int ok = 0;
    ButtonAt("Ok", dialog, 500, 500, 200, 100, &ok);

    auto why = ui::WhyNotClickable(b->gameObject());
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("covered by Dialog/Backdrop"), std::string::npos) << *why;
    // Click reports the failure and does not run the handler.
    ui::ClickResult r = ui::Click(b->gameObject());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(clicks, 0);
    // A real tap lands on the backdrop and does nothing.
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    // The raised button above the backdrop stays tappable.
    EXPECT_TRUE(ui::Click(dialog->Find("Ok")).ok);
    EXPECT_EQ(ok, 1);

    // Hiding the dialog takes its backdrop out of the way. Ok is then refused because of its
    // inactive ancestor, not its own state.
    dialog->SetActive(false);
    EXPECT_TRUE(ui::Click(b->gameObject()).ok);
    EXPECT_EQ(clicks, 1);
    auto hidden = ui::WhyNotClickable(dialog->Find("Ok"));
    ASSERT_TRUE(hidden.has_value());
    EXPECT_NE(hidden->find("hidden (Dialog is inactive)"), std::string::npos) << *hidden;
}

TEST_F(HitTest, ZeroAlphaGroupThatBlocksStillCatchesThePress) {
    int under = 0, hiddenClicks = 0;
    ButtonAt("Under", nullptr, 100, 100, 300, 300, &under);
    ui::Button* hidden = ButtonAt("Hidden", nullptr, 100, 100, 300, 300, &hiddenClicks);
    auto* group = hidden->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;  // invisible, yet still blocking and interactable
    // Alpha plays no part in routing a press, so the invisible button gets it and Under does not.
    Tap({200, 200});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(hiddenClicks, 1);
    // Nothing of it is drawn.
    EXPECT_TRUE(Drawn(hidden->gameObject()).empty());
    // A player cannot aim at what they cannot see.
    auto why = ui::WhyNotClickable(hidden->gameObject());
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("invisible"), std::string::npos);

    // Not interactable but still blocking: the press is swallowed.
    group->interactable = false;
    Tap({200, 200});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(hiddenClicks, 1);
    // Hidden the game's way (transparent to input too): the press reaches what lies beneath.
    group->SetShown(false);
    // SetShown(false) lets the press through, unlike clearing interactable alone, so Under is
    // reached for the first time.
    Tap({200, 200});
    EXPECT_EQ(under, 1);
    auto why2 = ui::WhyNotClickable(hidden->gameObject());
    ASSERT_TRUE(why2.has_value());
    EXPECT_NE(why2->find("not interactable (canvas group at Hidden)"), std::string::npos) << *why2;
}

TEST_F(HitTest, ReasonsForAButtonThatCannotBePressed) {
    ui::Button* b = ButtonAt("B", nullptr, 100, 100, 300, 300);
    // Each obstacle is undone before the next is added, so each reason is tested alone. The check
    // after the last one shows that nothing else was in the way.
    b->interactable = false;
    EXPECT_EQ(ui::WhyNotClickable(b->gameObject()).value_or(""), "not interactable");
    b->interactable = true;
    auto* g = b->gameObject()->AddComponent<CanvasGroup>();
    g->blocksRaycasts = false;
    EXPECT_NE(ui::WhyNotClickable(b->gameObject()).value_or("").find("transparent to input"), std::string::npos);
    g->blocksRaycasts = true;
    auto* c = b->gameObject()->AddComponent<ui::Canvas>();
    c->raycaster = false;
    EXPECT_NE(ui::WhyNotClickable(b->gameObject()).value_or("").find("has no raycaster"), std::string::npos);
    c->raycaster = true;
    EXPECT_FALSE(ui::WhyNotClickable(b->gameObject()).has_value());
    EXPECT_EQ(ui::WhyNotClickable(nullptr).value_or(""), "no such object");
}

TEST_F(HitTest, NonInteractableButtonSwallowsThePressAndReleaseElsewhereCancels) {
    int under = 0, top = 0;
    ButtonAt("Under", nullptr, 100, 100, 300, 300, &under);
    ui::Button* b = ButtonAt("Top", nullptr, 100, 100, 300, 300, &top);
    b->interactable = false;
    // A button that is not interactable still covers what lies beneath, so neither counter moves.
    Tap({200, 200});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(top, 0);
    b->interactable = true;
    // Pressed on the button, released off it: no click.
    ui::RoutePointer(scene, ui::PointerEvent::Down, {200, 200});
    EXPECT_TRUE(b->IsPressed());
    // The release ends the pressed state even away from the button. Only the click is lost; the
    // button stays selected.
    ui::RoutePointer(scene, ui::PointerEvent::Up, {900, 1500});
    EXPECT_EQ(top, 0);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(ui::EventSystem::currentSelectedGameObject(), b->gameObject());
}

TEST_F(HitTest, PressedTintShowsInTheDrawList) {
    ui::Button* b = ButtonAt("B", nullptr, 100, 100, 300, 300);
    // The press is left open without a release, since the tint lasts only while the button is
    // held.
    ui::RoutePointer(scene, ui::PointerEvent::Down, {200, 200});
    auto cmds = Drawn(b->gameObject());
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_LT(cmds[0].color.r, 1.0f);
    ui::RoutePointer(scene, ui::PointerEvent::Up, {200, 200});
    cmds = Drawn(b->gameObject());
    EXPECT_FLOAT_EQ(cmds[0].color.r, 1.0f);
}

TEST_F(HitTest, ScrollViewportClipsPressesAndDragsScrollInsteadOfClicking) {
    ui::ScrollRect* sr = ui::Widgets::CreateScrollView(nullptr, "List");
    GameObject* view = sr->gameObject();
    // Anchors and pivot at the lower left corner turn position and size into a plain rectangle:
    // the view spans 100 to 500 on both axes.
    view->rect.anchorMin = view->rect.anchorMax = {0, 0};
    view->rect.pivot = {0, 0};
    view->rect.anchoredPosition = {100, 100};
    view->rect.sizeDelta = {400, 400};
    sr->movementType = ui::ScrollRect::MovementType::Clamped;
    GameObject* content = sr->content.get();
    int clicks[10] = {};
    for (int i = 0; i < 10; ++i) {
        ui::Button* row = ui::Widgets::CreateButton(content, Numbered("Row", i), "row");
        row->gameObject()->rect.sizeDelta = {0, 100};
        int* c = &clicks[i];
        row->onClick.AddListener([c] { ++*c; });
    }
    // Layout must run before sizes are read. Ten rows of 100 give the content its height of 1000;
    // Row5 starts 500 below its top, and the view shows only the first 400.
    ui::UpdateLayout(scene);
    EXPECT_FLOAT_EQ(ui::RectMath::Size(content).y, 1000);
    // Row 5 lies below the viewport: clipped out, not pressable, not drawn unclipped.
    auto why = ui::WhyNotClickable(content->Find("Row5"));
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("clipped"), std::string::npos) << *why;
    auto cmds = Drawn(content->Find("Row0"));
    ASSERT_FALSE(cmds.empty());
    ASSERT_TRUE(cmds[0].clip.has_value());
    EXPECT_FLOAT_EQ(cmds[0].clip->height, 400);

    // A tap on row 0 clicks it.
    Tap({300, 450});
    // Row0 spans 400 to 500 in y, at the top of the view, so 450 is its middle.
    EXPECT_EQ(clicks[0], 1);
    // A drag upwards that starts on row 0 scrolls and does not click.
    ui::RoutePointer(scene, ui::PointerEvent::Down, {300, 450});
    ui::RoutePointer(scene, ui::PointerEvent::Move, {300, 500});
    ui::RoutePointer(scene, ui::PointerEvent::Move, {300, 650});
    ui::RoutePointer(scene, ui::PointerEvent::Up, {300, 650});
    EXPECT_EQ(clicks[0], 1);
    // The pointer rose from 450 to 650, and the content followed by the same 200.
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 200);
    // Clamped: dragging far past the end stops at the last row.
    ui::RoutePointer(scene, ui::PointerEvent::Down, {300, 150});
    ui::RoutePointer(scene, ui::PointerEvent::Move, {300, 1800});
    ui::RoutePointer(scene, ui::PointerEvent::Up, {300, 1800});
    // 1000 of content less 400 of view leaves 600 to scroll. The drag asked for 200 plus 1650 and
    // is held there. Normalized position 0 is the bottom and 1 the top.
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 600);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0.0f);
    ui::UpdateLayout(scene);
    EXPECT_FALSE(ui::WhyNotClickable(content->Find("Row9")).has_value());
    sr->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0);
}

TEST_F(HitTest, ElasticContentSpringsBackAfterTheRelease) {
    ui::ScrollRect* sr = ui::Widgets::CreateScrollView(nullptr, "List");
    GameObject* view = sr->gameObject();
    view->rect.sizeDelta = {400, 400};
    GameObject* content = sr->content.get();
    // Three rows of 100 do not fill the 400 high view, so there is nothing to scroll and the
    // content belongs at 0.
    for (int i = 0; i < 3; ++i) ui::Widgets::CreateButton(content, "Row", "row")->gameObject()->rect.sizeDelta = {0, 100};
    Frame();
    content->rect.anchoredPosition = {0, -150};  // pulled down past the top
    // The return is spread over frames; sixty are given for it to settle to within 0.01.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(content->rect.anchoredPosition.y, 0.0f, 0.01f);
}

}  // namespace

namespace {

TEST_F(HitTest, InvertedMaskOverlayHasAHoleForPressesAndDrawing) {
    int inHole = 0, outside = 0;
    ui::Button* target = ButtonAt("Target", nullptr, 150, 150, 50, 50, &inHole);
    ui::Button* other = ButtonAt("Other", nullptr, 600, 600, 50, 50, &outside);
    // The hole spans 100 to 300 on both axes: Target, at 150 to 200, is inside it and Other, at
    // 600, outside.
    GameObject* hole = Box("Hole", nullptr, 100, 100, 200, 200);
    hole->AddComponent<ui::RectMask>();
    ui::Image* dim = ui::Widgets::CreateImage(hole, "Dim", {0, 0, 0, 0.7f});
    // Inverted, the parent's mask cuts its rectangle out of the image instead of keeping only that
    // part, so presses pass through the hole and are stopped elsewhere.
    dim->invertedMask = true;
    // Set in world terms because the image is a child of the small hole but must cover the whole
    // canvas.
    ui::RectMath::SetWorldRect(dim->gameObject(), {0, 0, ui::kReferenceWidth, ui::kReferenceHeight});

    EXPECT_TRUE(ui::Click(target->gameObject()).ok);
    EXPECT_EQ(inHole, 1);
    auto why = ui::WhyNotClickable(other->gameObject());
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("covered by Hole/Dim"), std::string::npos) << *why;
    Tap({625, 625});
    EXPECT_EQ(outside, 0);

    auto cmds = Drawn(dim->gameObject());
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_TRUE(cmds[0].hole.has_value());
    EXPECT_EQ(*cmds[0].hole, ui::ToDraw(ui::Rect{100, 100, 200, 200}));
    // The mask's rectangle must appear as a hole and not also as a clip, which would confine the
    // dimming to the opening.
    EXPECT_FALSE(cmds[0].clip.has_value());
}

}  // namespace
