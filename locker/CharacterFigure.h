#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/Enums.h"

namespace engine {
class GameObject;
}
class MoveGridLayoutGroup;
class UICharacterAnimatedVisualizer;
class UICharacterVisualizer;

// Builders of the wrestler's pictures for screens: each fills its parent with four stacked
// layers and wires the widget to them.
namespace locker {

// The moving figure of one sex ("<name>"), layers "Back", "Body", "Face", "Front".
UICharacterAnimatedVisualizer* BuildCharacterFigure(engine::GameObject* parent, std::string name, Enums::Sex sex);
// The still picture ("<name>"), layers "Base", "Outfit", "Hair", "Mask".
UICharacterVisualizer* BuildCharacterPicture(engine::GameObject* parent, std::string name);

// A paged carousel of wrestler pictures: a masked window ("Picture") under `parent` whose
// "Entries" grid slides one window-wide page at a time; the cells follow the window's size.
struct EntryCarousel {
    engine::GameObject* window = nullptr;
    engine::GameObject* entries = nullptr;
    MoveGridLayoutGroup* carousel = nullptr;
    // Makes entry `index`'s picture under the entries ("Entry<index>/Character").
    std::function<UICharacterVisualizer*(engine::GameObject* parent, int index)> makeEntry;
};
EntryCarousel BuildEntryCarousel(engine::GameObject* parent);

// The row of three colour swatches ("Colors") under `parent`; tapping swatch i calls pick(i).
// Each swatch holds its second colour ("Secondary") and the mark of the chosen one ("Selected").
struct ColorSwatches {
    engine::GameObject* row = nullptr;
    std::vector<engine::GameObject*> swatches;
};
ColorSwatches BuildColorSwatches(engine::GameObject* parent, std::function<void(int)> pick);

}  // namespace locker
