/*
 * Translates each SDL event into calls on ui::Input, keeping two facts between events: whether the
 * pointer is down and whether the app has focus. SetGeometry has to be refreshed when the output
 * changes, since pointer positions are mapped with the letterbox stored there. Moves and releases
 * are passed on only after an accepted press, so the UI sees complete gestures.
 */
#include "platform/sdl/SdlEventFeeder.h"

#include <SDL.h>

#include "ui/Input.h"

namespace platform {

namespace {

// Wheel notches to pixels of scrolling.
constexpr float kWheelPixels = 120.0f;

// Returns false and leaves out untouched for other keys; typed characters arrive separately as
// SDL_TEXTINPUT.
bool MapKey(SDL_Keycode key, ui::Key& out) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: out = ui::Key::Escape; return true;
        case SDLK_BACKSPACE: out = ui::Key::Backspace; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = ui::Key::Enter; return true;
        case SDLK_TAB: out = ui::Key::Tab; return true;
        case SDLK_DELETE: out = ui::Key::Delete; return true;
        case SDLK_LEFT: out = ui::Key::Left; return true;
        case SDLK_RIGHT: out = ui::Key::Right; return true;
        case SDLK_HOME: out = ui::Key::Home; return true;
        case SDLK_END: out = ui::Key::End; return true;
        default: return false;
    }
}

}  // namespace

// With a 540 point window drawn at 1080 pixels the ratio is 2, so a click at x 100 becomes output
// pixel 200. A ratio that is not positive falls back to 1.
void SdlEventFeeder::SetGeometry(const Letterbox& letterbox, float pixelsPerPointX, float pixelsPerPointY) {
    _letterbox = letterbox;
    _ppx = pixelsPerPointX > 0 ? pixelsPerPointX : 1.0f;
    _ppy = pixelsPerPointY > 0 ? pixelsPerPointY : 1.0f;
}

Letterbox::Point SdlEventFeeder::ToCanvas(int windowX, int windowY) const {
    return _letterbox.ToCanvas(float(windowX) * _ppx, float(windowY) * _ppy);
}

bool SdlEventFeeder::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !_down && e.button.which != SDL_TOUCH_MOUSEID) {
                auto p = ToCanvas(e.button.x, e.button.y);
                // A press on the bars beside the canvas touches nothing.
                if (_letterbox.InsideCanvas(p)) {
                    _down = true;
                    ui::Input::FeedPointerDown({p.x, p.y});
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // A drag that began on the canvas may leave it, so there is no InsideCanvas test here
            // or on release; the UI can then receive coordinates outside the canvas.
            if (_down) {
                auto p = ToCanvas(e.motion.x, e.motion.y);
                ui::Input::FeedPointerMove({p.x, p.y});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _down) {
                _down = false;
                auto p = ToCanvas(e.button.x, e.button.y);
                ui::Input::FeedPointerUp({p.x, p.y});
            }
            break;
        case SDL_MOUSEWHEEL: {
            float dy = e.wheel.preciseY;
            // SDL reports flipped wheels with the opposite sign; undoing that first makes one
            // notch towards the player, -1, always feed +120.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            // Turning the wheel towards the player shows what lies below.
            if (dy != 0.0f) ui::Input::FeedScroll(-dy * kWheelPixels);
            break;
        }
        case SDL_KEYDOWN: {
            ui::Key key;
            if (MapKey(e.key.keysym.sym, key)) ui::Input::FeedKeyDown(key);
            break;
        }
        case SDL_TEXTINPUT: ui::Input::FeedText(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // The release may never reach an unfocused window, so the press is cancelled
                // rather than left hanging.
                if (_down) {
                    _down = false;
                    ui::Input::FeedPointerCancel();
                }
                // Minimising usually loses the focus too: one pause notice for both.
                if (_focused) ui::Input::FeedFocus(false);
                _focused = false;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (!_focused) ui::Input::FeedFocus(true);
                _focused = true;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return true;
            }
            break;
        default: break;
    }
    return false;
}

}  // namespace platform
