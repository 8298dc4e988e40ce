// Drawing one full screen of the game's kind onto a software surface: a background, rows of
// portrait cards with their frames and radial timers, and labels in two languages.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Sprite.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

// An opaque square with a constant red given by shade and a green ramp over the pixel index that
// restarts after 254, so pixel 255 is back at 0.
std::shared_ptr<engine::Sprite> MakeSprite(int size, std::uint8_t shade) {
    std::vector<std::uint8_t> px(std::size_t(size) * std::size_t(size) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = shade;
        px[i + 1] = std::uint8_t(i / 4 % 255);
        px[i + 2] = 128;
        px[i + 3] = 255;
    }
    return engine::Sprite::FromPixels("card", size, size, std::move(px));
}

// Makes 97 commands: the background, then four for each of the 24 cards. Positions are in a 1080 x
// 1920 layout, where the last card spans x 720 to 1040 and y 1670 to 1860.
ui::DrawList FullScreen() {
    ui::DrawList list;
    auto background = MakeSprite(512, 40);
    auto portrait = MakeSprite(256, 200);
    ui::DrawCommand bg;
    bg.rect = {0, 0, 1080, 1920};
    bg.sprite = background;
    list.commands.push_back(bg);
    const char* names[] = {"Vera Kolt", "Борис Гром", "Main event", "Promoter's order", "Гнев толпы"};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 3; ++col) {
            float x = 40.0f + float(col) * 340.0f, y = 200.0f + float(row) * 210.0f;
            ui::DrawCommand frame;
            frame.rect = {x, y, 320, 190};
            frame.color = {0.1f, 0.1f, 0.15f, 0.85f};
            list.commands.push_back(frame);
            ui::DrawCommand face;
            face.rect = {x + 10, y + 10, 120, 120};
            face.sprite = portrait;
            list.commands.push_back(face);
            ui::DrawCommand timer;
            timer.rect = {x + 260, y + 10, 50, 50};
            timer.color = {1, 0.7f, 0.2f, 1};
            timer.fillMethod = ui::FillMethod::Radial360;
            // Ranges from 0.1 on the first card to 0.1 + 0.1 * 9 = 1.0 on the last, so the timers
            // cover slices of many sizes up to a full one.
            timer.fillAmount = 0.1f + 0.1f * float(col + row);
            list.commands.push_back(timer);
            ui::DrawCommand label;
            label.kind = ui::DrawCommand::Kind::Text;
            label.rect = {x + 140, y + 20, 170, 160};
            ui::TextLine line;
            line.y = y + 20;
            line.height = 43;
            ui::TextRun run;
            // Cycles through the five names by card number: row 2, column 1 is card 7 and takes
            // name 2, "Main event".
            run.text = names[(row * 3 + col) % 5];
            run.size = 36;
            run.position = {x + 140, y + 20};
            run.width = 170;
            line.runs.push_back(run);
            label.lines.push_back(line);
            list.commands.push_back(label);
        }
    }
    return list;
}

// Draws the same list at the width and height given as arguments. The inner block ends the life of
// draw before the renderer it uses is destroyed. There is no draw ahead of the loop, so first-use
// work falls into the first iteration.
void DrawFullScreen(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::SdlRenderer draw(renderer, platform::SharedFonts());
        ui::DrawList list = FullScreen();
        for (auto _ : state) {
            draw.Draw(list, w, h);
            // Forces queued drawing to finish within the iteration being timed.
            SDL_RenderFlush(renderer);
            benchmark::DoNotOptimize(surface->pixels);
        }
        state.counters["commands"] = double(list.commands.size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
// The second size has four times the pixels of the first, which shows how cost grows with area for
// an unchanged list.
BENCHMARK(DrawFullScreen)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
