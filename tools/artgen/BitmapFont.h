#pragma once
#include <string>
#include <string_view>

#include "Canvas.h"

namespace artgen {

// A tiny block font of our own: A-Z and 0-9 on a 5 x 7 grid, drawn as rounded cells so the
// letters stay smooth when scaled up. Lower case is drawn as upper case; other characters
// (and spaces) leave a gap.
class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    static bool HasGlyph(char c);
    // Width in pixels of the text at a cell size (one cell = one grid square).
    static float TextWidth(std::string_view text, float cell);
    // Draws the text centred on (cx, cy), with cells of the given size.
    static void DrawCentred(Canvas& canvas, std::string_view text, float cx, float cy, float cell,
                            const Colour& colour);
    // The largest cell size at which the text fits into the box, capped at maxCell.
    static float FitCell(std::string_view text, float boxWidth, float boxHeight, float maxCell);
};

}  // namespace artgen
