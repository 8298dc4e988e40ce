#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Input.h"
#include "ui/RectMath.h"
#include "ui/UISystem.h"
#include "ui/Widgets.h"

// A fresh scene with the interface hooks, and helpers to place widgets by screen rect.
// "Row" + index, built so that the compiler's overlap check does not misfire on it.
inline std::string Numbered(const char* prefix, int i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

// Records what a screen's per-frame update reads of the device.
class InputReader : public engine::Component {
public:
    int escapes = 0;
    bool buttonDown = false, buttonUp = false;

protected:
    void Update() override {
        if (ui::Input::GetKeyDown(ui::Key::Escape)) ++escapes;
        buttonDown = ui::Input::GetMouseButtonDown();
        buttonUp = ui::Input::GetMouseButtonUp();
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(false);
        ui::Input::Reset();
        ui::InstallHooks(scene, [this](const ui::DrawList& dl) { lastDraw = dl; });
        scene.Start();
    }
    void TearDown() override { ui::Input::Reset(); }

    // An object anchored at the bottom-left corner of its parent covering x, y, w, h (y up).
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h) {
        engine::GameObject* g = scene.CreateObject(name, parent);
        g->rect.anchorMin = g->rect.anchorMax = {0, 0};
        g->rect.pivot = {0, 0};
        g->rect.anchoredPosition = {x, y};
        g->rect.sizeDelta = {w, h};
        return g;
    }
    ui::Button* ButtonAt(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h,
                         int* clicks = nullptr) {
        engine::GameObject* g = Box(name, parent, x, y, w, h);
        g->AddComponent<ui::Image>();
        ui::Button* b = g->AddComponent<ui::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Tap(engine::Vec2 screen) {
        ui::RoutePointer(scene, ui::PointerEvent::Down, screen);
        ui::RoutePointer(scene, ui::PointerEvent::Up, screen);
    }
    void Frame() { scene.Frame(1.0f / 60.0f); }
    // Copies of the commands an object draws now.
    std::vector<ui::DrawCommand> Drawn(const engine::GameObject* obj) {
        ui::DrawList dl = ui::BuildDrawList(scene);
        std::vector<ui::DrawCommand> out;
        for (const ui::DrawCommand* c : dl.CommandsOf(obj)) out.push_back(*c);
        return out;
    }

    engine::Scene scene;
    ui::DrawList lastDraw;
};
