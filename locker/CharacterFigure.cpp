#include "locker/CharacterFigure.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "locker/UICharacterVisualizer.h"
#include "screens/Parts.h"
#include "ui/Image.h"

namespace locker {

namespace {
ui::Image* Layer(engine::GameObject* parent, const char* name) {
    auto* image = screens::Fill(parent, name)->AddComponent<ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = ui::Color::White();
    return image;
}
}  // namespace

UICharacterAnimatedVisualizer* BuildCharacterFigure(engine::GameObject* parent, std::string name, Enums::Sex sex) {
    engine::GameObject* holder = screens::Fill(parent, std::move(name));
    auto* figure = holder->AddComponent<UICharacterAnimatedVisualizer>();
    // Drawn in child order: what falls behind the head first, the face items last.
    figure->_hairMaskBackSprite = Layer(holder, "Back");
    figure->_outfitSprite = Layer(holder, "Body");
    figure->_faceSprite = Layer(holder, "Face");
    figure->_hairMaskSprite = Layer(holder, "Front");
    figure->_femaleDefaultHair =
        engine::Resources::LoadSprite("Character Animation Sprites/" + SexFolderName(sex) + "/DefaultHair/Bottom");
    return figure;
}

UICharacterVisualizer* BuildCharacterPicture(engine::GameObject* parent, std::string name) {
    engine::GameObject* holder = screens::Fill(parent, std::move(name));
    auto* picture = holder->AddComponent<UICharacterVisualizer>();
    picture->_characterBaseImage = Layer(holder, "Base");
    picture->_characterOutfitImage = Layer(holder, "Outfit");
    picture->_characterHairImage = Layer(holder, "Hair");
    picture->_characterMaskImage = Layer(holder, "Mask");
    picture->_defaultHairSprite_full = engine::Resources::LoadSubSprite("Wardrobe/FeMale/DefaultHair", "full");
    picture->_defaultHairSprite_upper = engine::Resources::LoadSubSprite("Wardrobe/FeMale/DefaultHair", "upper");
    return picture;
}

}  // namespace locker
