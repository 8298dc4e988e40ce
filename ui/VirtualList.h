#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/ObjectRef.h"

namespace ui {

class ScrollRect;

// A long list in a scroll view that makes only the rows a player can see, plus a few above
// and below, and reuses them as the list scrolls: a list of ten thousand rows costs a frame
// and memory what a list of one screen does.
//
// Rows are all `rowHeight` high, `spacing` apart, in `columns` columns (a grid of cells when
// more than one). `makeRow` makes one row under the content object and returns it (its
// widgets are made once); `bindRow` fills a row for an index, every time the row comes to
// show another index. Rows are placed by the list: stretched across their column, from the
// top of the content down. Keep nothing of a row but through bindRow: a row moves on to
// another index as soon as its own goes out of sight.
//
//   auto* list = ui::VirtualList::Create(panel, "Roster");
//   list->rowHeight = 160;
//   list->makeRow = [](engine::GameObject* content) { return MakeWrestlerRow(content); };
//   list->bindRow = [this](engine::GameObject* row, int i) { FillWrestlerRow(row, _roster[i]); };
//   list->SetCount(int(_roster.size()));
//
// SetCount after the data changes length; Refresh (or RefreshRow) when shown rows changed.
class VirtualList : public engine::Component {
public:
    std::function<engine::GameObject*(engine::GameObject* content)> makeRow;
    std::function<void(engine::GameObject* row, int index)> bindRow;
    float rowHeight = 120.0f;
    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    int columns = 1;
    // Rows made beyond each edge of the view, so that a fast scroll never shows a gap.
    int overscan = 2;

    // A scroll view (viewport with a mask, content anchored at its top) with a list on it.
    static VirtualList* Create(engine::GameObject* parent, std::string name);

    // How many rows the list holds; shown rows are bound again.
    void SetCount(int count);
    int count() const { return _count; }
    // Binds every shown row again (the data behind them changed).
    void Refresh();
    void RefreshRow(int index);
    // Scrolls so that the row is at the top of the view (as far as the list goes).
    void ScrollTo(int index);
    // The row showing this index, or null when it is not made now.
    engine::GameObject* RowFor(int index) const;
    // The indices made now: [firstMade, firstMade + madeCount).
    int firstMade() const { return _first; }
    int madeCount() const { return _shownCount; }
    // Rows made so far (the pool); it grows only with the view's height.
    std::size_t poolSize() const { return _pool.size(); }

    // Brings the made rows in line with the scroll position (each frame, and after changes).
    void Sync();

protected:
    void Start() override { Sync(); }
    void LateUpdate() override { Sync(); }

private:
    ScrollRect* scroll() const;
    void Place(engine::GameObject* row, int index) const;
    float ContentHeight() const;

    int _count = 0;
    int _first = 0;
    int _shownCount = 0;
    bool _rebindAll = false;
    std::vector<ObjectRef> _pool;  // _pool[i] shows index _indexOf[i] (-1: free)
    std::vector<int> _indexOf;
};

}  // namespace ui
