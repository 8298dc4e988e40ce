// Text lookups and a language change over the whole game scene. BM_TextLookup is one lookup
// from the indexed document (a screen makes a few dozen when it fills its labels);
// BM_LanguageChange is a pick on the language screen: every live localised screen re-reads
// its texts.
#include <benchmark/benchmark.h>

#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/language/LanuguageManager.h"

namespace {

void BM_TextLookup(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    engine::Scene scene;
    scene.CreateObject("Lang")->AddComponent<LanguageDataManager>();
    scene.Start();
    LanguageDataManager* texts = LanguageDataManager::instance;
    texts->SetLanguage(Enums::Lang::Russian);
    for (auto _ : st) benchmark::DoNotOptimize(texts->LangSettingsText("music_title"));
}
BENCHMARK(BM_TextLookup);

void BM_LanguageChange(benchmark::State& st) {
    engine::Log::SetPrinting(false);
    engine::Scene scene;
    GameConfig config;
    config.headless = true;
    config.seed = 1;
    config.startState = KStateManager::states::LANGUAGE_STATE;
    BuildGameScene(scene, config);
    scene.Frame(GameConfig::FrameTime);
    auto* manager = scene.Find("Screens/Language")->GetComponent<LanuguageManager>();
    int i = 0;
    for (auto _ : st) manager->SelectLang(static_cast<Enums::Lang>(i++ % 7));
    st.SetLabel(std::to_string(LanguageCtrl::RegisteredCount()) + " localised instances");
}
BENCHMARK(BM_LanguageChange);

}  // namespace

BENCHMARK_MAIN();
