// Every screen, and every panel over it, is laid out whole in the frame it is first shown: a
// further layout pass moves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "engine/FakeHttpClient.h"
#include "engine/Scene.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/state/KStateManager.h"
#include "ui/RectMath.h"
#include "ui/UISystem.h"

using S = KStateManager::states;

namespace {

struct NoNetwork {
    engine::FakeHttpClient http;
    NoNetwork() {
        http.FailWith("Could not resolve host");
        InternetConnectionManager::sharedHttpClient = &http;
    }
    ~NoNetwork() {
        InternetConnectionManager::sharedHttpClient = nullptr;
        ConnectionState::SetConnected(false);
    }
};

using Places = std::vector<std::pair<std::string, ui::Rect>>;

// Where every shown object under `root` sits on the screen.
Places PlacesUnder(engine::GameObject* root) {
    Places out;
    std::vector<engine::GameObject*> stack{root};
    while (!stack.empty()) {
        engine::GameObject* g = stack.back();
        stack.pop_back();
        out.emplace_back(g->Path(), ui::RectMath::WorldRect(g));
        for (std::size_t i = g->childCount(); i-- > 0;)
            if (engine::GameObject* c = g->GetChild(i); c->activeInHierarchy()) stack.push_back(c);
    }
    return out;
}

// The objects a further layout pass still moves, or "" when the first frame was settled.
std::string Unsettled(engine::Scene& scene, engine::GameObject* root) {
    const Places first = PlacesUnder(root);
    ui::UpdateLayout(scene);
    const Places settled = PlacesUnder(root);
    if (first.size() != settled.size()) return "the shown objects changed";
    std::string moved;
    int count = 0;
    auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };
    for (std::size_t i = 0; i < first.size(); ++i) {
        const ui::Rect& a = first[i].second;
        const ui::Rect& b = settled[i].second;
        if (near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height)) continue;
        if (++count <= 5)
            moved += "\n  " + first[i].first + " " + std::to_string(a.width) + "x" + std::to_string(a.height) + " -> " +
                     std::to_string(b.width) + "x" + std::to_string(b.height);
    }
    if (count > 5) moved += "\n  and " + std::to_string(count - 5) + " more";
    return moved;
}

TEST(FirstFrame, EveryScreenAndPanelIsSettledInTheFrameItIsShown) {
    NoNetwork offline;
    for (S state : AllStates()) {
        SCOPED_TRACE(ToString(state));
        engine::Scene scene;
        GameConfig config;
        config.startState = state;
        GameSceneObjects game = BuildGameScene(scene, config);
        // Input, layout and drawing each frame, as the window runs them.
        ui::InstallHooks(scene, {});
        scene.Frame(GameConfig::FrameTime);
        engine::GameObject* screen = game.screens->FindChild(GameScreen(state).root);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Unsettled(scene, screen), "") << "the screen";

        // Each panel of the screen, shown alone over it.
        std::vector<engine::GameObject*> panels;
        for (engine::GameObject* child : screen->children())
            if (!child->activeSelf()) panels.push_back(child);
        for (engine::GameObject* panel : panels) {
            panel->SetActive(true);
            scene.Frame(GameConfig::FrameTime);
            EXPECT_EQ(Unsettled(scene, panel), "") << panel->Path();
            panel->SetActive(false);
            scene.Frame(GameConfig::FrameTime);
        }
    }
}

}  // namespace
