#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <SDL.h>

#include "app/HarnessGame.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/state/KStateManager.h"
#include "show/PromoManager.h"
#include "locker/UICharacterVisualizer.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/Toggle.h"
#include "ui/UISystem.h"

namespace {

// A promo opened on its own and played on to its answer clock, drawn in a window whose pixel is
// two canvas units wide: the countdown bar moves by whole pixels there.
std::unique_ptr<platform::GameHarness> PromoAtItsClock(PromoManager*& promo) {
    GameConfig config;
    config.startState = KStateManager::states::PROMO_STATE;
    auto game = StartGame(config);
    game->Frame();
    promo = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>();
    if (!promo) return game;
    EXPECT_TRUE(game->RunUntil([&] { return promo->Game().state() == PromoGame::State::ANSWERING; }, 20.0f));
    ui::SetOutputPixelSize(2.0f);
    game->Frame();
    return game;
}

// Frames until the countdown bar has moved from the width it had.
void UntilTheBarMoves(platform::GameHarness& game, const PromoManager& promo) {
    const float width = promo.timerBar->gameObject()->rect.sizeDelta.x;
    for (int i = 0; i < 240 && promo.timerBar->gameObject()->rect.sizeDelta.x == width; ++i) game.Frame();
    ASSERT_NE(promo.timerBar->gameObject()->rect.sizeDelta.x, width);
}

// The settings screen, settled, draws the same list frame after frame and has no routine that
// wants every frame: the window would sleep on it. A tap changes the picture and wakes it.
TEST(FramePacing, AStillScreenLetsTheWindowSleepUntilATapChangesIt) {
    GameConfig config;
    config.startState = KStateManager::states::SETTINGS_STATE;
    auto game = StartGame(config);
    game->Tick(3.0f);
    ASSERT_EQ(game->CurrentState(), "SETTINGS_STATE");

    platform::FramePacer pacer;
    auto frame = [&](bool input = false) {
        pacer.BeginFrame(input);
        game->Frame();
        pacer.NeedsDrawing(game->lastDrawList().Fingerprint(), 540, 960);
        pacer.EndFrame(game->scene().SecondsUntilFrameWanted(platform::FramePacer::kIdlePoll) <= 0.0f,
                       game->scene().RoutinesWantEveryFrame());
        return pacer.drewLastFrame();
    };
    EXPECT_TRUE(frame());  // the first frame is always drawn
    int drawn = 0;
    for (int i = 0; i < platform::FramePacer::kStillFramesBeforeIdleWhilePolling; ++i) drawn += frame();
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(pacer.idle());

    auto* toggle = game->scene().Find("Screens/Settings")->GetComponentInChildren<ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(game->Click(toggle->gameObject()->Path()));
    EXPECT_TRUE(frame(true));
    EXPECT_FALSE(pacer.idle());
}

// The window's loop over `seconds` of game time: a full-rate frame while the pacer is awake,
// else one frame after sleeping as long as the scene lets it. Counts the frames run and drawn.
struct WindowRun {
    int frames = 0;
    int drawn = 0;
    int emptyAwake = 0;  // frames run at full rate (not woken from a sleep) that drew nothing
};
WindowRun RunLikeTheWindow(platform::GameHarness& game, float seconds) {
    platform::FramePacer pacer;
    WindowRun run;
    for (float t = 0.0f; t < seconds;) {
        float dt = 1.0f / 60.0f;
        const bool woken = pacer.idle();
        if (woken) dt = std::max(dt, game.scene().SecondsUntilFrameWanted(platform::FramePacer::kIdlePoll));
        t += dt;
        pacer.BeginFrame(false);
        game.scene().Frame(dt);
        pacer.NeedsDrawing(game.lastDrawList().Fingerprint(), 540, 960);
        pacer.EndFrame(game.scene().SecondsUntilFrameWanted(platform::FramePacer::kIdlePoll) <= 0.0f,
                       game.scene().RoutinesWantEveryFrame(), game.scene().FrameAskedInAdvance());
        ++run.frames;
        run.drawn += pacer.drewLastFrame();
        run.emptyAwake += !woken && !pacer.drewLastFrame();
    }
    return run;
}

// The screens with the breathing wrestler: in a 540 x 960 window (two canvas units a pixel) the
// figure moves only when its bob crosses a pixel, asks for the frame of that move and no
// other, and the window sleeps between; the figure still breathes.
TEST(FramePacing, TheBreathingFigureAsksForAFrameOnlyWhenItMovesAPixel) {
    for (auto state : {KStateManager::states::HOME_STATE, KStateManager::states::LOCKER_STATE,
                       KStateManager::states::CHARACTER_CREATION_STATE}) {
        SCOPED_TRACE(ToString(state));
        GameConfig config;
        config.startState = state;
        auto game = StartGame(config);
        game->Tick(3.0f);
        ASSERT_EQ(game->CurrentState(), ToString(state));
        auto* figure = game->scene().root()->GetComponentInChildren<UICharacterAnimatedVisualizer>();
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(figure->_outfitSprite, nullptr);

        ui::SetOutputPixelSize(2.0f);
        game->Tick(0.5f);
        std::set<float> heights;
        for (int i = 0; i < 150; ++i) {
            game->Frame();
            const float y = figure->_outfitSprite->gameObject()->rect.anchoredPosition.y;
            heights.insert(y);
            EXPECT_EQ(std::fmod(y, 2.0f), 0.0f) << "the bob stands on whole pixels";
        }
        EXPECT_GE(heights.size(), 3u) << "the figure breathes";
        const WindowRun run = RunLikeTheWindow(*game, 10.0f);
        ui::SetOutputPixelSize(1.0f);
        // Drawn at every frame this would be 600; a breath of three pixels moves a few times a
        // second, and the idle poll wakes the window ten times a second.
        EXPECT_GE(run.drawn, 4);
        EXPECT_LE(run.drawn, 40);
        EXPECT_LE(run.frames, 250) << run.drawn << " drawn";
        // A move said when the next one comes: the window sleeps right after drawing it.
        EXPECT_EQ(run.emptyAwake, 0) << run.frames << " frames, " << run.drawn << " drawn";
    }
}

TEST(FramePacing, TheBobHoldsToWholePixelsAndSaysWhenItNextMoves) {
    const float pixel = 2.0f;
    float t = 0.0f;
    for (int step = 0; step < 20; ++step) {
        const float wait = UICharacterAnimatedVisualizer::SecondsUntilBobMoves(t, pixel);
        ASSERT_GT(wait, 0.0f);
        ASSERT_LT(wait, 2.4f);
        const float now = UICharacterAnimatedVisualizer::ShownBobOffset(t, pixel);
        // Nothing moves at the frames before the time it gives, and the shown bob has moved then.
        for (float ahead = 1.0f / 60.0f; ahead < wait - 1e-4f; ahead += 1.0f / 60.0f)
            EXPECT_EQ(UICharacterAnimatedVisualizer::ShownBobOffset(t + ahead, pixel), now);
        EXPECT_NE(UICharacterAnimatedVisualizer::ShownBobOffset(t + wait, pixel), now);
        t += wait;
    }
    // A bob too small for the window's pixels never asks for a frame before a breath is over.
    EXPECT_EQ(UICharacterAnimatedVisualizer::SecondsUntilBobMoves(0.3f, 20.0f), 2.4f);
}

// The promo's countdown bar in a 540 x 960 window: it stands on whole pixels, the window draws
// once for each pixel it moves and sleeps between, and the clock still runs out.
TEST(FramePacing, ThePromoCountdownAsksForAFrameOnlyWhenItsBarMovesAPixel) {
    GameConfig config;
    config.startState = KStateManager::states::PROMO_STATE;
    auto game = StartGame(config);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "PROMO_STATE");
    auto* promo = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>();
    ASSERT_NE(promo, nullptr);
    for (auto phase : {PromoGame::State::MEMORIZING, PromoGame::State::ANSWERING}) {
        ASSERT_TRUE(game->RunUntil([&] { return promo->Game().state() == phase; }, 20.0f));
        ui::SetOutputPixelSize(2.0f);
        game->Frame();
        const float before = promo->timerBar->gameObject()->rect.sizeDelta.x;
        const WindowRun run = RunLikeTheWindow(*game, std::min(1.0f, promo->Game().TimerSpan() * 0.5f));
        const float after = promo->timerBar->gameObject()->rect.sizeDelta.x;
        ui::SetOutputPixelSize(1.0f);
        ASSERT_EQ(promo->Game().state(), phase);
        EXPECT_EQ(std::fmod(before, 2.0f), 0.0f);
        EXPECT_EQ(std::fmod(after, 2.0f), 0.0f);
        const int moved = int((before - after) / 2.0f);
        EXPECT_GE(moved, 5) << "the bar shrinks";
        EXPECT_LE(run.drawn, moved + 1);
        EXPECT_EQ(run.emptyAwake, 0) << run.frames << " frames, " << run.drawn << " drawn";
    }
    ASSERT_TRUE(game->RunUntil([&] { return promo->Game().state() == PromoGame::State::FINISHED; }, 120.0f));
    // A clock that would take ages asks no frame sooner than the idle poll, and one run out asks
    // for the frame that ends it.
    EXPECT_GT(PromoManager::TimerBarAt(0.0f, 1e9f, 2.0f).secondsToNextMove, 1.0f);
    EXPECT_EQ(PromoManager::TimerBarAt(1.0f, 10.0f, 2.0f).width, 0.0f);
    EXPECT_GT(PromoManager::TimerBarAt(1.0f, 10.0f, 2.0f).secondsToNextMove, 0.0f);
}

// While the promo's clock runs, a frame that moves the countdown bar draws the bar's strip
// again and nothing else; a frame with nothing new draws nothing, and a change of screen draws
// the whole window.
TEST(FramePacing, AFrameThatMovesOnlyTheCountdownBarRedrawsItsStripAlone) {
    PromoManager* promo = nullptr;
    auto game = PromoAtItsClock(promo);
    ASSERT_NE(promo, nullptr);
    ui::DrawnFrame before = game->lastDrawList().Drawn();
    const ui::DrawnFrame same = game->lastDrawList().Drawn();
    const auto nothing = platform::ChangedOutputRegion(before, same, 540, 960);
    ASSERT_TRUE(nothing.has_value());
    EXPECT_EQ(nothing->w * nothing->h, 0);

    ASSERT_NO_FATAL_FAILURE(UntilTheBarMoves(*game, *promo));
    const ui::DrawnFrame moved = game->lastDrawList().Drawn();
    const auto part = platform::ChangedOutputRegion(same, moved, 540, 960);
    ui::SetOutputPixelSize(1.0f);
    ASSERT_TRUE(part.has_value());
    const auto bars = game->lastDrawList().CommandsOf(promo->timerBar->gameObject());
    ASSERT_EQ(bars.size(), 1u);
    // The bar's right end (two canvas units a pixel) lies in the part, which is a thin strip.
    const ui::Rect bar = bars[0]->rect;
    EXPECT_LE(part->x, int(bar.xMax() / 2.0f));
    EXPECT_GE(part->x + part->w, int(bar.xMax() / 2.0f));
    EXPECT_LE(part->y, int(bar.y / 2.0f));
    EXPECT_GE(part->y + part->h, int(bar.yMax() / 2.0f));
    EXPECT_LE(part->h, int(bar.height / 2.0f) + 12);
    EXPECT_LT(part->w * part->h, 540 * 960 / 20);

    KStateManager::instance->SwitchState(KStateManager::states::SETTINGS_STATE);
    game->Tick(1.0f);
    EXPECT_FALSE(platform::ChangedOutputRegion(moved, game->lastDrawList().Drawn(), 540, 960).has_value());
}

// The 540 x 960 picture the lists give drawn one over the other, the last only in lastPart
// when one is given (the software renderer, as the window draws).
std::vector<std::uint32_t> Picture(const std::vector<const ui::DrawList*>& lists, const SDL_Rect* lastPart) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::SdlRenderer draw(renderer, platform::SharedFonts());
        for (size_t i = 0; i < lists.size(); ++i) draw.Draw(*lists[i], 540, 960, i + 1 == lists.size() ? lastPart : nullptr);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    std::vector<std::uint32_t> pixels(540 * 960);
    for (int y = 0; y < 960; ++y)
        std::memcpy(&pixels[size_t(y) * 540], static_cast<const char*>(surface->pixels) + y * surface->pitch, 540 * 4);
    SDL_FreeSurface(surface);
    return pixels;
}

// Drawing only the changed part over the picture before gives, pixel for pixel, the picture a
// whole redraw gives: the promo's frame before and after its bar moved, in a 540 x 960 window.
TEST(FramePacing, ThePartRedrawnGivesThePictureAWholeRedrawWould) {
    PromoManager* promo = nullptr;
    auto game = PromoAtItsClock(promo);
    ASSERT_NE(promo, nullptr);
    const ui::DrawList before = game->lastDrawList();
    const float width = promo->timerBar->gameObject()->rect.sizeDelta.x;
    for (int i = 0; i < 240 && promo->timerBar->gameObject()->rect.sizeDelta.x == width; ++i) game->Frame();
    const ui::DrawList after = game->lastDrawList();
    ui::SetOutputPixelSize(1.0f);
    const auto part = platform::ChangedOutputRegion(before.Drawn(), after.Drawn(), 540, 960);
    ASSERT_TRUE(part.has_value());
    ASSERT_GT(part->w * part->h, 0);

    const auto whole = Picture({&after}, nullptr);
    const auto kept = Picture({&before, &after}, &*part);
    const auto old = Picture({&before}, nullptr);
    EXPECT_NE(whole, old) << "the bar's move shows";
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != kept[i];
    EXPECT_EQ(differing, 0);
}

// Lists of different lengths (a tile hidden while the promo's tiles shuffle, a mark that came)
// are drawn again in part too: the part covers whatever differs at its place in the list or has
// no counterpart, and drawing it over the picture before gives what a whole redraw gives.
TEST(FramePacing, AListThatLostOrGainedCommandsIsStillRedrawnInPartPixelForPixel) {
    auto rect = [](float x, float y, float w, float h, ui::Color c) {
        ui::DrawCommand d;
        d.rect = ui::Rect{x, y, w, h};
        d.color = c;
        return d;
    };
    ui::DrawList three, two, four;
    three.commands = {rect(0, 0, 1080, 1920, {0.1f, 0.1f, 0.2f, 1}), rect(100, 100, 200, 200, {1, 0, 0, 1}),
                      rect(300, 500, 100, 100, {0, 0, 1, 1})};
    two.commands = {three.commands[0], three.commands[2]};
    four.commands = {three.commands[0], three.commands[1], three.commands[2], rect(700, 1500, 80, 60, {0, 1, 0, 1})};
    const struct {
        const char* what;
        const ui::DrawList *before, *after;
    } cases[] = {{"a command went", &three, &two}, {"a command came", &three, &four}, {"both", &four, &two}};
    for (const auto& c : cases) {
        const auto part = platform::ChangedOutputRegion(c.before->Drawn(), c.after->Drawn(), 540, 960);
        ASSERT_TRUE(part.has_value()) << c.what;
        EXPECT_LT(part->w * part->h, 540 * 960 / 2) << c.what;
        const auto whole = Picture({c.after}, nullptr);
        const auto kept = Picture({c.before, c.after}, &*part);
        EXPECT_NE(whole, Picture({c.before}, nullptr)) << c.what;
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != kept[i];
        EXPECT_EQ(differing, 0) << c.what;
    }
}

// Where the GPU is a CPU rasteriser, the window draws with SDL's software renderer and no
// other: the names Mesa gives its rasterisers, and a few real GPUs that keep OpenGL.
TEST(FramePacing, OnlyACpuRasteriserGivesUpTheAcceleratedRenderer) {
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa X11 swrast",
                            "LLVMPIPE"})
        EXPECT_TRUE(platform::IsSoftwareRasteriser(cpu)) << cpu;
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
                            "NVIDIA GeForce GTX 1060/PCIe/SSE2", "virgl", ""})
        EXPECT_FALSE(platform::IsSoftwareRasteriser(gpu)) << gpu;
}

namespace {
// The picture a list gives drawn whole on a fresh software surface, as 0xRRGGBB pixels.
std::vector<std::uint32_t> WholePicture(const ui::DrawList& list, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::SdlRenderer draw(renderer, platform::SharedFonts());
        draw.Draw(list, w, h);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    std::vector<std::uint32_t> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] =
                static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    SDL_FreeSurface(surface);
    return pixels;
}

// What the window's surface holds, as 0xRRGGBB pixels.
std::vector<std::uint32_t> WindowPicture(SDL_Window* window) {
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_RGB888, 0);
    std::vector<std::uint32_t> pixels;
    if (!surface) return pixels;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            pixels.push_back(static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF);
    SDL_FreeSurface(surface);
    return pixels;
}
}  // namespace

// The window on SDL's software renderer (the dummy video driver has no GPU): a frame that moves
// the promo's countdown bar draws the bar's strip into the window's surface and pushes that strip
// alone, and the surface then holds what a whole redraw gives; after a resize the next frame is
// drawn and pushed whole, at the new size.
TEST(FramePacing, TheSoftwareWindowPushesTheChangedStripAloneAndAllOfItAfterAResize) {
    PromoManager* promo = nullptr;
    auto game = PromoAtItsClock(promo);
    ASSERT_NE(promo, nullptr);
    const ui::DrawList before = game->lastDrawList();
    ASSERT_NO_FATAL_FAILURE(UntilTheBarMoves(*game, *promo));
    const ui::DrawList after = game->lastDrawList();
    ui::SetOutputPixelSize(1.0f);

    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = platform::CreateWindowRenderer(window, false);
    ASSERT_NE(renderer, nullptr);
    {
        platform::WindowPainter painter(window, renderer, platform::SharedFonts());
        platform::FramePacer pacer;
        ASSERT_TRUE(painter.onSurface());
        painter.Show(before, pacer);
        EXPECT_FALSE(painter.lastPushed().has_value()) << "the first frame is pushed whole";

        painter.Show(after, pacer);
        ASSERT_TRUE(painter.lastPushed().has_value());
        const SDL_Rect strip = *painter.lastPushed();
        EXPECT_GT(strip.w * strip.h, 0);
        EXPECT_LT(strip.w * strip.h, 540 * 960 / 20);
        EXPECT_GE(strip.x, 0);
        EXPECT_GE(strip.y, 0);
        EXPECT_LE(strip.x + strip.w, 540);
        EXPECT_LE(strip.y + strip.h, 960);
        const auto whole = WholePicture(after, 540, 960);
        EXPECT_NE(whole, WholePicture(before, 540, 960)) << "the bar's move shows";
        EXPECT_TRUE(WindowPicture(window) == whole) << "the surface holds the picture a whole redraw gives";

        SDL_SetWindowSize(window, 270, 480);
        SDL_PumpEvents();
        painter.Show(after, pacer);
        EXPECT_FALSE(painter.lastPushed().has_value()) << "after a resize the frame is pushed whole";
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, 270);
        EXPECT_EQ(surface->h, 480);
        EXPECT_TRUE(WindowPicture(window) == WholePicture(after, 270, 480));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(FramePacing, ResizingOrExposingTheWindowDrawsTheSameListAgain) {
    platform::FramePacer pacer;
    EXPECT_TRUE(pacer.NeedsDrawing(42, 540, 960));
    EXPECT_FALSE(pacer.NeedsDrawing(42, 540, 960));
    EXPECT_TRUE(pacer.NeedsDrawing(42, 1080, 1920));
    pacer.Invalidate();
    EXPECT_TRUE(pacer.NeedsDrawing(42, 1080, 1920));
    EXPECT_TRUE(pacer.NeedsDrawing(43, 1080, 1920));
}

class Waiter : public engine::Component {
public:
    engine::Wait wait;
    void Begin() { StartRoutine(Run()); }
    engine::Routine Run() {
        co_await wait;
        co_await engine::Seconds(100.0f);
    }
};

// How long the scene can go without a frame, for each kind of wait a routine can be in.
TEST(FramePacing, RoutinesSayWhenTheyNeedTheNextFrame) {
    struct Case {
        const char* what;
        engine::Wait wait;
        float expected;
        bool everyFrame;
    };
    const Case cases[] = {
        {"next frame", engine::NextFrame(), 10.0f, true},
        {"end of frame", engine::EndOfFrame(), 10.0f, true},
        {"two seconds", engine::Seconds(2.0f), 2.0f, false},
        {"half a real second", engine::RealSeconds(0.5f), 0.5f, false},
        {"a minute (capped)", engine::Seconds(60.0f), 10.0f, false},
        {"a condition", engine::Until([] { return false; }), 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene scene;
        auto* waiter = scene.CreateObject("W")->AddComponent<Waiter>();
        waiter->wait = c.wait;
        scene.Start();
        waiter->Begin();
        EXPECT_NEAR(scene.SecondsUntilFrameWanted(10.0f), c.expected, 1e-3f);
        EXPECT_EQ(scene.RoutinesWantEveryFrame(), c.everyFrame);
    }
    engine::Scene quiet;
    quiet.RequestFrameIn(0.05f);
    quiet.RequestFrameIn(0.2f);  // the earliest ask counts
    EXPECT_NEAR(quiet.SecondsUntilFrameWanted(0.25f), 0.05f, 1e-5f);
    quiet.Frame(0.1f);
    EXPECT_FALSE(quiet.RoutinesWantEveryFrame());
    EXPECT_EQ(quiet.SecondsUntilFrameWanted(0.25f), 0.25f);
    quiet.RequestFrame();
    EXPECT_EQ(quiet.SecondsUntilFrameWanted(0.25f), 0.0f);
    quiet.Frame(0.1f);
    EXPECT_EQ(quiet.SecondsUntilFrameWanted(0.25f), 0.25f);
}

TEST(FramePacing, TheFingerprintChangesWithAnythingDrawn) {
    auto tex = std::make_shared<engine::SpriteTexture>("t", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    ui::DrawList base;
    ui::DrawCommand box;
    box.rect = {10, 10, 100, 100};
    box.sprite = engine::Sprite::Whole(tex, "t");
    base.commands.push_back(box);
    ui::DrawCommand label;
    label.kind = ui::DrawCommand::Kind::Text;
    label.lines.resize(1);
    label.lines[0].runs.resize(1);
    label.lines[0].runs[0].text = "Main event";
    base.commands.push_back(label);
    const std::uint64_t before = base.Fingerprint();
    EXPECT_EQ(ui::DrawList(base).Fingerprint(), before);

    struct Change {
        const char* what;
        void (*apply)(ui::DrawList&);
    };
    const Change changes[] = {
        {"moved", [](ui::DrawList& l) { l.commands[0].rect.x += 1; }},
        {"turned", [](ui::DrawList& l) { l.commands[0].rotation = 5; }},
        {"faded", [](ui::DrawList& l) { l.commands[0].color.a = 0.5f; }},
        {"clipped", [](ui::DrawList& l) { l.commands[0].clip = ui::Rect{0, 0, 50, 50}; }},
        {"filled", [](ui::DrawList& l) { l.commands[0].fillAmount = 0.5f; }},
        {"retyped", [](ui::DrawList& l) { l.commands[1].lines[0].runs[0].text = "Main even"; }},
        {"gone", [](ui::DrawList& l) { l.commands.pop_back(); }},
    };
    for (const Change& c : changes) {
        ui::DrawList changed = base;
        c.apply(changed);
        EXPECT_NE(changed.Fingerprint(), before) << c.what;
    }
    // New pixels in the sprite's texture are a new picture too.
    tex->SetPixels(1, 1, {0, 0, 0, 255});
    EXPECT_NE(base.Fingerprint(), before);
}

}  // namespace
