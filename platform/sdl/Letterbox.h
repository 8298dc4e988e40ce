#pragma once

namespace platform {

// Where the portrait reference canvas lands in a window: scaled uniformly to fit, centred,
// with bars on the two sides (or above and below) that the canvas does not fill.
class Letterbox {
public:
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    Letterbox() = default;
    // Output size in pixels; a zero or negative size (a minimised window) gives scale 0.
    Letterbox(int outputWidth, int outputHeight, float canvasWidth = kCanvasWidth,
              float canvasHeight = kCanvasHeight);

    float scale() const { return _scale; }
    // The canvas's rect in output pixels.
    float viewportX() const { return _x; }
    float viewportY() const { return _y; }
    float viewportWidth() const { return _w; }
    float viewportHeight() const { return _h; }
    float canvasWidth() const { return _cw; }
    float canvasHeight() const { return _ch; }

    // Output pixel -> canvas pixel (top-left origin, y down). Points on the bars map outside
    // 0..canvas size; with scale 0 every point maps to (-1, -1).
    Point ToCanvas(float outputX, float outputY) const;
    Point ToOutput(float canvasX, float canvasY) const;
    bool InsideCanvas(Point canvasPoint) const;

private:
    float _cw = kCanvasWidth;
    float _ch = kCanvasHeight;
    float _scale = 0.0f;
    float _x = 0.0f, _y = 0.0f, _w = 0.0f, _h = 0.0f;
};

}  // namespace platform
