// The loads that match saved names to the catalogue, at N = 1,000 to 40,000: each should grow
// linearly with N (the complexity line of each family says so).
// - BM_PromotionsRecordLoad: a promotions record of N promotions onto a catalogue of N.
// - BM_ScheduleLoad: a calendar of N weeks naming the catalogue's promotions.
// - BM_RosterLoad: the promotions document whose rosters name N wrestlers, out of N.
// The wardrobe's load is in bench_wardrobe.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/PromotionSaveJSONData.h"
#include "persistence/ScheduleSaveJSONData.h"

namespace {

std::string Name(const char* what, int i) { return std::string(what) + " " + std::to_string(i); }

struct Catalogue {
    engine::Scene scene;
    PromotionDataManager* promotions = nullptr;
    WrestlerDataManager* wrestlers = nullptr;
    explicit Catalogue(int promotionCount) {
        engine::Log::SetPrinting(false);
        auto* services = scene.CreateObject("Services");
        wrestlers = scene.CreateObject("WrestlerDataManager", services)->AddComponent<WrestlerDataManager>();
        promotions = scene.CreateObject("PromotionDataManager", services)->AddComponent<PromotionDataManager>();
        scene.Start();
        promotions->_allPromotionData.clear();
        for (int i = 0; i < promotionCount; ++i) {
            auto p = std::make_shared<PromotionData>();
            p->promotionName = Name("Promotion", i);
            promotions->_allPromotionData.push_back(p);
        }
    }
};

void BM_PromotionsRecordLoad(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    Catalogue c(n);
    PromotionSaveJSONData record;
    for (const auto& p : c.promotions->AllPromotionData()) record.promotions.emplace_back(*p);
    for (auto _ : st) {
        record.GetData();
        benchmark::DoNotOptimize(c.promotions->AllPromotionData().data());
    }
    st.SetComplexityN(n);
}
BENCHMARK(BM_PromotionsRecordLoad)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ScheduleLoad(benchmark::State& st) {
    const int weeks = static_cast<int>(st.range(0));
    Catalogue c(weeks / 10 + 1);
    ScheduleSaveJSONData record;
    for (int w = 0; w < weeks; ++w) {
        ScheduleSaveJSONData::Week week;
        week.week = w;
        for (int d = 0; d < 7; ++d) week.weekdays.emplace_back(d, std::vector<std::string>{Name("Promotion", (w + d) % (weeks / 10 + 1))});
        record.schedule.push_back(std::move(week));
    }
    PlayerData player;
    for (auto _ : st) {
        record.GetSchedule(player);
        benchmark::DoNotOptimize(player.scheduleData.schedule.size());
    }
    st.SetComplexityN(weeks);
}
BENCHMARK(BM_ScheduleLoad)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RosterLoad(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    Catalogue c(0);
    std::string wrestlers = "{\"Wrestlers\":[";
    for (int i = 0; i < n; ++i) wrestlers += (i ? ",{\"Name\":\"" : "{\"Name\":\"") + Name("Wrestler", i) + "\"}";
    wrestlers += "]}";
    c.wrestlers->LoadWrestlersInfoFromText(wrestlers);
    // Rosters of twenty: n / 20 promotions naming every wrestler once.
    std::string doc = "{\"Promotions\":[";
    for (int p = 0; p < n / 20; ++p) {
        doc += p ? ",{" : "{";
        doc += "\"PromotionInfo\":{\"Name\":\"" + Name("Promotion", p) + "\"},\"RosterInfo\":[";
        for (int r = 0; r < 20; ++r) doc += (r ? ",{\"Name\":\"" : "{\"Name\":\"") + Name("Wrestler", p * 20 + r) + "\"}";
        doc += "]}";
    }
    doc += "]}";
    for (auto _ : st) {
        c.promotions->LoadPromotionsInfoFromText(doc);
        benchmark::DoNotOptimize(c.promotions->AllPromotionData().data());
    }
    st.SetComplexityN(n);
}
BENCHMARK(BM_RosterLoad)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
