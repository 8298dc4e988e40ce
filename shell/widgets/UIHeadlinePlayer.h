#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "ui/Geometry.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

// The player's side of the top bar: level, money and miles, and a ring filling with the over
// gained towards the next level. The champion look swaps the backdrop, the value field and the
// ring colours.
class UIHeadlinePlayer : public engine::Component {
public:
    ui::Text* _level = nullptr;
    ui::Text* _money = nullptr;
    ui::Text* _miles = nullptr;
    ui::Image* _backdropImage = nullptr;
    ui::Image* _valueFieldImage = nullptr;
    ui::Image* _outerCircle = nullptr;
    ui::Image* _innerCircle = nullptr;
    ui::Image* _progressEmptyCircle = nullptr;
    ui::Image* _progressFillCircle = nullptr;  // a radial fill
    std::shared_ptr<const engine::Sprite> _backdropNormalSprite;
    std::shared_ptr<const engine::Sprite> _backdropChampionSprite;
    std::shared_ptr<const engine::Sprite> _valueFieldNormalSprite;
    std::shared_ptr<const engine::Sprite> _valueFieldChampionSprite;
    ui::Color _baseCircleNormalColor = ui::Color::White();
    ui::Color _baseCircleChampionColor = ui::Color::White();
    ui::Color _emptyCircleNormalColor = ui::Color::White();
    ui::Color _emptyCircleChampionColor = ui::Color::White();
    ui::Color _fillCircleNormalColor = ui::Color::White();
    ui::Color _fillCircleChampionColor = ui::Color::White();

    // From the player record; nothing changes while no record is loaded.
    void UpdateContent();
    void SetNormal();
    void SetChampion();

private:
    void Apply(bool champion);
};
