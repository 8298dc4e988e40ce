#pragma once
#include "ui/LayoutGroup.h"

namespace ui {

// Cells of one size, filled row by row (or column by column) from the top-left corner. The
// number of columns (or rows) is fixed by the constraint, or as many as fit when flexible.
class GridLayoutGroup : public engine::Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };

    engine::Vec2 cellSize{100.0f, 100.0f};
    engine::Vec2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Axis startAxis = Axis::Horizontal;
    // Each cell as large as the parent's rect: the pages of a carousel sliding in a window.
    // The cells take the window's size in the layout pass, so a window just shown draws its
    // pages at their size in its first frame; the group's own offset scales with them, so the
    // same page stays in view (a carousel slides the group by whole cells).
    bool cellsFitParent = false;

    void Arrange() override;
    float PreferredSize(int axis) const override;
    // Columns and rows for n children at the group's current width (or height).
    void GridShape(int n, int& columns, int& rows) const;

private:
    void FitCellsToParent();
};

}  // namespace ui
