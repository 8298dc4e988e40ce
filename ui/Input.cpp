/*
 * Turns platform events into per-frame input state. The Feed calls only append to a queue;
 * BeginFrame drains it in order, updating the shared State that the Get calls read and routing
 * presses, scrolls, keys and text to the widgets as it goes. A second press edge stops the
 * draining, and it waits with everything queued behind it for the next BeginFrame. EndFrame drops
 * the key and button edges but leaves the touch, which BeginFrame retires one frame after it
 * ended.
 */
#include "ui/Input.h"

#include <array>
#include <deque>

#include "engine/Scene.h"
#include "ui/EventSystem.h"
#include "ui/Geometry.h"
#include "ui/InputField.h"
#include "ui/UISystem.h"

namespace ui {

namespace {

// Sizes the keyDown array, so End has to remain the last Key; one added after it would index past
// the array.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::End) + 1;

// One queued input. Only the fields its kind needs are filled in: amount for Scroll, key for Key,
// text for Text, flag for Focus.
struct Event {
    enum class Kind { Down, Move, Up, Cancel, Scroll, Key, Text, Focus };
    Kind kind = Kind::Move;
    engine::Vec2 point;  // screen space
    float amount = 0.0f;
    ui::Key key = ui::Key::Escape;
    std::string text;
    bool flag = false;
};

struct State {
    std::deque<Event> queue;
    std::array<bool, kKeyCount> keyDown{};
    bool buttonDown = false, buttonUp = false, buttonHeld = false;
    engine::Vec2 position;
    Touch touch;
    bool touchLive = false;      // a finger is down, or lifted this frame
    bool touchEnding = false;    // lifted this frame: gone next frame
    bool focused = true;
};

State& S() {
    static State s;
    return s;
}

void Push(Event e) { S().queue.push_back(std::move(e)); }

Event Make(Event::Kind kind, engine::Vec2 point = {}) {
    Event e;
    e.kind = kind;
    e.point = point;
    return e;
}

}  // namespace

// Points are converted on entry, so the queue and State hold screen space only.
void Input::FeedPointerDown(engine::Vec2 p) { Push(Make(Event::Kind::Down, FromDraw(p))); }
void Input::FeedPointerMove(engine::Vec2 p) { Push(Make(Event::Kind::Move, FromDraw(p))); }
void Input::FeedPointerUp(engine::Vec2 p) { Push(Make(Event::Kind::Up, FromDraw(p))); }
void Input::FeedPointerCancel() { Push(Make(Event::Kind::Cancel)); }

void Input::FeedScroll(float deltaY) {
    Event e = Make(Event::Kind::Scroll);
    e.amount = deltaY;
    Push(std::move(e));
}

void Input::FeedKeyDown(Key key) {
    Event e = Make(Event::Kind::Key);
    e.key = key;
    Push(std::move(e));
}

void Input::FeedText(std::string utf8) {
    Event e = Make(Event::Kind::Text);
    e.text = std::move(utf8);
    Push(std::move(e));
}

void Input::FeedFocus(bool focused) {
    Event e = Make(Event::Kind::Focus);
    e.flag = focused;
    Push(std::move(e));
}

// Stays true until EndFrame or the next BeginFrame, however often it is read.
bool Input::GetKeyDown(Key key) { return S().keyDown[static_cast<std::size_t>(key)]; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().buttonDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().buttonHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().buttonUp; }
engine::Vec2 Input::mousePosition() { return S().position; }
int Input::touchCount() { return S().touchLive ? 1 : 0; }

Touch Input::GetTouch(int index) {
    if (index != 0 || !S().touchLive) {
        // No finger: a touch that is already over, where the pointer last was.
        Touch none;
        none.phase = TouchPhase::Canceled;
        none.position = S().position;
        return none;
    }
    return S().touch;
}

bool Input::hasFocus() { return S().focused; }

// Also forgets a held press without sending Up or Cancel to a widget, and counts the window as
// focused again.
void Input::Reset() {
    S() = State{};
    EventSystem::Reset();
}

bool Input::HasPending() { return !S().queue.empty(); }

void Input::EndFrame() {
    S().keyDown.fill(false);
    S().buttonDown = S().buttonUp = false;
}

void Input::BeginFrame(engine::Scene& scene) {
    State& s = S();
    // Edges are cleared here as well as in EndFrame, so they do not pile up if a frame ends
    // without that call.
    s.keyDown.fill(false);
    s.buttonDown = s.buttonUp = false;
    // The lifted finger was readable for one whole frame as Ended or Canceled; from here
    // touchCount() is 0 unless a new Down arrives below.
    if (s.touchEnding) {
        s.touchLive = false;
        s.touchEnding = false;
    }
    // Kept from before the queue is applied, so that several moves in one frame add up to a single
    // delta.
    const engine::Vec2 before = s.position;
    bool began = false, moved = false, edge = false;

    while (!s.queue.empty()) {
        Event& front = s.queue.front();
        bool isEdge = front.kind == Event::Kind::Down || front.kind == Event::Kind::Up || front.kind == Event::Kind::Cancel;
        // One press edge a frame: the game must see Began before Ended.
        if (isEdge && edge) break;
        // Taken out of the queue before it is handled, so a handler may feed events or call Reset
        // while this one stays valid.
        Event e = std::move(front);
        s.queue.pop_front();
        switch (e.kind) {
            case Event::Kind::Down:
                edge = began = true;
                s.position = e.point;
                s.buttonHeld = s.buttonDown = true;
                s.touch = Touch{0, TouchPhase::Began, e.point, {}};
                s.touchLive = true;
                s.touchEnding = false;
                RoutePointer(scene, PointerEvent::Down, e.point);
                break;
            case Event::Kind::Move:
                s.position = e.point;
                // A move without a held button still updates the position and is routed, but does
                // not mark the touch as moved.
                if (s.buttonHeld) moved = true;
                RoutePointer(scene, PointerEvent::Move, e.point);
                break;
            case Event::Kind::Up:
            case Event::Kind::Cancel:
                // A release with no press, such as one after focus loss already cancelled it, is
                // dropped and does not use up the frame's edge.
                if (!s.buttonHeld) break;
                edge = true;
                // Cancel carries no real point, only the default one, so the last known position
                // stands.
                if (e.kind == Event::Kind::Up) s.position = e.point;
                s.buttonHeld = false;
                s.buttonUp = true;
                s.touch.phase = e.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                s.touchEnding = true;
                RoutePointer(scene, e.kind == Event::Kind::Up ? PointerEvent::Up : PointerEvent::Cancel, s.position);
                break;
            case Event::Kind::Scroll:
                // Goes to whatever lies under the pointer after the moves queued ahead of it.
                RouteScroll(scene, s.position, e.amount);
                break;
            case Event::Kind::Key: {
                InputField* field = EventSystem::focusedField();
                // Escape is used up by the field: keyDown stays unset, so the game does not also
                // see it as a back press this frame. Backspace and Enter reach both the field and
                // the game.
                if (field && e.key == Key::Escape) {
                    // The back key first closes the keyboard, as on a phone.
                    field->DeactivateInputField();
                    break;
                }
                s.keyDown[static_cast<std::size_t>(e.key)] = true;
                if (field && e.key == Key::Backspace) field->Backspace();
                if (field && e.key == Key::Enter) field->Submit();
                break;
            }
            case Event::Kind::Text:
                if (InputField* field = EventSystem::focusedField()) field->AppendText(e.text);
                break;
            case Event::Kind::Focus:
                // Repeated reports of the same focus state raise no second pause or resume.
                if (e.flag == s.focused) break;
                s.focused = e.flag;
                if (!e.flag && s.buttonHeld) {
                    // A press cannot survive the window losing focus.
                    s.buttonHeld = false;
                    s.buttonUp = true;
                    s.touch.phase = TouchPhase::Canceled;
                    s.touchEnding = true;
                    RoutePointer(scene, PointerEvent::Cancel, s.position);
                }
                // The event carries "paused", the opposite of focus: losing focus sends true.
                scene.onApplicationPause.Invoke(!e.flag);
                break;
        }
    }
    if (s.touchLive) {
        s.touch.position = s.position;
        s.touch.deltaPosition = s.position - before;
        // Began, Ended and Canceled must survive to be read, so only a touch that neither started
        // nor ended this frame becomes Moved or Stationary.
        if (!began && !s.touchEnding) s.touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        // The earlier position belongs to the pointer before this press; without this a tap far
        // from the last one would look like a long drag.
        if (began) s.touch.deltaPosition = {};
    }
}

}  // namespace ui
