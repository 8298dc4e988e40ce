#pragma once
#include <string>

#include "engine/RectTransform.h"

namespace engine {
class Scene;
}

namespace ui {

enum class Key { Escape, Backspace, Enter, Tab, Delete, Left, Right, Home, End };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    engine::Vec2 position;       // screen space (y up)
    engine::Vec2 deltaPosition;  // since the last frame
};

// The device as the game sees it: one finger (the mouse), a back key (Escape) and a keyboard
// for text fields.
//
// The platform feeds events at any time with the Feed* calls (draw-space points: reference-
// canvas pixels, origin top-left, y down, as the letterbox maps them). They are queued and
// applied by ui::ProcessInput at the start of the next frame: presses are routed to widgets,
// typed text goes to the focused field, focus changes raise Scene::onApplicationPause.
// A press and its release never land in the same frame: the release waits for the next one,
// so the game sees a Began touch before the Ended one.
//
// The Get* reads are valid for the whole frame and describe only that frame's edges: key and
// button edges are cleared at the end of the frame (the touch keeps its phase until the next).
class Input {
public:
    // --- fed by the platform ---
    static void FeedPointerDown(engine::Vec2 drawPoint);
    static void FeedPointerMove(engine::Vec2 drawPoint);
    static void FeedPointerUp(engine::Vec2 drawPoint);
    static void FeedPointerCancel();
    // Wheel or trackpad: positive scrolls content up (shows what lies below), in pixels.
    static void FeedScroll(float deltaY);
    static void FeedKeyDown(Key key);
    static void FeedText(std::string utf8);
    // Window focus lost (false) or regained (true): the phone's pause and resume.
    static void FeedFocus(bool focused);

    // --- read by the game in its per-frame update ---
    static bool GetKeyDown(Key key);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static engine::Vec2 mousePosition();  // screen space
    static int touchCount();
    // With no finger down (index >= touchCount()) a Canceled touch at the last pointer position.
    static Touch GetTouch(int index);
    static bool hasFocus();

    // Drops queued events and all state (a new scene, a test's set-up).
    static void Reset();

    // Applies the queued events of one frame; ui::ProcessInput calls it.
    static void BeginFrame(engine::Scene& scene);
    // Clears this frame's key and button edges; the draw hook calls it at the end of the frame.
    static void EndFrame();
    // True while queued events wait for a later frame.
    static bool HasPending();
};

}  // namespace ui
