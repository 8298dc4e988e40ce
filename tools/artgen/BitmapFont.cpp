/*
 * Draws capital letters and digits as filled shapes from a built-in table of 5 by 7 cell patterns.
 * FitCell turns a box into a cell size, TextWidth gives the width at that size, and DrawCentred
 * places the text and paints it. All three rely on the same spacing, five cells plus one of gap,
 * so a change to it must reach each of them. Neighbouring cells are joined into rounded strokes,
 * so the letters do not look like separate squares.
 */
#include "BitmapFont.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace artgen {

namespace {

// Rows top to bottom, '#' marks a filled cell.
const char* Glyph(char c) {
    // Each string holds 35 characters, seven rows of five without separators: 'T' starts with
    // "#####" for its bar, then "  #  " for the stem. A string of another length would shift rows
    // or be read past its end. Small letters share the capitals' patterns, and the cast is needed
    // because toupper does not accept negative values.
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'A': return " ### #   ##   #######   ##   ##   #";
        case 'B': return "#### #   ##   ##### #   ##   ##### ";
        case 'C': return " ### #   ##    #    #    #   # ### ";
        case 'D': return "#### #   ##   ##   ##   ##   ##### ";
        case 'E': return "######    #    #### #    #    #####";
        case 'F': return "######    #    #### #    #    #    ";
        case 'G': return " ### #   ##    # ####   ##   # ####";
        case 'H': return "#   ##   ##   #######   ##   ##   #";
        case 'I': return " ###   #    #    #    #    #   ### ";
        case 'J': return "  ###   #    #    #    ##   # ###  ";
        case 'K': return "#   ##  # # #  ##   # #  #  # #   #";
        case 'L': return "#    #    #    #    #    #    #####";
        case 'M': return "#   ### ### # ##   ##   ##   ##   #";
        case 'N': return "#   ###  ## # ##  ###   ##   ##   #";
        case 'O': return " ### #   ##   ##   ##   ##   # ### ";
        case 'P': return "#### #   ##   ##### #    #    #    ";
        case 'Q': return " ### #   ##   ##   ## # ##  #  ## #";
        case 'R': return "#### #   ##   ##### # #  #  # #   #";
        case 'S': return " #####    #     ###     #    ##### ";
        case 'T': return "#####  #    #    #    #    #    #  ";
        case 'U': return "#   ##   ##   ##   ##   ##   # ### ";
        case 'V': return "#   ##   ##   ##   ##   # # #   #  ";
        case 'W': return "#   ##   ##   ##   ## # ### ###   #";
        case 'X': return "#   ##   # # #   #   # # #   ##   #";
        case 'Y': return "#   ##   # # #   #    #    #    #  ";
        case 'Z': return "#####    #   #   #   #   #    #####";
        case '0': return " ### #   ##  ### # ###  ##   # ### ";
        case '1': return "  #   ##    #    #    #    #   ### ";
        case '2': return " ### #   #    #   #   #   #   #####";
        case '3': return "#####    #   #   ##     ##   # ### ";
        case '4': return "   #   ##  # # #  #######   #    # ";
        case '5': return "######    ####     #    ##   # ### ";
        case '6': return "  ##  #   #    #### #   ##   # ### ";
        case '7': return "#####    #   #   #   #    #    #   ";
        case '8': return " ### #   ##   # ### #   ##   # ### ";
        case '9': return " ### #   ##   # ####    #   #  ##  ";
        default: return nullptr;
    }
}

}  // namespace

bool BitmapFont::HasGlyph(char c) { return Glyph(c) != nullptr; }

float BitmapFont::TextWidth(std::string_view text, float cell) {
    // Without this, the formula would give minus one cell. Two characters give 2 * 6 - 1 = 11
    // cells.
    if (text.empty()) return 0.0f;
    // Each character takes five cells, with one cell between characters.
    return (static_cast<float>(text.size()) * (kGlyphWidth + 1) - 1) * cell;
}

float BitmapFont::FitCell(std::string_view text, float boxWidth, float boxHeight, float maxCell) {
    if (text.empty()) return maxCell;
    float byWidth = boxWidth / ((static_cast<float>(text.size()) * (kGlyphWidth + 1) - 1));
    float byHeight = boxHeight / kGlyphHeight;
    // The lower limit of 1 outranks the box: 20 characters need 119 cells, so in a box 52 wide the
    // text comes out 119 wide and overflows.
    return std::max(1.0f, std::min({maxCell, byWidth, byHeight}));
}

void BitmapFont::DrawCentred(Canvas& canvas, std::string_view text, float cx, float cy, float cell,
                             const Colour& colour) {
    float x = cx - TextWidth(text, cell) * 0.5f;
    float y = cy - kGlyphHeight * cell * 0.5f;
    // Subtracted at the near edges and added at the far ones, this enlarges each box by 2% of a
    // cell, so adjoining boxes overlap without a seam.
    float inset = cell * 0.02f;
    float round = cell * 0.3f;
    for (char c : text) {
        if (const char* g = Glyph(c)) {
            // Positions outside the grid count as empty, so the neighbour tests below need no edge
            // cases. Without the column check, column 5 would read the first cell of the next row.
            auto on = [g](int row, int col) {
                return row >= 0 && row < kGlyphHeight && col >= 0 && col < kGlyphWidth &&
                       g[row * kGlyphWidth + col] == '#';
            };
            // Both corner cells are included, hence the + 1 on the far side.
            auto box = [&](int row0, int col0, int row1, int col1) {
                float x0 = x + col0 * cell - inset, y0 = y + row0 * cell - inset;
                float x1 = x + (col1 + 1) * cell + inset, y1 = y + (row1 + 1) * cell + inset;
                canvas.Fill(shapes::RoundedBox(x0, y0, x1, y1, round), colour, Bounds{x0, y0, x1, y1});
            };
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int col = 0; col < kGlyphWidth; ++col) {
                    if (!on(row, col)) continue;
                    bool right = on(row, col + 1), down = on(row + 1, col);
                    // Joins go only right and down, since the left and upper neighbours have
                    // already drawn theirs. Three cells in a row become two overlapping boxes,
                    // which leaves rounded corners only at the ends.
                    if (right) box(row, col, row, col + 1);
                    if (down) box(row, col, row + 1, col);
                    // Only a cell with no direct neighbour still needs a box of its own.
                    if (!right && !down && !on(row, col - 1) && !on(row - 1, col)) box(row, col, row, col);
                    // Diagonal steps become one slanted stroke instead of two touching corners.
                    for (int dc : {-1, 1}) {
                        // A slanted stroke is drawn only if both cells beside the step are empty;
                        // otherwise the boxes already connect the corner. In 'X', the cell at row
                        // 1, column 0 joins row 2, column 1 this way. Looking only downwards draws
                        // each step once.
                        if (on(row + 1, col + dc) && !on(row, col + dc) && !on(row + 1, col)) {
                            float ax = x + (col + 0.5f) * cell, ay = y + (row + 0.5f) * cell;
                            float bx = ax + dc * cell, by = ay + cell;
                            float r = cell * 0.5f;
                            canvas.Fill(shapes::Capsule(ax, ay, bx, by, r), colour,
                                        Bounds{std::min(ax, bx) - r, ay - r, std::max(ax, bx) + r, by + r});
                        }
                    }
                }
            }
        }
        // Characters without a pattern move on too, so a space leaves a gap and the total agrees
        // with TextWidth.
        x += (kGlyphWidth + 1) * cell;
    }
}

}  // namespace artgen
