/*
 * Keeps the open panels in a list, last on top, and shows or hides them as it changes. Opening,
 * closing and querying first prune entries whose panel was hidden or destroyed elsewhere; those
 * leave without their callback running. A closing entry is taken off the list before its callback
 * runs, so the callback can use the stack again.
 */
#include "screens/PanelStack.h"

#include <algorithm>

#include "ui/Canvas.h"

namespace screens {

namespace {

bool Showing(const engine::GameObject* panel) {
    return panel && !panel->IsBeingDestroyed() && panel->activeSelf();
}

}  // namespace

void PanelStack::Prune() const {
    std::erase_if(_open, [](const Entry& e) { return !Showing(e.panel); });
}

void PanelStack::Reorder() {
    // With the default base of 100, three panels get 100, 110 and 120; numbering afresh closes
    // gaps left by removed entries.
    int order = baseOrder;
    for (Entry& e : _open) {
        auto* canvas = e.panel->GetComponent<ui::Canvas>();
        if (!canvas) canvas = e.panel->AddComponent<ui::Canvas>();
        canvas->SetOrder(order);
        order += OrderStep;
    }
}

void PanelStack::Open(engine::GameObject* panel, std::function<void()> onClosed) {
    if (!panel) return;
    Prune();
    // Reopening a panel discards its old callback without running it; the one passed now takes its
    // place.
    std::erase_if(_open, [panel](const Entry& e) { return e.panel == panel; });
    _open.push_back({panel, std::move(onClosed)});
    panel->SetActive(true);
    Reorder();
}

void PanelStack::CloseEntry(Entry entry) {
    entry.panel->SetActive(false);
    if (entry.onClosed) entry.onClosed();
}

bool PanelStack::CloseTop() {
    Prune();
    if (_open.empty()) return false;
    Entry top = std::move(_open.back());
    _open.pop_back();
    CloseEntry(std::move(top));
    return true;
}

bool PanelStack::Close(engine::GameObject* panel) {
    Prune();
    auto it = std::find_if(_open.begin(), _open.end(), [panel](const Entry& e) { return e.panel == panel; });
    if (it == _open.end()) return false;
    while (!_open.empty()) {
        Entry top = std::move(_open.back());
        _open.pop_back();
        // Compared before the entry is moved away. Panels close from the top down, and one opened
        // by a callback meanwhile is closed too.
        const bool last = top.panel == panel;
        CloseEntry(std::move(top));
        if (last) break;
    }
    return true;
}

void PanelStack::CloseAll() {
    while (CloseTop()) {
    }
}

bool PanelStack::IsOpen(const engine::GameObject* panel) const {
    Prune();
    return std::any_of(_open.begin(), _open.end(), [panel](const Entry& e) { return e.panel == panel; });
}

engine::GameObject* PanelStack::Top() const {
    Prune();
    return _open.empty() ? nullptr : _open.back().panel;
}

std::size_t PanelStack::Count() const {
    Prune();
    return _open.size();
}

PanelStack* PanelStack::Of(const engine::GameObject* obj) {
    return obj ? obj->GetComponentInParent<PanelStack>() : nullptr;
}

}  // namespace screens
