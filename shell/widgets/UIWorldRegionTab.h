#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/Geometry.h"

namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui

// One region tab of the world screen, on a canvas of its own so that the selected tab can be
// drawn above its neighbours.
class UIWorldRegionTab : public engine::Component {
public:
    engine::Event<int> selected;
    ui::Image* _tabContainer = nullptr;
    ui::Text* _tabText = nullptr;
    ui::Canvas* _tabCanvas = nullptr;
    int _baseCanvasSortOrder = 100;
    ui::Color _tabColorNormal = ui::Color::White();
    ui::Color _tabTextColorNormal = ui::Color::White();
    ui::Color _tabColorSelected = ui::Color::White();
    ui::Color _tabTextColorSelected = ui::Color::White();
    int _id = 0;

    void SetContent(const std::string& p_text);
    void SetID(int p_id) { _id = p_id; }
    void SetSelected(bool p_selected);
    void SetCanvasSortOrder(int p_int);
    void TabButton() { selected.Invoke(_id); }
};
