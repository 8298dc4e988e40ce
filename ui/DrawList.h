#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

namespace engine {
class Sprite;
class GameObject;
}  // namespace engine

namespace ui {

// How an image is partly drawn (a progress bar, a radial timer).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left (the sweep starts at that edge's middle).
using FillOrigin = int;

// One glyph run of a laid-out line: a stretch of text with one style.
struct TextRun {
    std::string text;          // UTF-8, already upper-cased where a case tag asked for it
    Color color;               // alpha already multiplied by every group above the label
    bool bold = false;
    bool italic = false;
    float size = 36.0f;        // font size in reference-canvas pixels
    std::string font;          // font name the label asked for ("" = the default font)
    float characterSpacing = 0.0f;  // extra pixels after every character
    engine::Vec2 position;     // draw space: top-left of the run's line box
    float width = 0.0f;        // measured width including spacing
};

struct TextLine {
    std::vector<TextRun> runs;
    float y = 0.0f;       // draw space: top of the line box
    float height = 0.0f;  // line height
    float width = 0.0f;   // sum of the runs' widths
};

// One thing to draw, in draw order. Rects are in draw space (reference canvas pixels, origin
// top-left, y down). Fully transparent things are left out of the list.
struct DrawCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;
    float rotation = 0.0f;  // degrees about the rect's centre
    // The object that asked for this command: valid while that object lives (tests, debugging).
    const engine::GameObject* source = nullptr;
    std::optional<Rect> clip;  // draw only inside this (scroll viewports, masks)
    std::optional<Rect> hole;  // draw only outside this (an overlay with a highlight cut out)

    // Image: an image without a sprite is a plain rectangle in its colour.
    Color color;  // alpha is the effective alpha (own alpha x every canvas group above)
    std::shared_ptr<const engine::Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite inside the rect keeping its shape, centred
    std::string material;  // "" = normal; a named look such as "Locked" (drawn greyed)

    // Text: laid-out lines; the renderer only draws the runs at their positions.
    std::vector<TextLine> lines;
};

// What a list drew, command by command: each command's digest and where it can leave pixels.
struct DrawnFrame {
    std::vector<std::uint64_t> digests;
    std::vector<Rect> bounds;
};

struct DrawList {
    std::vector<DrawCommand> commands;

    // Every text run's text, in draw order, joined by '\n' between lines and commands.
    std::string AllText() const;
    // True when any text command shows `needle` (within one run or across a line's runs).
    bool ContainsText(std::string_view needle) const;
    // The commands a given object produced.
    std::vector<const DrawCommand*> CommandsOf(const engine::GameObject* source) const;
    // A digest of everything the list would draw: two lists that draw alike have the same one,
    // and a list that draws anything differently (a moved rect, a new colour, a changed text,
    // new pixels in a sprite's texture) almost surely another. The window skips drawing a
    // frame whose list has the digest of the one on the screen.
    std::uint64_t Fingerprint() const;
    DrawnFrame Drawn() const;
    // The part of the canvas that differs between two drawn frames: the old and new places of
    // every command that changed, came or went, or an empty rect when nothing did. Nothing when
    // the whole picture is better drawn again: the part is over `largestShare` of the canvas.
    static std::optional<Rect> ChangedRegion(const DrawnFrame& before, const DrawnFrame& now, float canvasWidth,
                                             float canvasHeight, float largestShare);
};

}  // namespace ui
