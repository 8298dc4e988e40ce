/*
 * Lays out children in cells of one size. GridShape turns the child count into columns and rows,
 * and both PreferredSize and Arrange start from it, so the size asked for and the placement rest
 * on the same shape. Arrange may first resize the cells to the parent, then aligns the filled
 * block inside the padding and hands the children to PlaceChild.
 */
#include "ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "ui/RectMath.h"

namespace ui {

// Divisions round up so that a part-filled last line counts: 7 children in 3 fixed columns give (7
// + 2) / 3 = 3 rows. A constraintCount below 1 is taken as 1, which keeps the divisor above zero.
void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    columns = rows = 0;
    if (n <= 0) return;
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = (n + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + count - 1) / count;
    } else {
        engine::Vec2 size = gameObject() ? RectMath::Size(gameObject()) : engine::Vec2{0, 0};
        float inner = size.x - padding.left - padding.right;
        // A row has one gap fewer than cells, so one spacing is added to the width: 320 inside,
        // cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps float rounding from
        // dropping a column that just fits.
        int fit = cellSize.x + spacing.x > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))) : n;
        columns = std::clamp(fit, 1, n);
        rows = (n + columns - 1) / columns;
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = 0, rows = 0;
    GridShape(n, cols, rows);
    // Two children under a fixed count of 5 ask for the width of two columns only.
    if (constraint == Constraint::FixedColumnCount) cols = std::min(cols, std::max(n, 1));
    if (axis == 0) {
        float w = cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0.0f;
        return padding.left + padding.right + w;
    }
    float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return padding.top + padding.bottom + h;
}

void GridLayoutGroup::FitCellsToParent() {
    engine::GameObject* window = gameObject()->parent();
    if (!window) return;
    const engine::Vec2 size = RectMath::Size(window);
    if (size.x <= 0.0f || size.y <= 0.0f || size == cellSize) return;
    // The group stands at a whole number of pitches (cell and gap) from its anchor, or between
    // two while it slides: it keeps that fraction of a pitch at the new size.
    engine::Vec2& at = gameObject()->rect.anchoredPosition;
    const engine::Vec2 oldPitch = cellSize + spacing;
    const engine::Vec2 newPitch = size + spacing;
    // With cells going from 100 to 200 and a gap of 10, an offset of -220 (two pitches of 110)
    // becomes -420 (two of 210).
    if (oldPitch.x > 0.0f) at.x *= newPitch.x / oldPitch.x;
    if (oldPitch.y > 0.0f) at.y *= newPitch.y / oldPitch.y;
    cellSize = size;
}

void GridLayoutGroup::Arrange() {
    // Has to come before GridShape and the block sizes, which read cellSize.
    if (cellsFitParent) FitCellsToParent();
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    int cols = 0, rows = 0;
    GridShape(n, cols, rows);
    if (n == 0) return;
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    // The block the children fill, for alignment inside the group.
    int usedCols, usedRows;
    if (startAxis == Axis::Horizontal) {
        usedCols = std::min(cols, n);
        usedRows = (n + cols - 1) / cols;
    } else {
        usedRows = std::min(rows, n);
        usedCols = (n + rows - 1) / rows;
    }
    engine::Vec2 size = RectMath::Size(gameObject());
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    // A block larger than the inner area starts at the padding edge, whatever the alignment.
    float x0 = padding.left + std::max(0.0f, innerW - blockW) * AnchorX(childAlignment);
    float y0 = padding.top + std::max(0.0f, innerH - blockH) * AnchorYFromTop(childAlignment);
    for (int i = 0; i < n; ++i) {
        int col, row;
        if (startAxis == Axis::Horizontal) {
            col = i % cols;
            row = i / cols;
        } else {
            row = i % rows;
            col = i / rows;
        }
        PlaceChild(kids[static_cast<std::size_t>(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
                   cellSize.x, cellSize.y);
    }
}

}  // namespace ui
