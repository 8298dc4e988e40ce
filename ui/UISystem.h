#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ui/DrawList.h"
#include "ui/Geometry.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace ui {

// The scene's object tree is the interface: the root object stands for the whole reference
// canvas (1080 x 1920) and every object below is placed by its rect. Nothing needs a canvas
// component to be drawn; ui::Canvas only changes the order.

// The three frame hooks. InstallHooks sets scene.onInput/onLayout/onDraw to call them, hands
// each frame's draw list to `present` (the renderer, or nothing when headless) and ends the
// frame's input edges after drawing.
void ProcessInput(engine::Scene& scene);
void UpdateLayout(engine::Scene& scene);
DrawList BuildDrawList(const engine::Scene& scene);
void InstallHooks(engine::Scene& scene, std::function<void(const DrawList&)> present = {});

// Topmost input target under a screen-space point (y up): the last, in draw order, of the
// active objects with a raycast target (a Graphic that takes input, or a control) whose rect,
// inside every clip above it, holds the point, under no canvas group that lets input through.
// `handler` is the object that handles the press: the nearest control at or above the hit
// (null when the hit is a plain blocker, which swallows the press).
struct HitResult {
    engine::GameObject* object = nullptr;
    engine::GameObject* handler = nullptr;
    explicit operator bool() const { return object != nullptr; }
};
HitResult HitTest(const engine::Scene& scene, engine::Vec2 screenPoint);

// Routes one pointer event at once (the queue of ui::Input ends here too).
enum class PointerEvent { Down, Move, Up, Cancel };
void RoutePointer(engine::Scene& scene, PointerEvent event, engine::Vec2 screenPoint);
void RouteScroll(engine::Scene& scene, engine::Vec2 screenPoint, float deltaY);

// Why a player could not press this control now, or nullopt when a press at its centre would
// reach it: "hidden (Screen/Panel is inactive)", "covered by Screen/Blocker", "transparent to
// input (canvas group at Screen/Panel)", "not interactable", "invisible (alpha 0)"...
std::optional<std::string> WhyNotClickable(const engine::GameObject* target);

// A player's tap on the control's centre, routed now (down then up). Fails, with the reason,
// when the tap would not reach it.
struct ClickResult {
    bool ok = false;
    std::string message;
};
ClickResult Click(engine::GameObject* target);

}  // namespace ui
