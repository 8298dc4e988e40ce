#pragma once
#include "platform/sdl/Letterbox.h"

union SDL_Event;

namespace platform {

// Turns SDL's window events into the UI's input: the left mouse button is the finger (window
// points mapped through the letterbox to the canvas), Escape and the device back key are the
// back key, focus loss and gain are the app's pause and resume, closing the window is quit.
class SdlEventFeeder {
public:
    // The letterbox of the output and the ratio of output pixels to window points (high DPI).
    void SetGeometry(const Letterbox& letterbox, float pixelsPerPointX, float pixelsPerPointY);

    // Feeds one event; true when it asks the game to quit.
    bool Feed(const SDL_Event& event);

    bool pointerDown() const { return _down; }

private:
    Letterbox::Point ToCanvas(int windowX, int windowY) const;

    Letterbox _letterbox{540, 960};
    float _ppx = 1.0f, _ppy = 1.0f;
    bool _down = false;
    bool _focused = true;
};

}  // namespace platform
