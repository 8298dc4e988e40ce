/*
 * Drives ui::Animator clips and ui::Tween routines by stepping scene time by hand, then reads the
 * alpha, scale, position and sprite they wrote. A clip is built from tracks, added to the animator
 * and started either by a bound trigger, which waits for the next update, or by Play. The expected
 * values depend on the sum of the frame times, so adding or removing a Frame call shifts the
 * checks after it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Sprite.h"
#include "ui/Animator.h"
#include "ui/CanvasGroup.h"
#include "ui/Tween.h"

using engine::GameObject;

namespace {

class AnimatorTest : public UiTest {};

TEST_F(AnimatorTest, TriggerStartsItsClipOnTheNextUpdateAndRunsToTheEnd) {
    GameObject* belt = ui::Widgets::CreatePanel(nullptr, "Belt");
    GameObject* flash = ui::Widgets::CreateImage(belt, "Flash")->gameObject();
    flash->AddComponent<ui::CanvasGroup>()->alpha = 0.0f;
    auto* anim = belt->AddComponent<ui::Animator>();
    ui::AnimClip clip;
    clip.name = "Lightning";
    ui::AnimTrack fade;
    fade.target = "Flash";
    fade.property = ui::AnimProperty::Alpha;
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.5f;
    // No target is set, so this track acts on the animator's own object, belt. Its delay of 0.5
    // plus its duration of 0.5 makes the clip one second long.
    ui::AnimTrack grow;
    grow.property = ui::AnimProperty::Scale;
    grow.fromVec = {1, 1};
    grow.toVec = {2, 2};
    grow.delay = 0.5f;
    grow.duration = 0.5f;
    clip.tracks = {fade, grow};
    anim->AddClip(clip);
    anim->BindTrigger("DoLightning", "Lightning");
    std::vector<std::string> finished;
    anim->onClipFinished.AddListener([&](std::string n) { finished.push_back(n); });

    static const int kDoLightning = ui::Animator::StringToHash("DoLightning");
    anim->SetTrigger(kDoLightning);
    EXPECT_FALSE(anim->IsPlaying());
    // This update uses up the trigger and starts the clip at time 0; its own 0.25 s is not
    // counted. The next one brings the clip to 0.25, half of the fade, and the one after to 0.75,
    // halfway through the growth, hence scale 1.5.
    scene.Frame(0.25f);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_FALSE(anim->IsTriggerSet(kDoLightning));
    scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(flash->GetComponent<ui::CanvasGroup>()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(belt->rect.localScale.x, 1.0f);  // still waiting for its delay
    scene.Frame(0.5f);
    EXPECT_FLOAT_EQ(belt->rect.localScale.x, 1.5f);
    EXPECT_TRUE(anim->IsPlaying());
    // At 1.25 s the clip is past its end, so both tracks hold their final values and the finish is
    // reported once.
    scene.Frame(0.5f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(belt->rect.localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(flash->GetComponent<ui::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(finished, std::vector<std::string>{"Lightning"});

    // A clone drives its own copy of the target.
    GameObject* copy = belt->Clone(nullptr);
    auto* a2 = copy->GetComponent<ui::Animator>();
    ASSERT_NE(a2, nullptr);
    // Cleared first, so that the 1 read below can come only from sampling the copy.
    copy->Find("Flash")->GetComponent<ui::CanvasGroup>()->alpha = 0;
    a2->Play("Lightning");
    a2->Sample(0.5f);
    EXPECT_FLOAT_EQ(copy->Find("Flash")->GetComponent<ui::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(flash->GetComponent<ui::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(a2->onClipFinished.ListenerCount(), 0u);
}

TEST_F(AnimatorTest, UnknownTriggerIsLoggedAndDropped) {
    engine::LogCapture log;
    auto* anim = scene.CreateObject("A")->AddComponent<ui::Animator>();
    anim->SetTrigger("Nothing");
    Frame();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(log.Contains("[Animator] No clip for trigger"));
}

TEST_F(AnimatorTest, TweenRoutinesEndExactlyOnTheirTarget) {
    GameObject* g = ui::Widgets::CreatePanel(nullptr, "Panel");
    auto* cg = g->AddComponent<ui::CanvasGroup>();
    cg->alpha = 0;
    auto* host = g->AddComponent<ui::CanvasGroup>();  // any component can host the routine
    host->StartRoutine(ui::Tween::Fade(engine::MakeWeak(cg), 1.0f, 0.3f));
    host->StartRoutine(ui::Tween::Move(engine::MakeWeak(g), {100, 50}, 0.3f, ui::Ease::OutBack));
    scene.Frame(0.1f);
    EXPECT_GT(cg->alpha, 0.0f);
    EXPECT_LT(cg->alpha, 1.0f);
    // With the first step this makes 0.6 s, twice the duration. OutBack overshoots on its way, so
    // only the value after the end can be compared exactly.
    for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
    EXPECT_FLOAT_EQ(g->rect.anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(ui::Tween::Evaluate(ui::Ease::InOutQuad, 0.5f), 0.5f);
    // Progress beyond 1 is clamped, so 2 gives the end value.
    EXPECT_FLOAT_EQ(ui::Tween::Evaluate(ui::Ease::OutQuad, 2.0f), 1.0f);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, SpriteFramesStepEvenlyAndLoop) {
    std::vector<std::shared_ptr<const engine::Sprite>> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(engine::Sprite::FromPixels(Numbered("frame", i), 1, 1, {255, 255, 255, 255}));
    ui::Image* img = ui::Widgets::CreateImage(nullptr, "Figure");
    auto* anim = img->gameObject()->AddComponent<ui::Animator>();
    ui::AnimClip idle;
    idle.name = "Idle";
    idle.loop = true;
    ui::AnimTrack t;
    t.property = ui::AnimProperty::SpriteFrames;
    t.duration = 0.4f;
    t.frames = frames;
    idle.tracks = {t};
    anim->AddClip(idle);
    anim->Play("Idle");
    // Play shows the first frame at once, without waiting for an update.
    EXPECT_EQ(img->sprite, frames[0]);
    // Four frames over 0.4 s last 0.1 s each: 0.25 falls in index 2 and 0.35 in index 3.
    scene.Frame(0.25f);
    EXPECT_EQ(img->sprite, frames[2]);
    scene.Frame(0.1f);
    EXPECT_EQ(img->sprite, frames[3]);
    scene.Frame(0.1f);  // 0.45 wraps to 0.05
    EXPECT_EQ(img->sprite, frames[0]);
    EXPECT_TRUE(anim->IsPlaying());
}

}  // namespace
