#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/Scene.h"
#include "platform/sdl/SdlEventFeeder.h"
#include "platform/sdl/SdlPlatform.h"
#include "ui/Input.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

struct FeederTest : ::testing::Test {
    engine::Scene scene;
    platform::SdlEventFeeder feeder;
    void SetUp() override {
        ui::Input::Reset();
        // A landscape window of 1000 x 960 points on a screen of two pixels per point.
        feeder.SetGeometry(platform::Letterbox(2000, 1920), 2.0f, 2.0f);
    }
    void TearDown() override { ui::Input::Reset(); }
    void NextFrame() { ui::Input::BeginFrame(scene); }
};

TEST_F(FeederTest, TheMouseIsTheFingerInCanvasCoordinates) {
    // The canvas is 540 points wide from x 230: the window's centre is the canvas's centre.
    feeder.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
    NextFrame();
    EXPECT_TRUE(ui::Input::GetMouseButtonDown());
    EXPECT_NEAR(ui::Input::mousePosition().x, 540, 0.5);
    EXPECT_NEAR(ui::Input::mousePosition().y, 960, 0.5);

    // The top-left corner of the canvas is the top of the screen space (y up).
    feeder.Feed(Mouse(SDL_MOUSEMOTION, 230, 0));
    NextFrame();
    EXPECT_NEAR(ui::Input::mousePosition().x, 0, 0.5);
    EXPECT_NEAR(ui::Input::mousePosition().y, 1920, 0.5);

    feeder.Feed(Mouse(SDL_MOUSEBUTTONUP, 230, 0));
    NextFrame();
    EXPECT_TRUE(ui::Input::GetMouseButtonUp());
    EXPECT_FALSE(feeder.pointerDown());
}

TEST_F(FeederTest, APressOnTheBarsTouchesNothingButAReleaseThereEndsATouch) {
    feeder.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 480));
    NextFrame();
    EXPECT_FALSE(ui::Input::GetMouseButtonDown());
    EXPECT_EQ(ui::Input::touchCount(), 0);

    feeder.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
    NextFrame();
    feeder.Feed(Mouse(SDL_MOUSEMOTION, 950, 480));
    feeder.Feed(Mouse(SDL_MOUSEBUTTONUP, 950, 480));
    NextFrame();
    NextFrame();
    EXPECT_FALSE(ui::Input::GetMouseButton());
}

TEST_F(FeederTest, KeysFocusAndClose) {
    std::vector<bool> pauses;
    scene.onApplicationPause.AddListener([&](bool paused) { pauses.push_back(paused); });
    EXPECT_FALSE(feeder.Feed(KeyDown(SDLK_ESCAPE)));
    NextFrame();
    EXPECT_TRUE(ui::Input::GetKeyDown(ui::Key::Escape));
    NextFrame();
    EXPECT_FALSE(ui::Input::GetKeyDown(ui::Key::Escape));
    feeder.Feed(KeyDown(SDLK_AC_BACK));
    NextFrame();
    EXPECT_TRUE(ui::Input::GetKeyDown(ui::Key::Escape));

    // Losing the focus mid-press cancels the touch and pauses the game.
    feeder.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
    feeder.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(feeder.pointerDown());
    feeder.Feed(Window(SDL_WINDOWEVENT_MINIMIZED));  // the same pause, not a second one
    feeder.Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    feeder.Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    for (int i = 0; i < 4; ++i) NextFrame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(feeder.Feed(quit));
    EXPECT_TRUE(feeder.Feed(Window(SDL_WINDOWEVENT_CLOSE)));
}

// The window on SDL's dummy video driver: the loop runs, starts the scene, draws, and on the
// way out raises the quit notice and lets go of the renderer.
TEST(Windowed, RunsFramesAndQuitsCleanly) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Scene scene;
    int quits = 0;
    scene.onApplicationQuit.AddListener([&] { ++quits; });
    platform::WindowOptions options;
    options.maxFrames = 5;
    options.vsync = false;
    ASSERT_EQ(platform::RunWindowed(scene, options), 0);
    EXPECT_TRUE(scene.started());
    EXPECT_EQ(scene.time().frameCount, 5);
    EXPECT_EQ(quits, 1);
    // The hooks left behind no longer draw into the closed window.
    scene.Frame(1.0f / 60.0f);

    // Closing the window ends the loop before any frame.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine::Scene second;
    options.maxFrames = 0;
    ASSERT_EQ(platform::RunWindowed(second, options), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(second.time().frameCount, 0);
}

}  // namespace
