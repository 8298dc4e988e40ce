/*
 * Paints shapes, given as signed distance functions, into a buffer of float RGBA pixels and turns
 * that buffer into bytes or a PNG. The shape builders return closures that hold copies of their
 * inputs, so shapes can be nested freely. Each drawing call hands its shape to ForEachCovered,
 * which finds the touched pixels and passes their distances back; the callback turns distance into
 * coverage and Blend lays the colour over what is there. Paint order is therefore stacking order:
 * a shadow has to be drawn before the shape that casts it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artgen {

namespace {
// Flat pictures compress well even at a light setting, and the build stays quick. Set before
// main, so the drawing threads only ever read it.
const bool g_compressionSet = (stbi_write_png_compression_level = 3, true);

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Coverage of a pixel by a shape whose edge lies at distance d from the pixel centre.
float Coverage(float d) { return Clamp01(0.5f - d); }
}  // namespace

Colour Colour::Mix(const Colour& o, float t) const {
    return {Lerp(r, o.r, t), Lerp(g, o.g, t), Lerp(b, o.b, t), Lerp(a, o.a, t)};
}
Colour Colour::Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
Colour Colour::Darker(float t) const { return Mix({0, 0, 0, a}, t); }

Colour Colour::Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Colour Colour::Hsl(float h, float s, float l, float alpha) {
    // Wraps the hue into one turn, so -0.25 becomes 0.75. With h = 0, s = 1, l = 0.5 the three
    // channels come out as 1, 0, 0, which is red.
    h = h - std::floor(h);
    auto channel = [&](float n) {
        float k = std::fmod(n + h * 12.0f, 12.0f);
        float a = s * std::min(l, 1.0f - l);
        return l - a * std::max(-1.0f, std::min({k - 3.0f, 9.0f - k, 1.0f}));
    };
    return {channel(0), channel(8), channel(4), alpha};
}

namespace shapes {

Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - radius; };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float px = (x - cx) / rx, py = (y - cy) / ry;
        float k0 = Length(px, py);
        float k1 = Length(px / rx, py / ry);
        // At the centre k0 and k1 are both zero and the estimate below would be 0 / 0, so the
        // depth to the nearer edge is given directly. Elsewhere the result is exact on the axes:
        // rx = 20 and x 30 from the centre give 1.5 * 0.5 / 0.075 = 10.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Shape RoundedBox(float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // A radius beyond half the shorter side would turn the inner box inside out. A 20 x 8 box
    // asked for radius 10 gets 4 and becomes a pill.
    radius = std::min({radius, hx, hy});
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hx + radius;
        float qy = std::fabs(y - cy) - hy + radius;
        float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - radius;
    };
}

Shape Capsule(float ax, float ay, float bx, float by, float radius) {
    return [=](float x, float y) {
        float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
        float len2 = bax * bax + bay * bay;
        // Clamping the projection to the segment gives the round ends; a segment of zero length
        // falls back to h = 0 and draws a circle.
        float h = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
        return Length(pax - bax * h, pay - bay * h) - radius;
    };
}

Shape Polygon(std::vector<float> pts) {
    return [pts = std::move(pts)](float x, float y) {
        size_t n = pts.size() / 2;
        // Fewer than three points make no area; the huge distance makes ForEachCovered skip every
        // tile.
        if (n < 3) return 1e9f;
        float best = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
            float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            float len2 = ex * ex + ey * ey;
            float h = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
            float dx = wx - ex * h, dy = wy - ey * h;
            best = std::min(best, dx * dx + dy * dy);
            // Even-odd test: each edge crossed by a ray to the right flips the flag, so winding
            // direction is irrelevant. The first half also proves yi != yj, which keeps the
            // division valid.
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Shape Ring(Shape inner, float width) {
    // Half the width lies on each side of the edge: a circle of radius 100 with width 6 is painted
    // from 97 to 103.
    return [=](float x, float y) { return std::fabs(inner(x, y)) - width * 0.5f; };
}
Shape Union(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Shape Subtract(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Shape Offset(Shape s, float dx, float dy) {
    return [=](float x, float y) { return s(x - dx, y - dy); };
}

}  // namespace shapes

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Composites over straight alpha. Neither x nor y is checked here; ForEachCovered clips both to
// the canvas.
void Canvas::Blend(int x, int y, const Colour& c, float coverage) {
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0.0f) return;
    float* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    float da = p[3];
    float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    for (int i = 0; i < 3; ++i) {
        float sc = i == 0 ? c.r : i == 1 ? c.g : c.b;
        // Dividing by the new alpha undoes the weighting, so on an empty pixel the colour is
        // stored unchanged and only alpha carries the coverage.
        p[i] = (sc * sa + p[i] * da * (1.0f - sa)) / oa;
    }
    p[3] = oa;
}

template <class F>
void Canvas::ForEachCovered(const Shape& shape, float grow, Bounds b, bool exact, F&& paint) {
    // One pixel of margin for the anti-aliased edge.
    int xa = std::max(0, static_cast<int>(std::floor(b.x0 - grow - 1)));
    int ya = std::max(0, static_cast<int>(std::floor(b.y0 - grow - 1)));
    int xb = std::min(_width, static_cast<int>(std::ceil(b.x1 + grow + 1)));
    int yb = std::min(_height, static_cast<int>(std::ceil(b.y1 + grow + 1)));
    // Work in tiles: a tile whose centre is far enough outside the shape is skipped whole, one
    // far enough inside is painted without asking the shape again. Distances here change by at
    // most about one pixel a pixel; the margin leaves room for the ellipse's estimate.
    constexpr int kTile = 8;
    // Half the diagonal of a tile is about 5.7 pixels; with the slack factor and one pixel for the
    // edge the margin is about 9.5.
    const float margin = kTile * 0.7072f * 1.5f + 1.0f;
    for (int ty = ya; ty < yb; ty += kTile) {
        for (int tx = xa; tx < xb; tx += kTile) {
            int tx1 = std::min(tx + kTile, xb), ty1 = std::min(ty + kTile, yb);
            float centre = shape((tx + tx1) * 0.5f, (ty + ty1) * 0.5f) - grow;
            if (centre > margin) continue;
            // Shadow passes exact because its opacity still changes deep inside the shape; one
            // shared distance per tile would show up as flat squares.
            bool inside = !exact && centre < -margin;
            for (int y = ty; y < ty1; ++y) {
                for (int x = tx; x < tx1; ++x) {
                    float d = inside ? -margin : shape(x + 0.5f, y + 0.5f) - grow;
                    if (d >= 0.5f) continue;
                    paint(x, y, d);
                }
            }
        }
    }
}

void Canvas::Fill(const Shape& shape, const Colour& colour, Bounds bounds) {
    ForEachCovered(shape, 0.0f, bounds, false, [&](int x, int y, float d) { Blend(x, y, colour, Coverage(d)); });
}

void Canvas::FillGradient(const Shape& shape, const Colour& top, const Colour& bottom, float y0, float y1) {
    // Keeps the division below valid when y0 and y1 are equal.
    float span = std::max(1.0f, y1 - y0);
    ForEachCovered(shape, 0.0f, Bounds{}, false, [&](int x, int y, float d) {
        float t = Clamp01((y + 0.5f - y0) / span);
        Blend(x, y, top.Mix(bottom, t), Coverage(d));
    });
}

void Canvas::Shadow(const Shape& shape, const Colour& colour, float blur, float dx, float dy) {
    blur = std::max(blur, 1.0f);
    Shape moved = shapes::Offset(shape, dx, dy);
    ForEachCovered(moved, blur, Bounds{}, true, [&](int x, int y, float d) {
        float dist = d + blur;  // distance to the real (unblurred) edge
        // Runs from 1 at blur pixels inside the edge, through 0.5 on it, to 0 at blur pixels
        // outside. The cubic below then smooths both ends of that ramp.
        float t = Clamp01(0.5f - dist / (2.0f * blur));
        Blend(x, y, colour, t * t * (3.0f - 2.0f * t));
    });
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(_pixels.size());
    for (size_t i = 0; i < _pixels.size(); ++i) {
        // Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128.
        out[i] = static_cast<uint8_t>(Clamp01(_pixels[i]) * 255.0f + 0.5f);
    }
    // Fully transparent pixels carry no colour, which keeps the files small.
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        if (out[i + 3] == 0) out[i] = out[i + 1] = out[i + 2] = 0;
    }
    return out;
}

bool Canvas::WritePng(const std::string& path) const {
    std::vector<uint8_t> rgba = ToRgba8();
    return stbi_write_png(path.c_str(), _width, _height, 4, rgba.data(), _width * 4) != 0;
}

}  // namespace artgen
