#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
    Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t = 0 keeps this colour, t = 1 gives the other one.
    Colour Mix(const Colour& other, float t) const;
    Colour Lighter(float t) const;  // towards white
    Colour Darker(float t) const;   // towards black
    static Colour Hex(uint32_t rgb, float alpha = 1.0f);
    // Hue in turns [0, 1), saturation and lightness in [0, 1].
    static Colour Hsl(float hue, float saturation, float lightness, float alpha = 1.0f);
};

// A point-to-shape signed distance in pixels: negative inside, positive outside.
using Shape = std::function<float(float x, float y)>;

// Shapes, all measured in pixels of the canvas.
namespace shapes {
Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundedBox(float x0, float y0, float x1, float y1, float radius);
Shape Capsule(float ax, float ay, float bx, float by, float radius);
// A convex or concave polygon given as x0, y0, x1, y1, ...
Shape Polygon(std::vector<float> points);
Shape Ring(Shape inner, float width);  // a band of the given width on the shape's edge
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Offset(Shape s, float dx, float dy);
}  // namespace shapes

// An area of the canvas a shape is known to stay inside (edges included); it only saves work.
struct Bounds {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

// An RGBA picture drawn with anti-aliased shapes (coverage from the distance to the edge).
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Fill(const Shape& shape, const Colour& colour, Bounds bounds = {});
    // Vertical gradient from top colour to bottom colour between y0 and y1.
    void FillGradient(const Shape& shape, const Colour& top, const Colour& bottom, float y0, float y1);
    // A soft drop shadow under the shape.
    void Shadow(const Shape& shape, const Colour& colour, float blur, float dx, float dy);

    std::vector<uint8_t> ToRgba8() const;
    bool WritePng(const std::string& path) const;

private:
    void Blend(int x, int y, const Colour& c, float coverage);
    template <class F>
    void ForEachCovered(const Shape& shape, float grow, Bounds bounds, bool exact, F&& paint);

    int _width;
    int _height;
    std::vector<float> _pixels;  // straight (not premultiplied) RGBA
};

}  // namespace artgen
