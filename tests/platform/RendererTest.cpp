#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "ui/TextMetrics.h"

namespace {

using platform::SdlRenderer;

// A software surface the renderer draws on, read back pixel by pixel.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    Canvas(int w, int h, std::shared_ptr<platform::FontLibrary> fonts = platform::SharedFonts()) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        draw = std::make_unique<SdlRenderer>(renderer, std::move(fonts));
    }
    ~Canvas() {
        draw.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const ui::DrawList& list) {
        draw->Draw(list, surface->w, surface->h);
        SDL_RenderFlush(renderer);
    }
    SDL_Color At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    bool AnyLitIn(int x0, int y0, int x1, int y1) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = At(x, y);
                if (c.r > 40 || c.g > 40 || c.b > 40) return true;
            }
        return false;
    }
};

ui::DrawCommand Box(ui::Rect r, ui::Color c) {
    ui::DrawCommand cmd;
    cmd.kind = ui::DrawCommand::Kind::Image;
    cmd.rect = r;
    cmd.color = c;
    return cmd;
}

ui::DrawCommand Label(const std::string& text, float size = 72.0f, ui::Color c = ui::Color::White()) {
    ui::DrawCommand cmd;
    cmd.kind = ui::DrawCommand::Kind::Text;
    cmd.rect = {100, 100, 800, 120};
    ui::TextLine line;
    line.y = 100;
    line.height = size * 1.2f;
    ui::TextRun run;
    run.text = text;
    run.size = size;
    run.color = c;
    run.position = {100, 100};
    run.width = 600;
    line.runs.push_back(run);
    cmd.lines.push_back(line);
    return cmd;
}

bool Near(SDL_Color c, int r, int g, int b, int tol = 3) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

// The canvas at half size: canvas pixel (x, y) lands on output pixel (x/2, y/2).
TEST(Renderer, PlainRectsScaleIntoTheCanvasAndBlendTheirAlpha) {
    Canvas out(540, 960);
    ui::DrawList list;
    list.commands.push_back(Box({0, 0, 1080, 1920}, {0, 0, 1, 1}));          // blue background
    list.commands.push_back(Box({200, 400, 200, 200}, {1, 0, 0, 1}));        // red square
    list.commands.push_back(Box({600, 400, 200, 200}, {1, 1, 1, 0.5f}));     // half-white
    list.commands.push_back(Box({600, 1000, 200, 200}, {1, 1, 1, 0}));       // invisible
    out.Draw(list);
    EXPECT_TRUE(Near(out.At(150, 250), 255, 0, 0));
    EXPECT_TRUE(Near(out.At(99, 250), 0, 0, 255));  // just left of the square
    EXPECT_TRUE(Near(out.At(350, 250), 128, 128, 255, 4));
    EXPECT_TRUE(Near(out.At(350, 550), 0, 0, 255));
}

TEST(Renderer, LetterboxBarsStayBlackAndClipRectsCutDrawing) {
    Canvas out(1000, 960);  // canvas 540 wide, bars of 230 on each side
    ui::DrawList list;
    list.commands.push_back(Box({-500, 0, 3000, 1920}, {0, 1, 0, 1}));  // wider than the canvas
    auto clipped = Box({0, 0, 1080, 1920}, {1, 0, 0, 1});
    clipped.clip = ui::Rect{0, 0, 540, 960};  // top-left quarter of the canvas
    list.commands.push_back(clipped);
    out.Draw(list);
    EXPECT_TRUE(Near(out.At(100, 480), 0, 0, 0));  // left bar
    EXPECT_TRUE(Near(out.At(900, 480), 0, 0, 0));  // right bar
    EXPECT_TRUE(Near(out.At(240, 10), 255, 0, 0));
    EXPECT_TRUE(Near(out.At(600, 10), 0, 255, 0));   // right of the clip
    EXPECT_TRUE(Near(out.At(240, 600), 0, 255, 0));  // below the clip
}

TEST(Renderer, FillsDrawOnlyTheirPart) {
    struct Case {
        ui::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Expected colour at the centres of the four quadrants: TL, TR, BL, BR.
        bool tl, tr, bl, br;
    };
    const Case cases[] = {
        {ui::FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
        {ui::FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
        {ui::FillMethod::Vertical, 0, true, 0.5f, false, false, true, true},
        {ui::FillMethod::Vertical, 1, true, 0.5f, true, true, false, false},
        {ui::FillMethod::Radial360, 2, true, 0.25f, false, true, false, false},   // from the top, clockwise
        {ui::FillMethod::Radial360, 2, false, 0.25f, true, false, false, false},  // from the top, counter
        {ui::FillMethod::Radial360, 0, true, 0.5f, true, false, true, false},     // from the bottom: left half
        {ui::FillMethod::Radial360, 0, true, 0.0f, false, false, false, false},
        {ui::FillMethod::Radial360, 0, true, 1.0f, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        Canvas out(108, 192);  // scale 0.1
        ui::DrawList list;
        auto cmd = Box({0, 0, 1080, 1920}, {1, 1, 1, 1});
        cmd.fillMethod = c.method;
        cmd.fillOrigin = c.origin;
        cmd.fillClockwise = c.clockwise;
        cmd.fillAmount = c.amount;
        list.commands.push_back(cmd);
        out.Draw(list);
        EXPECT_EQ(out.At(27, 48).r > 128, c.tl) << "top left";
        EXPECT_EQ(out.At(81, 48).r > 128, c.tr) << "top right";
        EXPECT_EQ(out.At(27, 144).r > 128, c.bl) << "bottom left";
        EXPECT_EQ(out.At(81, 144).r > 128, c.br) << "bottom right";
    }
}

TEST(Renderer, RotationTurnsAboutTheCentreAndPreserveAspectFitsTheSprite) {
    Canvas out(108, 192);
    ui::DrawList list;
    auto bar = Box({440, 460, 200, 1000}, {1, 1, 1, 1});  // tall and thin, centred at (540, 960)
    bar.rotation = 90;
    list.commands.push_back(bar);
    out.Draw(list);
    EXPECT_GT(out.At(54 - 40, 96).r, 128);  // now wide
    EXPECT_LT(out.At(54, 96 - 40).r, 128);

    // A square sprite in a wide rect: drawn square in the middle, nothing at the sides.
    auto tex = std::make_shared<engine::SpriteTexture>("sq", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    auto fit = Box({0, 760, 1080, 400}, {1, 1, 1, 1});
    fit.sprite = engine::Sprite::Whole(tex, "sq");
    fit.preserveAspect = true;
    list.commands = {fit};
    out.Draw(list);
    EXPECT_GT(out.At(54, 96).r, 128);
    EXPECT_LT(out.At(10, 96).r, 128);
}

TEST(Renderer, SpritesUploadOnceAndDrawTheirSubRectTinted) {
    // A 2x1 texture: a white pixel and a black one; the sprite shows only the white one.
    auto tex = std::make_shared<engine::SpriteTexture>("t", 2, 1, std::vector<std::uint8_t>{255, 255, 255, 255, 0, 0, 0, 255});
    auto sprite = std::make_shared<engine::Sprite>(tex, engine::SpriteRect{0, 0, 1, 1}, engine::Vec2{0.5f, 0.5f}, "white");
    Canvas out(108, 192);
    ui::DrawList list;
    auto cmd = Box({0, 0, 1080, 1920}, {0, 1, 0, 1});  // tinted green
    cmd.sprite = sprite;
    list.commands.push_back(cmd);
    out.Draw(list);
    out.Draw(list);
    EXPECT_TRUE(Near(out.At(54, 96), 0, 255, 0));
    EXPECT_EQ(out.draw->textureUploads(), 1u);
    // New pixels in the same texture: uploaded again.
    tex->SetPixels(1, 1, {255, 0, 0, 255});
    auto whole = engine::Sprite::Whole(tex, "red");
    list.commands[0].sprite = whole;
    list.commands[0].color = ui::Color::White();
    out.Draw(list);
    EXPECT_EQ(out.draw->textureUploads(), 2u);
    EXPECT_TRUE(Near(out.At(54, 96), 255, 0, 0));
}

// Each shape takes its cheapest call: plain boxes are fills, pictures copies (turned or not),
// radial fills triangles gathered into one call; what lies outside its clip is not drawn.
TEST(Renderer, ShapesTakeTheirFastPathAndWhatIsOutOfSightIsLeftOut) {
    auto tex = std::make_shared<engine::SpriteTexture>("t", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    auto sprite = engine::Sprite::Whole(tex, "t");
    Canvas out(108, 192);
    ui::DrawList list;
    list.commands.push_back(Box({0, 0, 1080, 1920}, {0, 0, 1, 1}));
    for (int i = 0; i < 3; ++i) {
        auto picture = Box({100.0f + 300.0f * float(i), 100, 200, 200}, {1, 1, 1, 1});
        picture.sprite = sprite;
        picture.rotation = i == 2 ? 30.0f : 0.0f;
        list.commands.push_back(picture);
    }
    for (int i = 0; i < 3; ++i) {
        auto timer = Box({100.0f + 300.0f * float(i), 600, 200, 200}, {1, 0.5f, 0, 1});
        timer.fillMethod = ui::FillMethod::Radial360;
        timer.fillAmount = 0.6f;
        list.commands.push_back(timer);
    }
    auto hidden = Box({100, 1400, 200, 200}, {1, 0, 0, 1});
    hidden.clip = ui::Rect{0, 0, 1080, 1000};  // scrolled out of its view
    list.commands.push_back(hidden);
    auto offScreen = Box({2000, 100, 200, 200}, {1, 0, 0, 1});
    list.commands.push_back(offScreen);
    out.Draw(list);
    const auto& stats = out.draw->lastFrameStats();
    EXPECT_EQ(stats.fills, 1u);
    EXPECT_EQ(stats.copies, 3u);
    EXPECT_EQ(stats.geometry, 1u);
    EXPECT_EQ(stats.culled, 2u);
    EXPECT_TRUE(Near(out.At(20, 20), 255, 255, 255));  // the first picture
    EXPECT_TRUE(Near(out.At(13, 70), 255, 128, 0, 4));  // the left of the first timer
    EXPECT_TRUE(Near(out.At(20, 150), 0, 0, 255));     // nothing of the hidden box
}

// An overlay with a hole: a half-white veil over a blue background, cut out at canvas
// (300, 600)-(700, 1100), which is output (30, 60)-(70, 110) at scale 0.1.
TEST(Renderer, HoleKeepsWhatWasBelowAndTheRestIsVeiledOnce) {
    Canvas out(108, 192);
    ui::DrawList list;
    list.commands.push_back(Box({0, 0, 1080, 1920}, {0, 0, 1, 1}));
    auto veil = Box({0, 0, 1080, 1920}, {1, 1, 1, 0.5f});
    veil.hole = ui::Rect{300, 600, 400, 500};
    list.commands.push_back(veil);
    out.Draw(list);
    struct Probe {
        int x, y;
        bool inHole;
    };
    const Probe probes[] = {
        {50, 85, true},   {30, 60, true},  {69, 109, true},                    // middle and inner corners
        {29, 85, false},  {70, 85, false}, {50, 59, false}, {50, 110, false},  // just outside each edge
        {10, 30, false},  {90, 30, false}, {10, 150, false}, {90, 150, false},  // where the bands meet
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        if (p.inHole) EXPECT_TRUE(Near(out.At(p.x, p.y), 0, 0, 255));
        else EXPECT_TRUE(Near(out.At(p.x, p.y), 128, 128, 255, 4));  // veiled exactly once
    }
}

TEST(Renderer, HoleLeavesTheSpritesPicturePutAndMeetsTheClip) {
    // A 32x16 texture, red on the left and green on the right, stretched over the canvas: the
    // left of the hole shows red and the right green, as without the hole.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) pixels.insert(pixels.end(), {std::uint8_t(x < 16 ? 255 : 0), std::uint8_t(x < 16 ? 0 : 255), 0, 255});
    auto tex = std::make_shared<engine::SpriteTexture>("rg", 32, 16, std::move(pixels));
    Canvas out(108, 192);
    ui::DrawList list;
    list.commands.push_back(Box({0, 0, 1080, 1920}, {0, 0, 1, 1}));
    auto overlay = Box({0, 0, 1080, 1920}, ui::Color::White());
    overlay.sprite = engine::Sprite::Whole(tex, "rg");
    overlay.hole = ui::Rect{300, 600, 480, 500};
    list.commands.push_back(overlay);
    out.Draw(list);
    EXPECT_TRUE(Near(out.At(10, 85), 255, 0, 0));
    EXPECT_TRUE(Near(out.At(20, 20), 255, 0, 0));  // above the hole, left half
    EXPECT_TRUE(Near(out.At(98, 85), 0, 255, 0));
    EXPECT_TRUE(Near(out.At(90, 170), 0, 255, 0));  // below the hole, right half
    EXPECT_TRUE(Near(out.At(40, 85), 0, 0, 255));
    EXPECT_TRUE(Near(out.At(70, 85), 0, 0, 255));

    // With a clip as well: drawn only inside the clip and outside the hole; a hole that covers
    // the whole clip leaves nothing drawn.
    list.commands[1].color = {1, 1, 1, 1};
    list.commands[1].sprite.reset();
    list.commands[1].clip = ui::Rect{0, 0, 540, 1920};  // the left half
    out.Draw(list);
    EXPECT_TRUE(Near(out.At(10, 85), 255, 255, 255));
    EXPECT_TRUE(Near(out.At(40, 85), 0, 0, 255));   // in the hole
    EXPECT_TRUE(Near(out.At(40, 30), 255, 255, 255));  // above it
    EXPECT_TRUE(Near(out.At(60, 30), 0, 0, 255));   // outside the clip
    list.commands[1].hole = ui::Rect{-100, -100, 2000, 3000};
    out.Draw(list);
    EXPECT_TRUE(Near(out.At(10, 85), 0, 0, 255));
    EXPECT_TRUE(Near(out.At(40, 30), 0, 0, 255));
}

struct TextFixture : ::testing::Test {
    void SetUp() override {
        if (!platform::SharedFonts()->available()) GTEST_SKIP() << "no DejaVu fonts on this machine";
    }
};

TEST_F(TextFixture, RunsRenderOnceAndAgainOnlyWhenTheirTextFontOrSizeChanges) {
    Canvas out(540, 960);
    auto& cache = out.draw->textCache();
    ui::DrawList list;
    list.commands.push_back(Label("Main event"));
    for (int i = 0; i < 3; ++i) out.Draw(list);
    EXPECT_EQ(cache.renderCount(), 1u);
    EXPECT_TRUE(out.AnyLitIn(50, 50, 350, 100));

    // Colour and fades tint the same texture.
    list.commands[0].lines[0].runs[0].color = {1, 0.3f, 0.2f, 0.4f};
    out.Draw(list);
    EXPECT_EQ(cache.renderCount(), 1u);

    struct Change {
        const char* what;
        void (*apply)(ui::TextRun&);
    };
    const Change changes[] = {
        {"text", [](ui::TextRun& r) { r.text = "Главное событие"; }},
        {"size", [](ui::TextRun& r) { r.size = 60; }},
        {"bold", [](ui::TextRun& r) { r.bold = true; }},
        {"font", [](ui::TextRun& r) { r.font = "DejaVuSansMono"; }},
    };
    std::size_t expected = 1;
    for (const Change& c : changes) {
        c.apply(list.commands[0].lines[0].runs[0]);
        out.Draw(list);
        out.Draw(list);
        EXPECT_EQ(cache.renderCount(), ++expected) << c.what;
    }
    // A window of another size needs new pixel sizes.
    out.draw->Draw(list, 1080, 1920);
    EXPECT_EQ(cache.renderCount(), expected + 1);
}

// A long list of labels of which a screenful is in view: only those are rendered.
TEST_F(TextFixture, OnlyRunsInViewAreRenderedToTextures) {
    Canvas out(540, 960);
    ui::DrawList list;
    for (int i = 0; i < 1000; ++i) {
        auto row = Label("Wrestler " + std::to_string(i), 40);
        row.rect.y = row.lines[0].y = row.lines[0].runs[0].position.y = 200.0f + 100.0f * float(i);
        row.clip = ui::Rect{0, 200, 1080, 1000};
        list.commands.push_back(row);
    }
    out.Draw(list);
    EXPECT_LE(out.draw->textCache().size(), 12u);
    EXPECT_TRUE(out.AnyLitIn(50, 100, 300, 140));   // the first row
    EXPECT_FALSE(out.AnyLitIn(0, 620, 540, 960));  // below the view
}

// A line of several runs (a name in its colour between plain words) is laid out by widths at
// the canvas size but drawn at the window's pixel size, where hinting changes a run's width:
// each run starts where the one before it stopped, so no space is swallowed or doubled.
TEST_F(TextFixture, ARunThatFollowsAnotherStartsWhereItsPenStopped) {
    // The widest lit column of row band y0..y1.
    auto lastLit = [](const Canvas& c, int y0, int y1) {
        int last = -1;
        for (int x = 0; x < c.surface->w; ++x)
            for (int y = y0; y < y1; ++y) {
                SDL_Color p = c.At(x, y);
                if (p.r > 40 || p.g > 40 || p.b > 40) last = std::max(last, x);
            }
        return last;
    };
    Canvas whole(540, 960), split(540, 960);
    ui::DrawList one, two;
    one.commands.push_back(Label("REX THUNDER against", 40));
    auto cmd = Label("REX THUNDER", 40);
    // The layout's width of the first run is off by more than hinting ever is, to show that the
    // drawing follows the pen and not the layout's sum.
    cmd.lines[0].runs[0].width = 120.0f;
    ui::TextRun rest = cmd.lines[0].runs[0];
    rest.text = " against";
    rest.position.x = 100.0f + 120.0f;
    cmd.lines[0].runs.push_back(rest);
    two.commands.push_back(cmd);
    whole.Draw(one);
    split.Draw(two);
    const int a = lastLit(whole, 40, 110), b = lastLit(split, 40, 110);
    ASSERT_GT(a, 60);
    EXPECT_NEAR(b, a, 2) << "the second run overlaps or leaves a gap";

    // A run that does not follow (a new column further along) keeps its own place.
    two.commands[0].lines[0].runs[1].position.x = 900.0f;
    Canvas apart(540, 960);
    apart.Draw(two);
    EXPECT_GT(lastLit(apart, 40, 110), 450);
}

TEST_F(TextFixture, RunsNoFrameUsesAreDropped) {
    Canvas out(540, 960);
    auto& cache = out.draw->textCache();
    cache.SetKeepFrames(3);
    ui::DrawList shown;
    shown.commands.push_back(Label("Promoter"));
    out.Draw(shown);
    ASSERT_EQ(cache.size(), 1u);
    ui::DrawList empty;
    out.Draw(empty);
    out.Draw(empty);
    EXPECT_EQ(cache.size(), 1u);
    out.Draw(empty);
    EXPECT_EQ(cache.size(), 0u);
    out.Draw(shown);
    EXPECT_EQ(cache.renderCount(), 2u);
}

TEST_F(TextFixture, MeasurerUsesTheRealFontAtCanvasSize) {
    platform::SdlTextMeasurer m(platform::SharedFonts());
    float narrow = m.Width("iiii", "", 40, false);
    float wide = m.Width("WWWW", "", 40, false);
    EXPECT_GT(wide, narrow * 2);
    EXPECT_NEAR(m.Width("WWWW", "", 80, false), wide * 2, wide * 0.1f);
    EXPECT_GT(m.Width("WWWW", "", 40, true), wide);
    EXPECT_EQ(m.Width("", "", 40, false), 0.0f);
    EXPECT_GT(m.LineHeight("", 40, false), 40.0f);
}

TEST_F(TextFixture, FontFilesAreLookedForOncePerFaceAndTheSizesInUseStayOpen) {
    auto fonts = std::make_shared<platform::FontLibrary>();
    platform::SdlTextMeasurer m(fonts);
    m.Width("Main event", "", 36, false);
    m.Width("Main event", "", 36, true);
    m.Width("Main event", "NoSuchFont", 36, false);
    const std::size_t lookups = fonts->fileLookups();
    for (int i = 0; i < 300; ++i) {
        m.Width("Main event", "", float(10 + i % 40), i % 2 == 0);
        m.Width("Main event", "NoSuchFont", 36, false);
    }
    EXPECT_EQ(fonts->fileLookups(), lookups);

    // Past the limit of open handles the one used longest ago goes, never the size in use.
    const std::size_t opened = fonts->openings();
    ASSERT_NE(fonts->Get("", 36, false, false), nullptr);
    for (int size = 100; size < 100 + int(platform::FontLibrary::kMaxOpenFonts) * 2; ++size) {
        ASSERT_NE(fonts->Get("", size, false, false), nullptr);
        ASSERT_NE(fonts->Get("", 36, false, false), nullptr);
    }
    EXPECT_LE(fonts->openCount(), platform::FontLibrary::kMaxOpenFonts);
    EXPECT_EQ(fonts->openings(), opened + platform::FontLibrary::kMaxOpenFonts * 2);
}

// The commentary types its line in letter by letter: one texture, redrawn in place, instead
// of one for every length of the line.
TEST_F(TextFixture, ALabelWhoseTextChangesEveryFrameKeepsOneTexture) {
    Canvas out(540, 960);
    auto& cache = out.draw->textCache();
    const std::string line = "Vera Kolt climbs to the top rope and the crowd rises";
    ui::DrawList list;
    list.commands.push_back(Label(""));
    int commentary = 0;
    list.commands[0].source = reinterpret_cast<const engine::GameObject*>(&commentary);
    for (std::size_t n = 1; n <= line.size(); ++n) {
        list.commands[0].lines[0].runs[0].text = line.substr(0, n);
        out.Draw(list);
    }
    EXPECT_EQ(cache.renderCount(), line.size());
    EXPECT_EQ(cache.size(), 1u);
    // A new texture only when the line outgrows the room of the last (half as much again).
    EXPECT_LE(cache.textureCreations(), 8u);
    EXPECT_TRUE(out.AnyLitIn(400, 50, 500, 100));  // the end of the line is drawn

    // Two labels showing the same text share it; one moving on leaves the other's alone.
    int other = 0;
    list.commands.push_back(list.commands[0]);
    list.commands[1].source = reinterpret_cast<const engine::GameObject*>(&other);
    list.commands[1].rect.y = list.commands[1].lines[0].y = list.commands[1].lines[0].runs[0].position.y = 600;
    out.Draw(list);
    list.commands[0].lines[0].runs[0].text = "What a reversal!";
    out.Draw(list);
    EXPECT_TRUE(out.AnyLitIn(400, 300, 500, 350));
    EXPECT_EQ(cache.size(), 2u);
}

TEST(MissingFont, OneLogLineThenFallbackMeasuresAndBoxes) {
    engine::LogCapture log;
    auto fonts = std::make_shared<platform::FontLibrary>("/nonexistent/tolvaro-fonts");
    EXPECT_FALSE(fonts->available());
    EXPECT_EQ(log.Count("[Text] Font not found"), 1);

    platform::SdlTextMeasurer m(fonts);
    ui::FallbackTextMeasurer fallback;
    EXPECT_EQ(m.Width("Title", "", 40, false), fallback.Width("Title", "", 40, false));

    Canvas out(540, 960, fonts);
    ui::DrawList list;
    list.commands.push_back(Label("Title"));
    out.Draw(list);
    EXPECT_TRUE(out.AnyLitIn(50, 50, 350, 100));  // the box
    EXPECT_EQ(out.draw->textCache().renderCount(), 0u);
    EXPECT_EQ(log.Count("[Text] Font not found"), 1);
}

TEST(Screenshot, DrawListBecomesAPngOfTheAskedSize) {
    ui::DrawList list;
    list.commands.push_back(Box({0, 0, 1080, 1920}, {0.2f, 0.4f, 0.6f, 1}));
    list.commands.push_back(Label("Tonight"));
    auto path = (std::filesystem::temp_directory_path() / "tolvaro_drawlist.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(platform::RenderDrawListToPng(list, path, 1080, 1920));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    SDL_FreeSurface(png);

    engine::LogCapture log;
    EXPECT_FALSE(platform::RenderDrawListToPng(list, "/nonexistent/dir/shot.png", 108, 192));
    EXPECT_TRUE(log.Contains("[Screenshot] Cannot write"));
    EXPECT_FALSE(platform::RenderDrawListToPng(list, path, 0, 192));
}

}  // namespace

namespace {

// A label's texture reused for a shorter line holds nothing but that line: what its longer line
// left (or a new texture's memory) would show as stray marks under and beside the letters
// wherever a scaled draw samples just past the run.
TEST_F(TextFixture, ATextureReusedForAShorterLineIsClearBeyondIt) {
    Canvas out(2400, 200);  // wider than the long line's texture
    auto& cache = out.draw->textCache();
    int commentary = 0;
    const platform::TextCache::Slot slot{&commentary, 0, 0};
    ASSERT_NE(cache.Get("Gypsy Vance hits the ropes and flies", "", 60, true, false, &slot), nullptr);
    cache.EndFrame();
    const platform::TextCache::Entry* e = cache.Get("Ow", "", 60, true, false, &slot);
    ASSERT_NE(e, nullptr);
    ASSERT_GT(e->capacityWidth, e->width + 100) << "the short line was drawn into the long one's texture";
    ASSERT_LE(e->capacityWidth, 2400);
    // The whole texture, not only the run's part, copied onto the black canvas.
    SDL_SetRenderDrawColor(out.renderer, 0, 0, 0, 255);
    SDL_RenderClear(out.renderer);
    SDL_Rect all{0, 0, e->capacityWidth, e->capacityHeight};
    SDL_RenderCopy(out.renderer, e->texture, nullptr, &all);
    SDL_RenderFlush(out.renderer);
    EXPECT_TRUE(out.AnyLitIn(0, 0, e->width, e->height));
    EXPECT_FALSE(out.AnyLitIn(e->width + 1, 0, e->capacityWidth, e->capacityHeight));
    EXPECT_FALSE(out.AnyLitIn(0, e->height + 1, e->capacityWidth, e->capacityHeight));
}

}  // namespace
