#pragma once
#include <string>

#include "data/Enums.h"

namespace engine {
class GameObject;
}
class UICharacterAnimatedVisualizer;
class UICharacterVisualizer;

// Builders of the wrestler's pictures for screens: each fills its parent with four stacked
// layers and wires the widget to them.
namespace locker {

// The moving figure of one sex ("<name>"), layers "Back", "Body", "Face", "Front".
UICharacterAnimatedVisualizer* BuildCharacterFigure(engine::GameObject* parent, std::string name, Enums::Sex sex);
// The still picture ("<name>"), layers "Base", "Outfit", "Hair", "Mask".
UICharacterVisualizer* BuildCharacterPicture(engine::GameObject* parent, std::string name);

}  // namespace locker
