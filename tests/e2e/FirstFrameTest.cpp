// Every screen, every panel over it and every tab or page a player opens on it, is laid out
// whole in the frame it is first shown: a further layout pass moves nothing.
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
#include "ui/Button.h"
#include "ui/RectMath.h"
#include "ui/UISystem.h"
#include "ui/VirtualList.h"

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
    // A long list makes the rows its settled view shows: a first frame that made them for a
    // view of another height shows a gap, or rows it did not need.
    for (ui::VirtualList* list : root->GetComponentsInChildren<ui::VirtualList>()) list->Sync();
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

// The first shown, interactable button called `name` under `root`, depth first.
ui::Button* ShownButton(engine::GameObject* root, const std::string& name) {
    if (!root->activeInHierarchy()) return nullptr;
    if (root->name() == name)
        if (auto* b = root->GetComponent<ui::Button>(); b && b->IsInteractable()) return b;
    for (engine::GameObject* c : root->children())
        if (ui::Button* b = ShownButton(c, name)) return b;
    return nullptr;
}

// The tab buttons shown under `root`: the buttons of every shown row called "Tabs" or "Pages".
void TabButtons(engine::GameObject* root, std::vector<ui::Button*>& out) {
    if (!root->activeInHierarchy()) return;
    const bool row = root->name() == "Tabs" || root->name() == "Pages";
    for (engine::GameObject* c : root->children()) {
        if (auto* b = c->GetComponent<ui::Button>(); row && b && b->IsInteractable()) out.push_back(b);
        TabButtons(c, out);
    }
}

struct Opened {
    engine::Scene scene;
    GameSceneObjects game;
    engine::GameObject* screen = nullptr;
    S state;
    int pressed = 0;
    explicit Opened(S s) : state(s) {
        GameConfig config;
        config.startState = s;
        game = BuildGameScene(scene, config);
        ui::InstallHooks(scene, {});
        scene.Frame(GameConfig::FrameTime);
        screen = game.screens->FindChild(GameScreen(s).root);
    }
    // Presses the button as a tap would; the frame it opens must be settled.
    void PressAndCheck(ui::Button* button) {
        const std::string path = button->gameObject()->Path();
        button->Press();
        ++pressed;
        scene.Frame(GameConfig::FrameTime);
        if (game.stateManager && game.stateManager->currentStateValue() != state) return;  // it left the screen
        EXPECT_EQ(Unsettled(scene, screen), "") << "after pressing " << path;
    }
    // Opens every tab shown now, one after the other, and checks each first frame.
    void EachTab() {
        std::vector<ui::Button*> tabs;
        TabButtons(screen, tabs);
        for (ui::Button* tab : tabs)
            if (tab->IsInteractable()) PressAndCheck(tab);
    }
};

// Tabs, pages and panels that open from a button of the screen, with their own lists,
// carousels and tabs inside: each way in, on a screen freshly opened.
TEST(FirstFrame, EveryTabPageAndPanelOpenedByItsButtonIsSettledInTheFrameItIsShown) {
    NoNetwork offline;
    struct WayIn {
        S state;
        std::vector<std::string> presses;  // buttons pressed in turn, then each tab shown
        int tabs;                          // at least as many tabs found to open
    };
    std::vector<WayIn> ways = {
        {S::LOCKER_STATE, {}, 3},
        {S::LOCKER_STATE, {"Customize"}, 3},  // the wardrobe, its carousel and its tabs
        {S::SHOP_STATE, {}, 3},
        {S::WORLD_STATE, {"BookingsButton", "MyWorkButton", "TerritoriesButton"}, 0},
        {S::SETTINGS_STATE, {"CreditsButton"}, 0},
        {S::SETTINGS_STATE, {"ResetButton"}, 0},
    };
    // And the tabs every other screen shows on opening.
    for (S state : AllStates())
        if (state != S::LOCKER_STATE && state != S::SHOP_STATE) ways.push_back({state, {}, 0});
    for (const WayIn& way : ways) {
        SCOPED_TRACE(ToString(way.state));
        Opened open(way.state);
        ASSERT_NE(open.screen, nullptr);
        for (const std::string& name : way.presses) {
            ui::Button* button = ShownButton(open.screen, name);
            ASSERT_NE(button, nullptr) << name;
            open.PressAndCheck(button);
        }
        open.EachTab();
        EXPECT_GE(open.pressed - static_cast<int>(way.presses.size()), way.tabs) << "tabs found to open";
    }
}

}  // namespace
