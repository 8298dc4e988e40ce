/*
 * Sets a region tab's caption, colours and drawing order, skipping widgets that are absent.
 */
#include "shell/widgets/UIWorldRegionTab.h"

#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"

void UIWorldRegionTab::SetContent(const std::string& p_text) {
    if (_tabText) _tabText->SetText(p_text);
}

void UIWorldRegionTab::SetSelected(bool p_selected) {
    if (_tabContainer) _tabContainer->color = p_selected ? _tabColorSelected : _tabColorNormal;
    if (_tabText) _tabText->color = p_selected ? _tabTextColorSelected : _tabTextColorNormal;
}

void UIWorldRegionTab::SetCanvasSortOrder(int p_int) {
    if (!_tabCanvas) return;
    _tabCanvas->overrideSorting = true;
    // The order counts from the base: with the default 100, a p_int of 2 gives 102.
    _tabCanvas->sortingOrder = _baseCanvasSortOrder + p_int;
}
