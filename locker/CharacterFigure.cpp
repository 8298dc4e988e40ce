/*
 * Assembles the object trees that show a wrestler: an animated figure, a layered picture, a
 * sliding strip of such pictures and a row of colour buttons. Each builder creates its objects
 * under the given parent, sets the components' fields and returns what the caller needs to drive
 * them. Layer supplies the stacked images of both the figure and the picture, and the strip's
 * pages are made with BuildCharacterPicture.
 */
#include "locker/CharacterFigure.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "locker/UICharacterVisualizer.h"
#include "screens/Parts.h"
#include "shell/widgets/MoveGridLayoutGroup.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayoutGroup.h"
#include "ui/Image.h"
#include "ui/RectMask.h"

namespace locker {

namespace {
// Layers of one holder fill the same area and keep their sprites' proportions. They ignore
// raycasts, so taps go through to what lies beneath.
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
    // Loaded for either sex, from the folder that SexFolderName gives.
    figure->_femaleDefaultHair =
        engine::Resources::LoadSprite("Character Animation Sprites/" + SexFolderName(sex) + "/DefaultHair/Bottom");
    return figure;
}

UICharacterVisualizer* BuildCharacterPicture(engine::GameObject* parent, std::string name) {
    engine::GameObject* holder = screens::Fill(parent, std::move(name));
    auto* picture = holder->AddComponent<UICharacterVisualizer>();
    // Child order is drawing order here too: the mask covers the hair, and the hair covers the
    // outfit.
    picture->_characterBaseImage = Layer(holder, "Base");
    picture->_characterOutfitImage = Layer(holder, "Outfit");
    picture->_characterHairImage = Layer(holder, "Hair");
    picture->_characterMaskImage = Layer(holder, "Mask");
    // Two named parts of one sheet; the path is fixed, as this builder is not told the sex.
    picture->_defaultHairSprite_full = engine::Resources::LoadSubSprite("Wardrobe/FeMale/DefaultHair", "full");
    picture->_defaultHairSprite_upper = engine::Resources::LoadSubSprite("Wardrobe/FeMale/DefaultHair", "upper");
    return picture;
}

EntryCarousel BuildEntryCarousel(engine::GameObject* parent) {
    EntryCarousel out;
    out.window = screens::Fill(parent, "Picture");
    out.window->AddComponent<ui::Image>()->color = screens::style::Surface;
    out.window->AddComponent<ui::RectMask>();
    out.entries = screens::Fill(out.window, "Entries");
    // Anchors and pivot meet in the window's top left corner, so the strip starts there at offset
    // (0, 0).
    out.entries->rect.anchorMin = out.entries->rect.anchorMax = out.entries->rect.pivot = {0.0f, 1.0f};
    out.entries->rect.anchoredPosition = {0.0f, 0.0f};
    auto* grid = out.entries->AddComponent<ui::GridLayoutGroup>();
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    // With a single row each further entry opens a new column, so the pages lie side by side, and
    // the mask on the window cuts off what is outside it.
    grid->constraintCount = 1;
    grid->startAxis = ui::GridLayoutGroup::Axis::Vertical;
    // One page per cell, each as large as the window it slides in.
    grid->cellsFitParent = true;
    out.carousel = out.entries->AddComponent<MoveGridLayoutGroup>();
    // The page out of view shrinks as it slides away.
    out.carousel->_notCurrentScale = 0.8f;
    out.carousel->_timeToLerp = 0.35f;
    // Captures nothing, so the caller can keep it and add pages after this function has returned.
    // The index only goes into the object's name.
    out.makeEntry = [](engine::GameObject* entries, int index) {
        engine::GameObject* entry = screens::Fill(entries, "Entry" + std::to_string(index));
        entry->AddComponent<ui::CanvasGroup>();
        return BuildCharacterPicture(entry, "Character");
    };
    return out;
}

ColorSwatches BuildColorSwatches(engine::GameObject* parent, std::function<void(int)> pick) {
    using namespace screens;
    ColorSwatches out;
    out.row = Height(Row(parent, "Colors", 20.0f, {300.0f, 300.0f, 0.0f, 0.0f}), 90.0f);
    for (int i = 0; i < 3; ++i) {
        // Each button holds its own copy of pick and of its index, so the callback receives 0, 1
        // or 2.
        ui::Button* swatch = LiteralButton(out.row, "Color" + std::to_string(i), "", [pick, i] { pick(i); }, Tone::Flat);
        // A fixed width: the row keeps its swatches even when some are hidden and shown again.
        Width(swatch->gameObject(), 104.0f);
        // An inset of 26 on each side leaves 104 - 26 - 26 = 52 of the swatch's width for the
        // inner colour.
        engine::GameObject* inner = Fill(swatch->gameObject(), "Secondary", {26, 26, 26, 26});
        inner->AddComponent<ui::Image>()->raycastTarget = false;
        // The large inset on one side leaves only a thin bar as the selection mark.
        engine::GameObject* selected = Fill(swatch->gameObject(), "Selected", {0, 0, 80, 0});
        selected->AddComponent<ui::Image>()->color = style::Accent;
        selected->GetComponent<ui::Image>()->raycastTarget = false;
        out.swatches.push_back(swatch->gameObject());
    }
    return out;
}

}  // namespace locker
