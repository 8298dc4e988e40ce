#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shell/LanguageCtrl.h"

class ItemWardrobeData;
class UICharacterVisualizer;
namespace ui {
class Text;
}
namespace engine {
class GameObject;
}

// The locker's wardrobe page: gear (owned outfits), face (owned masks and the beards of the
// wrestler's sex) and hair (the hair of the wrestler's sex). One entry is in view at a time;
// its button puts the item on (or takes it off when it is worn), keeping a colour picked on
// its swatches. The last entry of a category is its "none": the default outfit, no mask, no
// hair (a woman's hair category has none: she keeps her hair).
class LockerClothingManager : public LanguageCtrl {
public:
    void LangSelect() override {
        if (_open) ShowSelected();
    }
    enum Category { Gear = 0, Face = 1, Hair = 2 };
    static constexpr int DefaultId = -2;

    int _currentCategory = Gear;
    std::vector<std::shared_ptr<ItemWardrobeData>> _itemList;
    // Entry ids in display order: item indexes, then DefaultId when the category has one.
    std::vector<int> _entryIds;
    int _currentIndex = 0;

    // Scene fields (any may be missing).
    engine::GameObject* _clothingScreen = nullptr;
    UICharacterVisualizer* _characterVisualizer = nullptr;
    ui::Text* _nameText = nullptr;
    ui::Text* _buttonText = nullptr;
    ui::Text* _pageText = nullptr;
    std::vector<engine::GameObject*> _swatchList;
    engine::GameObject* _tabMarks[3] = {nullptr, nullptr, nullptr};
    // The tutorial's guide while the new gear is to be worn (APPLY_GEAR).
    engine::GameObject* _blackGuide1 = nullptr;
    void ActivateTutorial();

    void Activate();
    void Deactivate();
    bool IsOpen() const { return _open; }
    void SelectedCategory(int p_id);
    void NextItem();
    void BackItem();
    void PickColor(int index);
    // The entry in view's button.
    void ApplyButton() { ItemSelected(CurrentId()); }
    void ItemSelected(int p_id);

    int CurrentId() const;
    const std::shared_ptr<ItemWardrobeData>& CurrentItem() const;
    // "apply_btn" or "remove_btn" for the entry with that id.
    std::string ButtonKey(int p_id) const;
    void ShowSelected();

private:
    void BuildCategory();
    bool _open = false;
};
