/*
 * Builds a row of tab buttons over a set of pages and switches between them. The builder adds one
 * button face and one page for each tab, so an index means the same tab in both lists. A click
 * goes through Select, which shows one page, recolours the tabs and then raises the event.
 */
#include "screens/TabPages.h"

#include <algorithm>

namespace screens {

void TabPages::Select(int index) {
    if (_pages.empty()) return;
    // With three pages, 7 becomes 2 and -1 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        const bool shown = static_cast<int>(i) == index;
        _pages[i]->SetActive(shown);
        if (_tabFaces[i]) _tabFaces[i]->color = ToneColor(shown ? Tone::Primary : Tone::Quiet);
        if (ui::Text* caption = CaptionOf(_tabFaces[i]->gameObject()->GetComponent<ui::Button>()))
            caption->color = shown ? style::TextOnLight : style::Text;
    }
    // Stored before the event is raised, so a listener asking for current() gets the new page.
    _current = index;
    selected.Invoke(index);
}

engine::GameObject* TabPages::page(int index) const {
    return index >= 0 && index < static_cast<int>(_pages.size()) ? _pages[static_cast<std::size_t>(index)] : nullptr;
}

TabPages* BuildTabPages(engine::GameObject* parent, std::string name, std::vector<Tab> tabs, float tabHeight) {
    // In a page the tabs take the room the others leave.
    engine::GameObject* root = Flex(Column(parent, std::move(name), style::Gap));
    auto* set = root->AddComponent<TabPages>();
    engine::GameObject* row = Height(Row(root, "Tabs", 8.0f), tabHeight);
    engine::GameObject* pages = Flex(Fill(root, "Pages"));
    int first = 0;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Tab& tab = tabs[i];
        // When several tabs are marked, the last one wins.
        if (tab.selected) first = static_cast<int>(i);
        const int index = static_cast<int>(i);
        std::function<void()> then = std::move(tab.onClick);
        ui::Button* button = Button(row, tab.name, tab.caption, [set, index, then] {
            set->Select(index);
            if (then) then();
        }, Tone::Quiet, style::type::Label);
        set->_tabFaces.push_back(button->gameObject()->GetComponent<ui::Image>());
        engine::GameObject* page = Column(pages, tab.name, style::Gap);
        FillParent(page);
        set->_pages.push_back(page);
    }
    // Waits until both lists are filled, and does not run the chosen tab's onClick.
    set->Select(first);
    return set;
}

}  // namespace screens
