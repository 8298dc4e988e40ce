/*
 * Keeps a small pool of row objects and moves them over a long range of indices as the content
 * scrolls. Sync does the work: it sizes the content, turns the scroll position into a range of
 * indices, frees pooled rows that left it and places and binds rows for indices that came in.
 * SetCount and Refresh ask for a full rebind through _rebindAll, ScrollTo moves the content, and
 * then they run Sync too. _pool and _indexOf are parallel arrays and must change together.
 */
#include "ui/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "ui/Image.h"
#include "ui/RectMask.h"
#include "ui/RectMath.h"
#include "ui/ScrollRect.h"
#include "ui/Widgets.h"

namespace ui {

// The content gets no layout group or size fitter, unlike the one in Widgets::CreateScrollView,
// because Place and Sync set row positions and content height themselves. No row is made until the
// caller sets makeRow.
VirtualList* VirtualList::Create(engine::GameObject* parent, std::string name) {
    engine::Scene* scene = parent ? parent->scene() : engine::Scene::current();
    engine::GameObject* g = scene->CreateObject(std::move(name), parent);
    g->rect.sizeDelta = {800, 1000};
    g->AddComponent<Image>()->color = Color::Clear();
    ScrollRect* sr = g->AddComponent<ScrollRect>();
    engine::GameObject* viewport = Widgets::CreatePanel(g, "Viewport");
    viewport->AddComponent<RectMask>();
    engine::GameObject* content = Widgets::CreatePanel(viewport, "Content");
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.anchoredPosition = {0, 0};
    content->rect.sizeDelta = {0, 0};
    sr->viewport = viewport;
    sr->content = content;
    return g->AddComponent<VirtualList>();
}

ScrollRect* VirtualList::scroll() const { return gameObject() ? gameObject()->GetComponent<ScrollRect>() : nullptr; }

// Spacing lies between rows only. Ten items in 3 columns make (10 + 2) / 3 = 4 rows; at height 120
// and spacing 10 that is 480 + 30 = 510, plus the paddings.
float VirtualList::ContentHeight() const {
    const int cols = std::max(1, columns);
    const int rows = (_count + cols - 1) / cols;
    if (rows <= 0) return paddingTop + paddingBottom;
    return paddingTop + paddingBottom + float(rows) * rowHeight + float(rows - 1) * spacing;
}

// Index 7 in 3 columns is row 2, column 1: anchored from 1/3 to 2/3 of the width, and with height
// 120 and spacing 10 its top sits 260 below the top padding.
void VirtualList::Place(engine::GameObject* row, int index) const {
    const int cols = std::max(1, columns);
    const int r = index / cols, c = index % cols;
    row->rect.anchorMin = {float(c) / float(cols), 1.0f};
    row->rect.anchorMax = {float(c + 1) / float(cols), 1.0f};
    row->rect.pivot = {0.5f, 1.0f};
    row->rect.sizeDelta = {0.0f, rowHeight};
    row->rect.anchoredPosition = {0.0f, -(paddingTop + float(r) * (rowHeight + spacing))};
}

void VirtualList::SetCount(int count) {
    _count = std::max(0, count);
    _rebindAll = true;
    Sync();
}

void VirtualList::Refresh() {
    _rebindAll = true;
    Sync();
}

void VirtualList::RefreshRow(int index) {
    if (engine::GameObject* row = RowFor(index); row && bindRow) bindRow(row, index);
}

engine::GameObject* VirtualList::RowFor(int index) const {
    for (std::size_t i = 0; i < _pool.size(); ++i)
        if (_indexOf[i] == index) return _pool[i].get();
    return nullptr;
}

void VirtualList::ScrollTo(int index) {
    ScrollRect* sr = scroll();
    engine::GameObject* content = sr ? sr->content.get() : nullptr;
    engine::GameObject* view = sr ? sr->viewportObject() : nullptr;
    if (!content || !view) return;
    const int cols = std::max(1, columns);
    const float viewH = RectMath::Size(view).y;
    const float top = paddingTop + float(std::clamp(index, 0, std::max(0, _count - 1)) / cols) * (rowHeight + spacing);
    // Without padding or spacing, 50 rows of 120 in a view of 1000 scroll at most 5000, so asking
    // for row 45 (top 5400) stops at 5000.
    content->rect.anchoredPosition.y = std::clamp(top, 0.0f, std::max(0.0f, ContentHeight() - viewH));
    Sync();
}

void VirtualList::Sync() {
    ScrollRect* sr = scroll();
    engine::GameObject* content = sr ? sr->content.get() : nullptr;
    engine::GameObject* view = sr ? sr->viewportObject() : nullptr;
    // Returning here leaves _rebindAll set, so the rebind still happens once makeRow is there.
    if (!content || !view || !makeRow) return;
    content->rect.sizeDelta.y = ContentHeight();
    // Rows someone else destroyed leave the pool.
    for (std::size_t i = _pool.size(); i-- > 0;)
        if (!_pool[i].get() || _pool[i]->IsBeingDestroyed()) {
            _pool.erase(_pool.begin() + std::ptrdiff_t(i));
            _indexOf.erase(_indexOf.begin() + std::ptrdiff_t(i));
        }

    // Which rows the view sees: the content's top edge has moved up by its anchored y.
    const int cols = std::max(1, columns);
    // At least 1, so a zero row height can't cause a division by zero below.
    const float pitch = std::max(1.0f, rowHeight + spacing);
    const float viewH = RectMath::Size(view).y;
    const float scrolled = content->rect.anchoredPosition.y - paddingTop;
    const int rows = (_count + cols - 1) / cols;
    // With row height 160, a view of 1000 and 400 scrolled: floor(2.5) - 2 = 0 and ceil(8.75) + 2
    // = 11, so rows 0 to 10 are made.
    int firstRow = int(std::floor(scrolled / pitch)) - overscan;
    int lastRow = int(std::ceil((scrolled + viewH) / pitch)) + overscan;  // exclusive
    firstRow = std::clamp(firstRow, 0, rows);
    lastRow = std::clamp(lastRow, firstRow, rows);
    const int first = firstRow * cols;
    const int end = std::min(_count, lastRow * cols);

    // Free the rows whose index went out of range, then give them to the indices that came in.
    for (std::size_t i = 0; i < _pool.size(); ++i)
        if (_indexOf[i] >= 0 && (_indexOf[i] < first || _indexOf[i] >= end)) _indexOf[i] = -1;
    std::size_t nextFree = 0;
    // nextFree only moves forward within one pass, which works because the caller fills each slot
    // it gets before asking again.
    auto takeFree = [&]() -> std::size_t {
        while (nextFree < _pool.size() && _indexOf[nextFree] >= 0) ++nextFree;
        if (nextFree < _pool.size()) return nextFree;
        engine::GameObject* row = makeRow(content);
        if (!row) return std::size_t(-1);
        if (row->parent() != content) row->SetParent(content);
        _pool.push_back(row);
        _indexOf.push_back(-1);
        return nextFree = _pool.size() - 1;
    };
    std::vector<bool> made(std::size_t(std::max(0, end - first)), false);
    for (std::size_t i = 0; i < _pool.size(); ++i)
        if (_indexOf[i] >= 0) made[std::size_t(_indexOf[i] - first)] = true;
    for (int index = first; index < end; ++index) {
        if (made[std::size_t(index - first)]) {
            // Rows that stay in range are placed again only here, so a change of rowHeight,
            // spacing or columns needs a Refresh to move them.
            if (_rebindAll && bindRow) {
                engine::GameObject* row = RowFor(index);
                Place(row, index);
                bindRow(row, index);
            }
            continue;
        }
        std::size_t slot = takeFree();
        if (slot == std::size_t(-1)) break;
        _indexOf[slot] = index;
        engine::GameObject* row = _pool[slot].get();
        Place(row, index);
        if (!row->activeSelf()) row->SetActive(true);
        if (bindRow) bindRow(row, index);
    }
    for (std::size_t i = 0; i < _pool.size(); ++i)
        if (_indexOf[i] < 0 && _pool[i]->activeSelf()) _pool[i]->SetActive(false);
    _first = first;
    _shownCount = end - first;
    _rebindAll = false;
}

}  // namespace ui
