// A long list drawn at 540 x 960 on the software renderer while it scrolls: a virtual list of
// 100 and of 10,000 rows (their frame cost and memory should match), and for contrast a plain
// scroll view that makes every row.
// Counters: objects in the scene, text textures held and their bytes, rows made.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <functional>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "ui/Image.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"
#include "ui/UISystem.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A roster row: a portrait frame, a name and a record.
engine::GameObject* MakeRow(engine::GameObject* parent) {
    engine::GameObject* row = ui::Widgets::CreateImage(parent, "Row", {0.12f, 0.1f, 0.16f, 1})->gameObject();
    row->rect.sizeDelta = {0, 150};
    auto* face = ui::Widgets::CreateImage(row, "Face", {0.8f, 0.6f, 0.4f, 1});
    face->gameObject()->rect.anchorMin = face->gameObject()->rect.anchorMax = {0, 0.5f};
    face->gameObject()->rect.anchoredPosition = {80, 0};
    face->gameObject()->rect.sizeDelta = {120, 120};
    auto* name = ui::Widgets::CreateText(row, "Name", "", 40);
    name->gameObject()->rect.anchoredPosition = {100, 25};
    name->gameObject()->rect.sizeDelta = {600, 50};
    auto* record = ui::Widgets::CreateText(row, "Record", "", 30);
    record->gameObject()->rect.anchoredPosition = {100, -30};
    record->gameObject()->rect.sizeDelta = {600, 40};
    return row;
}

void BindRow(engine::GameObject* row, int i) {
    row->Find("Name")->GetComponent<ui::Text>()->text = "Wrestler " + std::to_string(i);
    row->Find("Record")->GetComponent<ui::Text>()->text = std::to_string(i % 40) + " wins, " + std::to_string(i % 17) + " losses";
}

std::size_t CountObjects(const engine::GameObject* g) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < g->childCount(); ++i) n += CountObjects(g->GetChild(i));
    return n;
}

// Runs frames of the scene drawn onto a software surface, scrolling the view a little each
// frame and jumping back to the top once it has gone a long way.
void RunScrolling(benchmark::State& st, engine::Scene& scene, ui::ScrollRect* scroll) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::SdlRenderer draw(renderer, platform::SharedFonts());
        ui::InstallHooks(scene, [&](const ui::DrawList& list) {
            draw.Draw(list, kWidth, kHeight);
            SDL_RenderFlush(renderer);
        });
        for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60.0f);
        int frame = 0;
        for (auto _ : st) {
            if (++frame % 600 == 0) scroll->content->rect.anchoredPosition.y = 0;
            scroll->OnScroll({}, 12.0f);
            scene.Frame(1.0f / 60.0f);
            benchmark::DoNotOptimize(surface->pixels);
        }
        st.counters["objects"] = double(CountObjects(scene.root()));
        st.counters["textTextures"] = double(draw.textCache().size());
        st.counters["textBytes"] = double(draw.textCache().textureBytes());
        ui::InstallHooks(scene, {});
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void BM_VirtualList(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    platform::InstallTextMeasurer();
    engine::Scene scene;
    ui::VirtualList* list = ui::VirtualList::Create(scene.root(), "Roster");
    list->gameObject()->rect.sizeDelta = {1000, 1700};
    list->rowHeight = 150;
    list->spacing = 10;
    list->makeRow = MakeRow;
    list->bindRow = BindRow;
    list->SetCount(int(st.range(0)));
    scene.Start();
    RunScrolling(st, scene, list->gameObject()->GetComponent<ui::ScrollRect>());
    st.counters["rowsMade"] = double(list->poolSize());
}
BENCHMARK(BM_VirtualList)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlainScrollView(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    platform::InstallTextMeasurer();
    engine::Scene scene;
    ui::ScrollRect* scroll = ui::Widgets::CreateScrollView(scene.root(), "Roster");
    scroll->gameObject()->rect.sizeDelta = {1000, 1700};
    for (int i = 0; i < int(st.range(0)); ++i) BindRow(MakeRow(scroll->content.get()), i);
    scene.Start();
    RunScrolling(st, scene, scroll);
}
BENCHMARK(BM_PlainScrollView)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
