/*
 * Runs a game scene without a window by swapping process-wide services for in-memory ones and
 * stepping time by hand. The constructor installs the services before the builder runs; the
 * destructor removes them only after the scene is gone. Simulated input is queued and reaches the
 * game through Frame, the step that Tick, RunUntil, Click, Type and Key share. Quit drops the
 * scene early, after which stepping runs no frames and lookups find nothing.
 */
#include "platform/headless/GameHarness.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TimeSpan.h"
#include "engine/Http.h"
#include "engine/cloud/Cloud.h"
#include "platform/sdl/SdlPlatform.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/InputField.h"
#include "ui/RectMath.h"
#include "ui/Text.h"
#include "ui/UISystem.h"

namespace platform {

GameHarness::GameHarness(GameBuilder build, HarnessOptions options) : _options(options) {
    // Written as a negated test so that NaN is replaced along with zero and negatives; Tick and
    // RunUntil divide by this value.
    if (!(_options.frameTime > 0.0f)) _options.frameTime = 1.0f / 60.0f;
    _previousPreferences = &engine::Preferences::current();
    engine::Preferences::SetCurrent(&_preferences);
    _previousAudio = &engine::Audio::current();
    engine::Audio::SetCurrent(&_audio);
    engine::Cloud::SetCurrent(&_cloud);
    _http.FailWith("No network in the headless harness");
    engine::Http::SetCurrent(&_http);
    _clockScope.emplace(_clock);
    // Seeded before the builder runs, so random draws made while building the scene repeat from
    // run to run too.
    engine::Random::Seed(_options.seed);
    ui::Input::Reset();
    ui::EventSystem::Reset();
    // Measured as the window measures, so that both lay out alike.
    InstallTextMeasurer();

    _scene = std::make_unique<engine::Scene>();
    if (build) _built = build(*_scene, *this);
    ui::InstallHooks(*_scene, [this](const ui::DrawList& list) { _lastDrawList = list; });
}

// Scene objects may still reach the installed services while being destroyed, so the scene goes
// first. The cloud and HTTP slots are cleared, not given an earlier service.
GameHarness::~GameHarness() {
    _scene.reset();
    ui::Input::Reset();
    ui::EventSystem::Reset();
    _clockScope.reset();
    engine::Cloud::SetCurrent(nullptr, nullptr);
    engine::Http::SetCurrent(nullptr);
    engine::Audio::SetCurrent(_previousAudio);
    engine::Preferences::SetCurrent(_previousPreferences);
}

// Clock, then cloud, then scene: game code run by the scene sees the time and cloud progress of
// this same frame.
void GameHarness::Frame() {
    if (!_scene) return;
    float dt = _options.frameTime;
    if (_options.clockFollowsFrames) _clock.Advance(engine::TimeSpan::FromSeconds(double(dt)));
    _cloud.Tick(dt);
    _scene->Frame(dt);
    _audio.Update(dt);
}

void GameHarness::Tick(float seconds) {
    // Rounds to the nearest frame: at 1/60 s, 0.5 s gives 30 frames and 0.02 s (1.2 frames) gives
    // 1.
    long frames = std::max(1L, std::lround(double(seconds) / double(_options.frameTime)));
    for (long i = 0; i < frames && _scene; ++i) Frame();
}

bool GameHarness::RunUntil(const std::function<bool()>& predicate, float timeoutSeconds) {
    long frames = std::max(0L, std::lround(double(timeoutSeconds) / double(_options.frameTime)));
    // Makes one more check than it runs frames: a 1 s limit at 1/60 s allows 60 frames and 61
    // checks, so a condition met by the last frame counts. A zero limit checks once and runs
    // nothing.
    for (long i = 0; i <= frames; ++i) {
        if (predicate()) return true;
        if (i == frames || !_scene) break;
        Frame();
    }
    return false;
}

engine::GameObject* GameHarness::Find(std::string_view path) const {
    return _scene ? _scene->Find(path) : nullptr;
}

HarnessResult GameHarness::Click(std::string_view path) {
    engine::GameObject* target = Find(path);
    if (!target) return HarnessResult::Fail("Cannot click " + std::string(path) + ": no such object");
    // The clickable test and the centre below need the objects' present positions, which may have
    // changed since the last frame.
    ui::UpdateLayout(*_scene);
    if (auto why = ui::WhyNotClickable(target))
        return HarnessResult::Fail("Cannot click " + std::string(path) + ": " + *why);
    engine::Vec2 centre = ui::ToDraw(ui::RectMath::WorldRect(target).center());
    ui::Input::FeedPointerDown(centre);
    Frame();
    // Uses the stored point, not the target, which the press frame may have moved or destroyed.
    ui::Input::FeedPointerUp(centre);
    Frame();
    return HarnessResult::Ok();
}

HarnessResult GameHarness::Type(std::string_view path, std::string_view text) {
    engine::GameObject* target = Find(path);
    auto* field = target ? target->GetComponent<ui::InputField>() : nullptr;
    if (!field) return HarnessResult::Fail("Cannot type into " + std::string(path) + ": no text field there");
    if (!field->isFocused()) {
        HarnessResult tapped = Click(path);
        if (!tapped) return tapped;
        // The field may have gone with the frames the tap ran.
        target = Find(path);
        field = target ? target->GetComponent<ui::InputField>() : nullptr;
        if (!field || !field->isFocused())
            return HarnessResult::Fail("Cannot type into " + std::string(path) + ": it did not take the focus");
    }
    ui::Input::FeedText(std::string(text));
    Frame();
    return HarnessResult::Ok();
}

void GameHarness::Key(ui::Key key) {
    ui::Input::FeedKeyDown(key);
    Frame();
}

std::string GameHarness::TextOf(std::string_view path) const {
    engine::GameObject* obj = Find(path);
    if (!obj) return {};
    if (auto* field = obj->GetComponent<ui::InputField>()) return field->text();
    if (auto* text = obj->GetComponent<ui::Text>()) return text->text;
    if (auto* text = obj->GetComponentInChildren<ui::Text>(true)) return text->text;
    return {};
}

bool GameHarness::IsShown(std::string_view path) const {
    engine::GameObject* obj = Find(path);
    return obj && obj->activeInHierarchy() && ui::CanvasGroup::EffectiveAlpha(obj) > 0.0f;
}

std::string GameHarness::CurrentState() const {
    return _built.currentState ? _built.currentState() : std::string();
}

bool GameHarness::Screenshot(const std::string& file) {
    if (!_scene) {
        engine::Log::Error("[Screenshot] The game has quit; nothing to draw");
        return false;
    }
    return RenderToPng(*_scene, file, _options.screenshotWidth, _options.screenshotHeight);
}

void GameHarness::Quit() {
    // Once the scene is gone a further call ends here, so the quit handlers do not run again.
    if (!_scene) return;
    _scene->onApplicationQuit.Invoke();
    _scene.reset();
}

}  // namespace platform
