#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Scene.h"
#include "engine/cloud/FakeCloud.h"
#include "engine/services/NullAudio.h"
#include "ui/DrawList.h"
#include "ui/Input.h"

namespace platform {

// What a scene builder hands back to the harness: how to read the state machine's current
// state ("" when the game does not say).
struct BuiltGame {
    std::function<std::string()> currentState;
};
class GameHarness;
// Builds the game (or any test scene) into an empty scene. It runs with the harness's
// services already installed, and may hand them on (the fake cloud) to what it builds.
using GameBuilder = std::function<BuiltGame(engine::Scene&, GameHarness&)>;

struct HarnessOptions {
    std::uint64_t seed = 12345;
    float frameTime = 1.0f / 60.0f;
    // The device clock moves on with the game time of every frame (a still clock when false).
    bool clockFollowsFrames = true;
    // Screenshots: the whole reference canvas unless told otherwise.
    int screenshotWidth = 1080;
    int screenshotHeight = 1920;
};

// The outcome of a player's action: ok, or why it could not be done.
struct HarnessResult {
    bool ok = false;
    std::string message;
    explicit operator bool() const { return ok; }
    static HarnessResult Ok() { return {true, {}}; }
    static HarnessResult Fail(std::string m) { return {false, std::move(m)}; }
};

// The game with no window: the same scene as the windowed game, with an in-memory preference
// store, the fake cloud, the silent audio backend, a fixed random seed, a fake device clock and
// a fixed frame time. A test plays it as a player would: taps go through the real input queue
// and routing, a frame at a time.
//
// While a harness lives it owns the process-wide preference store, audio backend, clock and
// input; one harness at a time. Destroying it destroys the scene first, then puts the previous
// services back.
class GameHarness {
public:
    explicit GameHarness(GameBuilder build, HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Scene& scene() { return *_scene; }
    engine::MemoryPreferenceStore& preferences() { return _preferences; }
    engine::FakeCloud& cloud() { return _cloud; }
    engine::NullAudio& audio() { return _audio; }
    engine::FakeClock& clock() { return _clock; }
    // The game's HTTP client: it answers "offline" until a test scripts it otherwise.
    engine::FakeHttpClient& http() { return _http; }
    const HarnessOptions& options() const { return _options; }

    // One frame at the fixed frame time.
    void Frame();
    // Runs frames for this much game time (at least one frame).
    void Tick(float seconds);
    // Runs frames until the predicate holds (checked before each frame); false when it still
    // did not after timeoutSeconds of game time.
    bool RunUntil(const std::function<bool()>& predicate, float timeoutSeconds);

    // A tap on the centre of the object at the scene path: press in one frame, release in the
    // next. Fails, saying why, when there is no such object or a player could not tap it
    // (hidden, covered, transparent to input, not interactable).
    HarnessResult Click(std::string_view path);
    // Taps the text field at the path and types the text into it.
    HarnessResult Type(std::string_view path, std::string_view text);
    // A key press, seen by the game in the next frame (which this runs).
    void Key(ui::Key key);

    // The raw text of the label at the path (or the first label below it, or a text field's
    // text); "" when there is none.
    std::string TextOf(std::string_view path) const;
    // Active in the hierarchy and not faded out by its canvas groups.
    bool IsShown(std::string_view path) const;
    // The state machine's state, as the builder reports it ("" when it does not).
    std::string CurrentState() const;

    // The draw list of the last frame.
    const ui::DrawList& lastDrawList() const { return _lastDrawList; }
    // The current frame drawn to a PNG, by the window's renderer on a software surface.
    bool Screenshot(const std::string& file);

    // The player closes the game: onApplicationQuit, then the scene is torn down.
    void Quit();
    bool quit() const { return !_scene; }

private:
    engine::GameObject* Find(std::string_view path) const;

    HarnessOptions _options;
    engine::MemoryPreferenceStore _preferences;
    engine::FakeCloud _cloud;
    engine::NullAudio _audio;
    engine::FakeClock _clock;
    engine::FakeHttpClient _http;
    std::optional<engine::ScopedClock> _clockScope;
    engine::PreferenceStore* _previousPreferences = nullptr;
    engine::IAudio* _previousAudio = nullptr;
    std::unique_ptr<engine::Scene> _scene;
    BuiltGame _built;
    ui::DrawList _lastDrawList;
};

}  // namespace platform
