#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "screens/Parts.h"

namespace screens {

// Tabs over pages (a hub's territories, bookings and contracts): a row of tab buttons
// "<name>/Tabs/<tab>" over the pages "<name>/Pages/<tab>", each a column. One page shows at a
// time; its tab wears the accent colour.
class TabPages : public engine::Component {
public:
    engine::Event<int> selected;  // raised with the index of the page just shown

    // Shows that page (clamped to the pages there are) and marks its tab.
    void Select(int index);
    int current() const { return _current; }
    engine::GameObject* page(int index) const;
    std::size_t count() const { return _pages.size(); }

private:
    friend TabPages* BuildTabPages(engine::GameObject*, std::string, std::vector<Tab>, float);
    std::vector<engine::GameObject*> _pages;
    std::vector<ui::Image*> _tabFaces;
    int _current = -1;
};

// Builds the tabs and their pages; the first tab is selected (or the one marked selected). A
// tab's onClick runs after its page is shown.
TabPages* BuildTabPages(engine::GameObject* parent, std::string name, std::vector<Tab> tabs,
                        float tabHeight = 110.0f);

}  // namespace screens
