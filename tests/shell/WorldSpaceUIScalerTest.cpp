/*
 * Checks how world-space objects fit themselves to the screen or to another object, and how two
 * mask images set up their stencil values and material. Each test builds its own scene, sets the
 * component's fields, calls Start and then runs frames by hand, because part of the work is done
 * in frame updates. The placement test compares two RectMath results, so it needs no fixed screen
 * coordinates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "shell/widgets/CutoutMaskImage.h"
#include "shell/widgets/UIImageMaskInverted.h"
#include "shell/widgets/WorldSpaceUIPositioner.h"
#include "shell/widgets/WorldSpaceUIScaler.h"
#include "ui/RectMath.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

TEST(WorldSpaceUIScalerTest, TheObjectFollowsTheScreensAspectOneFrameAfterItIsEnabled) {
    struct Case {
        engine::Vec2 screen;
        bool deform;
        engine::Vec2 scale;
    };
    // Scales come from the screen's aspect over that of 1080 by 1920, which is 0.5625. For 1440 by
    // 1920 this is 0.75 / 0.5625 = 1.3333, and for 900 by 1920 it is 0.46875 / 0.5625 = 0.8333.
    const Case cases[] = {
        {{1080, 1920}, true, {1.0f, 1.0f}},
        {{1440, 1920}, true, {1.3333334f, 1.0f}},  // wider screen: stretched sideways
        {{900, 1920}, false, {0.8333333f, 0.8333333f}},  // narrower screen: shrunk evenly
        {{1440, 1920}, false, {1.0f, 1.0f}},  // wider screen without deforming: left as it is
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        auto* scaler = scene.CreateObject("Backdrop")->AddComponent<WorldSpaceUIScaler>();
        scaler->screenSize = c.screen;
        scaler->_deformImage = c.deform;
        scene.Start();
        // The scale comes one frame after the object is enabled, so a second frame follows before
        // the check.
        scene.Frame(Dt);
        scene.Frame(Dt);
        EXPECT_NEAR(scaler->gameObject()->rect.localScale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(scaler->gameObject()->rect.localScale.y, c.scale.y, 1e-5f);
    }
}

TEST(WorldSpaceUIScalerTest, APositionerPlacesTheObjectOverItsReferenceOnRequest) {
    engine::Scene scene;
    engine::GameObject* reference = scene.CreateObject("Slot");
    reference->rect.anchorMin = reference->rect.anchorMax = {0.5f, 0.5f};
    reference->rect.sizeDelta = {200, 100};
    reference->rect.anchoredPosition = {100, -300};
    auto* positioner = scene.CreateObject("Figure")->AddComponent<WorldSpaceUIPositioner>();
    positioner->_referencePosition = reference;
    // The offset is in the reference's own space, so the expected point below is the slot's local
    // {50, 0} turned into screen space.
    positioner->_offset = {50, 0};
    scene.Start();
    scene.Frame(Dt);
    scene.Frame(Dt);
    engine::Vec2 expected = ui::RectMath::LocalPointToScreen(reference, {50, 0});
    engine::Vec2 placed = ui::RectMath::PlacementOf(positioner->gameObject()).translation;
    EXPECT_NEAR(placed.x, expected.x, 0.01f);
    EXPECT_NEAR(placed.y, expected.y, 0.01f);

    reference->rect.anchoredPosition = {-200, 0};
    // The flag is the request for a new placement, and the positioner clears it itself once
    // served.
    positioner->_doPositioning = true;
    scene.Frame(Dt);
    scene.Frame(Dt);
    EXPECT_FALSE(positioner->_doPositioning);
    expected = ui::RectMath::LocalPointToScreen(reference, {50, 0});
    placed = ui::RectMath::PlacementOf(positioner->gameObject()).translation;
    EXPECT_NEAR(placed.x, expected.x, 0.01f);
    EXPECT_NEAR(placed.y, expected.y, 0.01f);
}

TEST(WorldSpaceUIScalerTest, InvertedMasksDrawWhereTheMaskIsNotWritten) {
    engine::Scene scene;
    auto* cutout = scene.CreateObject("Cutout")->AddComponent<CutoutMaskImage>();
    auto* inverted = scene.CreateObject("Inverted")->AddComponent<UIImageMaskInverted>();
    scene.Start();
    cutout->material = "";  // someone swaps the material: the next frame puts the mask back
    // The material was changed after Start, so a mask set up just once at start would fail here.
    scene.Frame(Dt);
    EXPECT_EQ(cutout->stencilComp, 6);
    EXPECT_EQ(cutout->material, CutoutMaskImage::InvertedMaskMaterial);
    EXPECT_EQ(inverted->stencilComp, 6);
    EXPECT_EQ(inverted->material, CutoutMaskImage::InvertedMaskMaterial);
}

}  // namespace
