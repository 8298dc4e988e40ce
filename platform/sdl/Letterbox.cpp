/*
 * Works out one scale and one offset in the constructor, then applies them in ToOutput and undoes
 * them in ToCanvas; an unusable size leaves the scale at 0.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace platform {

Letterbox::Letterbox(int outputWidth, int outputHeight, float canvasWidth, float canvasHeight)
    : _cw(canvasWidth), _ch(canvasHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || _cw <= 0.0f || _ch <= 0.0f) return;
    // The tighter axis decides: a 1920x1080 output gives min(1.78, 0.5625) for the 1080x1920
    // canvas, so _w is 607.5 and _x 656.25.
    _scale = std::min(float(outputWidth) / _cw, float(outputHeight) / _ch);
    _w = _cw * _scale;
    _h = _ch * _scale;
    _x = (float(outputWidth) - _w) * 0.5f;
    _y = (float(outputHeight) - _h) * 0.5f;
}

Letterbox::Point Letterbox::ToCanvas(float outputX, float outputY) const {
    if (_scale <= 0.0f) return {-1.0f, -1.0f};
    return {(outputX - _x) / _scale, (outputY - _y) / _scale};
}

Letterbox::Point Letterbox::ToOutput(float canvasX, float canvasY) const {
    return {_x + canvasX * _scale, _y + canvasY * _scale};
}

bool Letterbox::InsideCanvas(Point p) const {
    return _scale > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x < _cw && p.y < _ch;
}

}  // namespace platform
