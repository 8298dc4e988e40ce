/*
 * Checks that unused resources are released on a 30-second timer, and that a sprite that can't be
 * found gives null and a log line instead of an error.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "shell/widgets/ImageLoader.h"
#include "shell/widgets/ResoursesManager.h"

namespace {

TEST(ResoursesManagerTest, UnusedResourcesAreReleasedEveryThirtySecondsFromStart) {
    engine::Scene scene;
    auto* manager = scene.CreateObject("Resources")->AddComponent<ResoursesManager>();
    scene.Start();
    const float dt = 0.5f;
    for (int i = 0; i < 59; ++i) scene.Frame(dt);  // 29.5 s
    EXPECT_EQ(manager->unloadCount(), 0);
    // Two frames carry the time from 29.5 s to 30.5 s, past the limit instead of exactly on it.
    // The 60 frames after that add another 30 s, which allows exactly one more release.
    scene.Frame(dt);
    scene.Frame(dt);
    EXPECT_EQ(manager->unloadCount(), 1);
    for (int i = 0; i < 60; ++i) scene.Frame(dt);
    EXPECT_EQ(manager->unloadCount(), 2);
}

TEST(ResoursesManagerTest, AMissingPictureIsNoneWithTheLoadersLine) {
    engine::Resources::ResetRoots();
    engine::Resources::ClearCaches();
    engine::LogCapture log;
    EXPECT_EQ(ImageLoader::LoadSpriteFromResources("Promotions/Assets/promotion_nowhere_logo"), nullptr);
    EXPECT_TRUE(log.Contains("Asset Promotions/Assets/promotion_nowhere_logo could not be loaded from Resources folder."));
}

}  // namespace
