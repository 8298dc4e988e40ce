/*
 * Builds a lightning overlay and plays timed reveals and fades as routines that resume frame by
 * frame. The builder leaves the overlay transparent until Strike raises its group and sets the
 * animator's trigger. A reveal first hides its groups, then walks its stages in order, working out
 * alpha and scale from the time elapsed in the current stage.
 */
#include "screens/Effects.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "screens/Parts.h"
#include "ui/LayoutElement.h"

namespace screens {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

LightningStrike BuildLightningStrike(engine::GameObject* parent, std::string name) {
    LightningStrike s;
    s.root = FillParent(parent->scene()->CreateObject(std::move(name), parent));
    s.root->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    s.group = s.root->AddComponent<ui::CanvasGroup>();
    s.group->alpha = 0.0f;
    s.group->blocksRaycasts = false;
    ui::Image* flash = Block(s.root, "Flash", ui::Color{1.0f, 1.0f, 0.92f, 0.0f});
    FillParent(flash->gameObject(), {-2000, -2000, -2000, -2000});  // the whole screen lights up
    ui::Image* bolt = Block(s.root, "Bolt", ui::Color{1, 1, 1, 0}, "UI/lightning");
    bolt->gameObject()->rect.sizeDelta = {300.0f, 600.0f};
    for (ui::Image* i : {flash, bolt}) i->raycastTarget = false;

    s.animator = s.root->AddComponent<ui::Animator>();
    ui::AnimClip clip;
    clip.name = "Lightning";
    // Scalar and vector ends get the same values, so one helper serves the Alpha tracks and the
    // uniform Scale track.
    auto track = [&clip](const char* target, ui::AnimProperty property, float from, float to, float duration, ui::Ease ease) {
        ui::AnimTrack t;
        t.target = target, t.property = property, t.from = from, t.to = to, t.duration = duration, t.ease = ease;
        t.fromVec = {from, from}, t.toVec = {to, to};
        clip.tracks.push_back(t);
    };
    track("Flash", ui::AnimProperty::Alpha, 0.6f, 0.0f, 0.3f, ui::Ease::OutQuad);
    track("Bolt", ui::AnimProperty::Alpha, 1.0f, 0.0f, 0.6f, ui::Ease::InQuad);
    track("Bolt", ui::AnimProperty::Scale, 1.3f, 1.0f, 0.2f, ui::Ease::OutQuad);
    s.animator->AddClip(clip);
    s.animator->BindTrigger("DoLightning", "Lightning");
    return s;
}

void LightningStrike::Strike() const {
    // The name must match the trigger bound in BuildLightningStrike; its hash is computed once and
    // kept.
    static const int doLightning = ui::Animator::StringToHash("DoLightning");
    if (group) group->alpha = 1.0f;
    if (animator) animator->SetTrigger(doLightning);
}

void RevealPlayer::Restart() {
    Stop();
    _strikes = 0;
    for (const RevealStage& stage : stages) {
        for (const auto& [group, time] : stage.fades)
            if (group) group->alpha = 0.0f;
        if (stage.pop) stage.pop->rect.localScale = {1.0f, 1.0f};
    }
    // On an inactive object no routine starts, and the groups stay at alpha 0.
    if (gameObject() && gameObject()->activeInHierarchy()) _routine = StartRoutine(Play());
}

void RevealPlayer::Stop() {
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine.Reset();
}

engine::Routine RevealPlayer::Play() {
    co_await engine::NextFrame();  // the first frame only sets the clock
    for (size_t i = 0; i < stages.size(); ++i) {
        // This reference is held across frames, so the list must not change while the routine
        // runs.
        const RevealStage& stage = stages[i];
        if (stage.onStart) stage.onStart();
        bool armed = stage.strikeAfter >= 0.0f;
        float t = 0.0f;
        while (true) {
            t += engine::Time::deltaTime();
            // A fade time of 0 shows the group at once; one longer than the stage leaves it partly
            // transparent.
            for (const auto& [group, time] : stage.fades)
                if (group) group->alpha = time > 0.0f ? Clamp01(t / time) : 1.0f;
            if (stage.pop && stage.popTime > 0.0f) {
                // With popTime 0.2 and popScale 1.2, t = 0.3 gives down = 0.5 and a scale of 1.1.
                // The scale is back at 1 only if the stage lasts at least twice popTime.
                const float up = Clamp01(t / stage.popTime), down = Clamp01((t - stage.popTime) / stage.popTime);
                const float s = t <= stage.popTime ? 1.0f + (stage.popScale - 1.0f) * up
                                                   : stage.popScale - (stage.popScale - 1.0f) * down;
                stage.pop->rect.localScale = {s, s};
            }
            // Tested before the stage can end, so a strike due on its last frame still fires.
            if (armed && t > stage.strikeAfter) {
                armed = false;
                ++_strikes;
                if (strike) strike();
            }
            if (t >= stage.length) break;
            co_await engine::NextFrame();
        }
        if (i + 1 < stages.size()) co_await engine::NextFrame();
    }
}

// The list is taken by value so that the routine keeps its own copy while suspended.
engine::Routine FadeGroups(std::vector<ui::CanvasGroup*> groups, float from, float to, float time) {
    for (ui::CanvasGroup* g : groups)
        if (g) g->alpha = from;
    float t = 0.0f;
    while (t < time) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float a = from + (to - from) * Clamp01(time > 0.0f ? t / time : 1.0f);
        for (ui::CanvasGroup* g : groups)
            if (g) g->alpha = a;
    }
    // Lands exactly on the target, and is the step that applies it when time is 0 or less and the
    // loop never runs.
    for (ui::CanvasGroup* g : groups)
        if (g) g->alpha = to;
}

}  // namespace screens
