/*
 * Turns draw commands into searchable text and into hashes that tell whether, and where, two
 * frames differ. Fingerprint folds a whole list into one number, while Drawn records a digest and
 * a bounding rect per command. ChangedRegion then compares two such records place by place to find
 * the area to redraw. A field that affects pixels has to be fed to AddCommand, or a change to it
 * goes unnoticed.
 */
#include "ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Sprite.h"

namespace ui {

static std::string LineText(const TextLine& line) {
    std::string s;
    for (const auto& r : line.runs) s += r.text;
    return s;
}

std::string DrawList::AllText() const {
    std::string out;
    bool first = true;
    for (const auto& c : commands) {
        if (c.kind != DrawCommand::Kind::Text) continue;
        for (const auto& line : c.lines) {
            // A flag rather than a test for empty output, so an empty first line still gets its
            // separator: lines "" and "a" give a newline followed by "a".
            if (!first) out += '\n';
            out += LineText(line);
            first = false;
        }
    }
    return out;
}

// Each line is searched on its own, so a needle that spans two lines is not found.
bool DrawList::ContainsText(std::string_view needle) const {
    for (const auto& c : commands) {
        if (c.kind != DrawCommand::Kind::Text) continue;
        for (const auto& line : c.lines)
            if (LineText(line).find(needle) != std::string::npos) return true;
    }
    return false;
}

// The pointers lead into `commands` and dangle once that vector reallocates or is destroyed.
std::vector<const DrawCommand*> DrawList::CommandsOf(const engine::GameObject* source) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : commands)
        if (c.source == source) out.push_back(&c);
    return out;
}

namespace {

// FNV-1a over the bytes of each field, mixed once more at the end.
struct Digest {
    std::uint64_t h = 14695981039346656037ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes, so T must have no padding and own no storage elsewhere;
    // strings, rects, colours and optionals take the overloads below instead.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(std::string_view s) {
        // The length goes in first to keep neighbouring strings apart: "ab", "c" and "a", "bc"
        // would otherwise feed the same bytes.
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Rect& r) {
        const float f[4] = {r.x, r.y, r.width, r.height};
        Bytes(f, sizeof f);
    }
    void Add(const Color& c) {
        const float f[4] = {c.r, c.g, c.b, c.a};
        Bytes(f, sizeof f);
    }
    void Add(const std::optional<Rect>& r) {
        // The flag makes a missing rect hash differently from a present one.
        Add(r.has_value());
        if (r) Add(*r);
    }
    std::uint64_t Done() const {
        std::uint64_t x = h;
        // Multiplication carries a change only towards higher bits, so these shifts bring the
        // upper half back down into the lower one.
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }
};

}  // namespace

namespace {

// `source` is left out because it does not affect the picture: another object asking for the same
// drawing gives the same digest.
void AddCommand(Digest& d, const DrawCommand& c) {
    d.Add(int(c.kind));
    d.Add(c.rect);
    d.Add(c.rotation);
    d.Add(c.clip);
    d.Add(c.hole);
    d.Add(c.color);
    if (c.sprite) {
        // Texture id, version and sub-rect stand in for the pixels themselves, which are not read
        // here.
        d.Add(c.sprite->textureId());
        d.Add(c.sprite->textureVersion());
        const engine::SpriteRect r = c.sprite->rect();
        const int f[4] = {r.x, r.y, r.width, r.height};
        d.Bytes(f, sizeof f);
    } else {
        d.Add(std::uint64_t(0));
    }
    d.Add(int(c.fillMethod));
    d.Add(c.fillAmount);
    d.Add(c.fillOrigin);
    d.Add(c.fillClockwise);
    d.Add(c.preserveAspect);
    d.Add(std::string_view(c.material));
    d.Add(c.lines.size());
    for (const auto& line : c.lines) {
        d.Add(line.y);
        d.Add(line.height);
        d.Add(line.runs.size());
        for (const auto& run : line.runs) {
            d.Add(std::string_view(run.text));
            d.Add(run.color);
            d.Add(run.bold);
            d.Add(run.italic);
            d.Add(run.size);
            d.Add(std::string_view(run.font));
            d.Add(run.characterSpacing);
            d.Add(run.position.x);
            d.Add(run.position.y);
            d.Add(run.width);
        }
    }
}

// Where a command can leave pixels: its rect (turned about its centre), its text runs, which
// may overflow the rect, inside its clip; with a margin for smoothing at scaled edges.
Rect BoundsOf(const DrawCommand& c) {
    constexpr float kMargin = 6.0f;
    float x0 = c.rect.xMin(), y0 = c.rect.yMin(), x1 = c.rect.xMax(), y1 = c.rect.yMax();
    for (const auto& line : c.lines)
        for (const auto& run : line.runs) {
            x0 = std::min(x0, run.position.x);
            y0 = std::min(y0, std::min(run.position.y, line.y));
            // Half the font size is allowed beyond the measured width: a size 36 run of width 100
            // at x 10 reaches to 128.
            x1 = std::max(x1, run.position.x + run.width + run.size * 0.5f);
            y1 = std::max(y1, std::max(run.position.y, line.y) + std::max(line.height, run.size * 1.5f));
        }
    // A rotated box becomes the square around the circle through its corners, which is the same
    // for every angle: 60 x 80 has radius 50 and gives 100 x 100. Whole turns such as 360 count as
    // unrotated.
    if (std::fmod(std::fabs(c.rotation), 360.0f) > 1e-3f) {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        const float r = std::hypot(x1 - x0, y1 - y0) * 0.5f;
        x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    }
    Rect box{x0 - kMargin, y0 - kMargin, x1 - x0 + 2 * kMargin, y1 - y0 + 2 * kMargin};
    // Cut after the margin is added, so the margin cannot reach past the clip.
    if (c.clip) box = Rect::Intersect(box, *c.clip);
    return box;
}

void Grow(std::optional<Rect>& region, const Rect& r) {
    // Empty rects are skipped, since joining one, such as that of a fully clipped command, would
    // stretch the region towards a place where nothing is drawn.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    if (!region) {
        region = r;
        return;
    }
    const float x0 = std::min(region->x, r.x), y0 = std::min(region->y, r.y);
    const float x1 = std::max(region->xMax(), r.xMax()), y1 = std::max(region->yMax(), r.yMax());
    *region = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::uint64_t DrawList::Fingerprint() const {
    Digest d;
    d.Add(commands.size());
    for (const auto& c : commands) AddCommand(d, c);
    return d.Done();
}

DrawnFrame DrawList::Drawn() const {
    DrawnFrame frame;
    frame.digests.reserve(commands.size());
    frame.bounds.reserve(commands.size());
    for (const auto& c : commands) {
        Digest d;
        AddCommand(d, c);
        frame.digests.push_back(d.Done());
        frame.bounds.push_back(BoundsOf(c));
    }
    return frame;
}

// Commands are paired by index, so one inserted at the front shifts all later ones, and the region
// may grow to cover them too.
std::optional<Rect> DrawList::ChangedRegion(const DrawnFrame& before, const DrawnFrame& now, float canvasWidth,
                                            float canvasHeight, float largestShare) {
    // A pixel whose commands are the same at every place in both lists is drawn alike; so the
    // part to draw again is where a command differs from the one at its place in the other list,
    // in either list, or has no counterpart there (one list is longer).
    std::optional<Rect> region;
    const std::size_t common = std::min(before.digests.size(), now.digests.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (before.digests[i] == now.digests[i] && before.bounds[i] == now.bounds[i]) continue;
        Grow(region, before.bounds[i]);
        Grow(region, now.bounds[i]);
    }
    for (std::size_t i = common; i < before.bounds.size(); ++i) Grow(region, before.bounds[i]);
    for (std::size_t i = common; i < now.bounds.size(); ++i) Grow(region, now.bounds[i]);
    // Also reached when the changed commands all have empty bounds. The empty rect is a value,
    // distinct from the nullopt below that asks for a full redraw.
    if (!region) return Rect{0, 0, 0, 0};
    *region = Rect::Intersect(*region, Rect{0, 0, canvasWidth, canvasHeight});
    // Measured after cutting to the canvas, so parts outside it do not count. On 1080 x 1920 with
    // a share of 0.5, an area above 1036800 gives nullopt.
    if (region->width * region->height > largestShare * canvasWidth * canvasHeight) return std::nullopt;
    return region;
}

}  // namespace ui
