// Loading a career's wardrobe: the player record's saved list (every item owned) applied to a
// catalogue of the same size, with the wardrobe catalogue in the scene (BM_WardrobeLoad) and
// without it, where the record keeps plain items of the saved names (BM_WardrobeLoadPlain).
// Both should grow linearly with the number of items.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "locker/WardrobeDataManager.h"
#include "persistence/PlayerSaveJSONData.h"
#include "persistence/SaveRecordLinks.h"

namespace {

PlayerSaveJSONData SavedWardrobe(int items) {
    PlayerSaveJSONData record;
    for (int i = 0; i < items; ++i) record.wardrobe.emplace_back("Gear " + std::to_string(i), i % 3 == 0);
    record.equippedOutfit = "Gear " + std::to_string(items / 2);
    record.equippedMask = "Gear " + std::to_string(items - 1);
    return record;
}

void BM_WardrobeLoad(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    const int items = static_cast<int>(st.range(0));
    engine::Scene scene;
    auto* services = scene.CreateObject("Services");
    auto* wardrobe = services->AddComponent<WardrobeDataManager>();
    scene.Start();
    wardrobe->_allOutfit.clear();
    wardrobe->_allMask.clear();
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<ItemWardrobeData>();
        item->itemName = "Gear " + std::to_string(i);
        (i % 4 == 0 ? wardrobe->_allMask : wardrobe->_allOutfit).push_back(item);
    }
    const PlayerSaveJSONData record = SavedWardrobe(items);
    PlayerData player;
    for (auto _ : st) {
        record.GetData(player);
        benchmark::DoNotOptimize(player.wardrobe.data());
    }
    st.SetComplexityN(items);
}
BENCHMARK(BM_WardrobeLoad)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_WardrobeLoadPlain(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    SaveRecordLinks::Clear();
    const int items = static_cast<int>(st.range(0));
    const PlayerSaveJSONData record = SavedWardrobe(items);
    PlayerData player;
    for (auto _ : st) {
        record.GetData(player);
        benchmark::DoNotOptimize(player.wardrobe.data());
    }
    st.SetComplexityN(items);
}
BENCHMARK(BM_WardrobeLoadPlain)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
