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

    void Arrange() override;
    float PreferredSize(int axis) const override;
    // Columns and rows for n children at the group's current width (or height).
    void GridShape(int n, int& columns, int& rows) const;
};

}  // namespace ui
