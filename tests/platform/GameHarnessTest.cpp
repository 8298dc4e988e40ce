/*
 * Drives a small scene through GameHarness and checks what a scripted player can do in it: tap,
 * type, press the back key, wait, take a screenshot and quit. HarnessTest gives the harness a
 * callback through which Fixture builds the scene, and the tests then act on objects by path, such
 * as Screen/OkButton. Results come back as the harness's return values and as counters in Fixture,
 * raised by listeners and by a watcher component. Those callbacks point into Fixture, so it has to
 * outlive the harness.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/Time.h"
#include "platform/headless/GameHarness.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/RectMath.h"
#include "ui/Text.h"

namespace {

using platform::GameHarness;

// Counts the frames in which the back key went down, and how the scene ended.
struct BackKeyWatcher : engine::Component {
    int escapes = 0;
    // Points at a counter outside the component, because the component itself is gone by the time
    // a test reads the count.
    int* destroyed = nullptr;
    void Update() override {
        if (ui::Input::GetKeyDown(ui::Key::Escape)) ++escapes;
    }
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

engine::GameObject* Place(engine::Scene& s, engine::GameObject* parent, const char* name, engine::Vec2 pos,
                          engine::Vec2 size) {
    auto* go = s.CreateObject(name, parent);
    go->rect.anchoredPosition = pos;
    go->rect.sizeDelta = size;
    return go;
}

ui::Button* AddButton(engine::Scene& s, engine::GameObject* parent, const char* name, engine::Vec2 pos,
                      const char* label) {
    auto* go = Place(s, parent, name, pos, {300, 120});
    go->AddComponent<ui::Image>()->color = {0.8f, 0.2f, 0.2f, 1};
    auto* text = Place(s, go, "Label", {0, 0}, {300, 120})->AddComponent<ui::Text>();
    text->text = label;
    text->fontSize = 48;
    return go->AddComponent<ui::Button>();
}

// A small screen: a button that works, and one for every way a button cannot be tapped.
struct Fixture {
    ui::Button* ok = nullptr;
    int clicks = 0;
    int quits = 0;
    int destroyed = 0;
    BackKeyWatcher* watcher = nullptr;
    ui::InputField* name = nullptr;
    std::string state = "SPLASH";

    platform::BuiltGame Build(engine::Scene& s) {
        auto* screen = s.CreateObject("Screen");
        ui::RectMath::Stretch(screen);
        screen->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.3f, 1};
        watcher = screen->AddComponent<BackKeyWatcher>();
        watcher->destroyed = &destroyed;

        ok = AddButton(s, screen, "OkButton", {0, 600}, "OK");
        ok->onClick.AddListener([this] { ++clicks; });

        AddButton(s, screen, "HiddenButton", {0, 400}, "Hidden")->gameObject()->SetActive(false);

        // This object stays active, unlike HiddenButton: what takes it out of sight is its group's
        // alpha of 0.
        auto* faded = AddButton(s, screen, "FadedButton", {0, 200}, "Faded");
        auto* group = faded->gameObject()->AddComponent<ui::CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;

        AddButton(s, screen, "DisabledButton", {0, 0}, "Disabled")->interactable = false;

        AddButton(s, screen, "CoveredButton", {0, -200}, "Covered");
        // Created after CoveredButton on the same centre and larger, 600x300 against 300x120, so
        // it lies over the whole button. It spans y -350 to -50, which leaves the centre of
        // DisabledButton at y 0 free, so that one is refused for its own reason.
        Place(s, screen, "Blocker", {0, -200}, {600, 300})->AddComponent<ui::Image>()->color = {0, 0, 0, 0.5f};

        auto* field = Place(s, screen, "Name", {0, -500}, {600, 120});
        field->AddComponent<ui::Image>();
        name = field->AddComponent<ui::InputField>();

        s.onApplicationQuit.AddListener([this] { ++quits; });
        // The lambda reads the member on each call instead of holding a copy, so a test can assign
        // f.state and see the new value through CurrentState.
        return {[this] { return state; }};
    }
};

struct HarnessTest : ::testing::Test {
    // Declared before the harness so that it is destroyed after it: tearing the scene down still
    // writes to the destroyed counter in here.
    Fixture f;
    std::unique_ptr<GameHarness> h;
    void SetUp() override { Start({}); }
    void Start(platform::HarnessOptions o) {
        // The old harness must go before the next is constructed, since each installs itself as
        // the current services and puts others back when it ends. A plain assignment would build
        // the new one first. Fixture is not reset: Build replaces its pointers, but its counters
        // carry on.
        h.reset();
        h = std::make_unique<GameHarness>([this](engine::Scene& s, GameHarness&) { return f.Build(s); }, o);
        h->Tick(0.1f);
    }
};

TEST_F(HarnessTest, ClickTapsTheButtonOnceThroughTheInputQueue) {
    int before = engine::Time::frameCount();
    auto r = h->Click("Screen/OkButton");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(f.clicks, 1);
    // Press in one frame, release in the next.
    EXPECT_EQ(engine::Time::frameCount(), before + 2);
    EXPECT_TRUE(h->Click("Screen/OkButton"));
    EXPECT_EQ(f.clicks, 2);
}

TEST_F(HarnessTest, ClickRefusesWhatAPlayerCouldNotTap) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Screen/NoSuchButton", "no such object"},
        {"Screen/HiddenButton", "hidden"},
        {"Screen/FadedButton", "transparent"},
        {"Screen/DisabledButton", "not interactable"},
        {"Screen/CoveredButton", "covered by Screen/Blocker"},
    };
    for (const Case& c : cases) {
        auto r = h->Click(c.path);
        EXPECT_FALSE(r) << c.path;
        EXPECT_NE(r.message.find(c.path), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    }
    EXPECT_EQ(f.clicks, 0);
}

TEST_F(HarnessTest, TypeFillsTheFieldAndTextOfReadsLabelsAndFields) {
    std::string changed;
    // Keeps only the latest value, so the check below holds whether the event comes once or for
    // each letter.
    f.name->onValueChanged.AddListener([&](std::string v) { changed = v; });
    auto r = h->Type("Screen/Name", "Vera Kolt");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(h->TextOf("Screen/Name"), "Vera Kolt");
    EXPECT_EQ(changed, "Vera Kolt");
    EXPECT_EQ(h->TextOf("Screen/OkButton"), "OK");  // the label below the button
    EXPECT_EQ(h->TextOf("Screen/Nothing"), "");
    EXPECT_FALSE(h->Type("Screen/OkButton", "x"));
}

TEST_F(HarnessTest, BackKeyIsSeenInExactlyOneFrame) {
    h->Key(ui::Key::Escape);
    // Half a second is 30 frames at the fixed rate, and the watcher looks at the key in each
    // Update, so a key that stayed down for longer would count more than once.
    h->Tick(0.5f);
    EXPECT_EQ(f.watcher->escapes, 1);
}

TEST_F(HarnessTest, IsShownFollowsActivityAndGroupAlpha) {
    EXPECT_TRUE(h->IsShown("Screen/OkButton"));
    EXPECT_FALSE(h->IsShown("Screen/HiddenButton"));
    EXPECT_FALSE(h->IsShown("Screen/FadedButton"));
    EXPECT_FALSE(h->IsShown("Screen/Missing"));
}

TEST_F(HarnessTest, TimeRunsAtTheFixedFrameAndMovesTheDeviceClock) {
    auto start = h->clock().NowUtc();
    int frames = engine::Time::frameCount();
    h->Tick(1.0f);
    EXPECT_EQ(engine::Time::frameCount(), frames + 60);
    EXPECT_NEAR((h->clock().NowUtc() - start).TotalSeconds(), 1.0, 1e-3);

    int calls = 0;
    // The predicate turns true on its tenth call, long before the 5 seconds are over; exactly ten
    // calls show that it is not asked again after that.
    EXPECT_TRUE(h->RunUntil([&] { return ++calls == 10; }, 5.0f));
    EXPECT_EQ(calls, 10);
    frames = engine::Time::frameCount();
    // A condition that is never met uses up the whole limit: 0.5 s at 60 frames a second is 30
    // frames.
    EXPECT_FALSE(h->RunUntil([] { return false; }, 0.5f));
    EXPECT_EQ(engine::Time::frameCount(), frames + 30);
}

TEST_F(HarnessTest, ServicesAreTheHarnessesWhileItLivesAndRestoredAfter) {
    EXPECT_EQ(&engine::Preferences::current(), &h->preferences());
    EXPECT_EQ(&engine::Audio::current(), &h->audio());
    EXPECT_EQ(&engine::Clock::current(), &h->clock());
    engine::Preferences::current().SetInt("MusicToggle", 0);
    // The default of 1 differs from the stored 0, so reading 0 proves that the write through
    // current() reached the harness's own preferences.
    EXPECT_EQ(h->preferences().GetInt("MusicToggle", 1), 0);
    EXPECT_EQ(h->CurrentState(), "SPLASH");
    f.state = "HOME";
    EXPECT_EQ(h->CurrentState(), "HOME");
    h.reset();
    EXPECT_NE(engine::Preferences::current().GetInt("MusicToggle", 1), 0);
    EXPECT_TRUE(engine::Audio::current().IsSilent());
}

TEST_F(HarnessTest, QuitRaisesTheQuitNoticeThenTearsTheSceneDown) {
    h->Quit();
    EXPECT_EQ(f.quits, 1);
    EXPECT_EQ(f.destroyed, 1);
    EXPECT_TRUE(h->quit());
    // The harness object still exists after Quit, but its scene does not, so calls report failure
    // instead of acting.
    EXPECT_FALSE(h->Click("Screen/OkButton"));
    EXPECT_FALSE(h->Screenshot((std::filesystem::temp_directory_path() / "tolvaro_gone.png").string()));
}

TEST_F(HarnessTest, ScreenshotIsAPngOfTheCanvasOrTheAskedSize) {
    for (auto [w, hgt] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        platform::HarnessOptions o;
        o.screenshotWidth = w;
        o.screenshotHeight = hgt;
        Start(o);
        auto path = (std::filesystem::temp_directory_path() / ("tolvaro_harness_" + std::to_string(w) + ".png")).string();
        // A picture left by an earlier run must not pass for the new one.
        std::filesystem::remove(path);
        ASSERT_TRUE(h->Screenshot(path));
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, w);
        EXPECT_EQ(png->h, hgt);
        // The OK button's red is at its place: centre of the canvas, 600 above the middle.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
        // Samples 100 canvas units left of the button's centre, away from the middle of the label
        // but inside its 300 width. At 1080x1920 that is pixel (440, 360), at 540x960 it is (220,
        // 180).
        int x = w / 2 - w * 100 / 1080, y = hgt / 2 - hgt * 600 / 1920;
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        // The button's red of 0.8 is about 204, while the background's 0.1 is about 25, so this
        // check fails if the button is missing or elsewhere.
        EXPECT_GT(p[0], 150);
        EXPECT_LT(p[2], 100);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
    }
}

}  // namespace
