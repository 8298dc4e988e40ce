#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

namespace {

using platform::Letterbox;

TEST(Letterbox, FitsTheCanvasAndCentresItInAnyWindowShape) {
    struct Case {
        int w, h;
        float scale, x, y, vw, vh;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 0, 0, 540, 960},            // exact portrait: no bars
        {1080, 1920, 1.0f, 0, 0, 1080, 1920},        // the reference size
        {1920, 1080, 0.5625f, 656.25f, 0, 607.5f, 1080},  // landscape: bars left and right
        {540, 1200, 0.5f, 0, 120, 540, 960},         // tall: bars above and below
        {1, 1, 1.0f / 1920.0f, 0.21875f, 0, 0.5625f, 1},
    };
    for (const Case& c : cases) {
        Letterbox lb(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(lb.scale(), c.scale);
        EXPECT_NEAR(lb.viewportX(), c.x, 1e-3);
        EXPECT_NEAR(lb.viewportY(), c.y, 1e-3);
        EXPECT_NEAR(lb.viewportWidth(), c.vw, 1e-3);
        EXPECT_NEAR(lb.viewportHeight(), c.vh, 1e-3);
    }
}

TEST(Letterbox, WindowPointsMapToCanvasPointsAndBack) {
    Letterbox lb(1920, 1080);  // canvas 607.5 wide starting at x 656.25
    auto centre = lb.ToCanvas(960, 540);
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    EXPECT_TRUE(lb.InsideCanvas(centre));

    auto corner = lb.ToCanvas(656.25f, 0);
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 0, 1e-3);
    EXPECT_TRUE(lb.InsideCanvas(corner));

    // A click on a bar is outside the canvas.
    EXPECT_FALSE(lb.InsideCanvas(lb.ToCanvas(100, 540)));
    EXPECT_FALSE(lb.InsideCanvas(lb.ToCanvas(1900, 540)));
    // The far edge belongs to the bar.
    EXPECT_FALSE(lb.InsideCanvas(lb.ToCanvas(656.25f + 607.5f, 540)));

    auto back = lb.ToOutput(centre.x, centre.y);
    EXPECT_NEAR(back.x, 960, 1e-3);
    EXPECT_NEAR(back.y, 540, 1e-3);
}

TEST(Letterbox, AMinimisedWindowHasNoCanvas) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{540, 0}, std::pair{-5, 960}}) {
        Letterbox lb(w, h);
        EXPECT_EQ(lb.scale(), 0.0f);
        EXPECT_FALSE(lb.InsideCanvas(lb.ToCanvas(0, 0)));
    }
}

}  // namespace
