#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "shell/language/LanguageCtrl.h"

class ItemWardrobeData;
class MoveGridLayoutGroup;
class UICharacterVisualizer;
namespace ui {
class Canvas;
class Text;
}
namespace engine {
class GameObject;
}

// The locker's wardrobe page: gear (owned outfits), face (owned masks and the beards of the
// wrestler's sex) and hair (the hair of the wrestler's sex). The entries stand in a paged
// carousel that slides from one to the next; the button puts the entry in view on (or takes it
// off when it is worn), keeping a colour picked on its swatches. The last entry of a category is its "none": the default outfit, no mask, no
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
    // Without a carousel the page shows the entry in view on this one picture.
    UICharacterVisualizer* _characterVisualizer = nullptr;
    // The carousel over the entries, the entries' parent and the entry template (makes one
    // entry's picture under the parent).
    MoveGridLayoutGroup* _contentController = nullptr;
    engine::GameObject* _contentList = nullptr;
    std::function<UICharacterVisualizer*(engine::GameObject* parent, int index)> _contentPrefab;
    // One picture per entry, in display order.
    std::vector<UICharacterVisualizer*> _contentUIList;
    // Seconds after a move before the entries out of view lose their previews.
    float _itemHideDelay = 1.0f;

    // The category tabs and their strip: `_visibleMenuTabCount` tabs from `_categoryShowIndex`
    // on; a drag across a tab slides the strip by a tab each time the pointer travels
    // `_tabDragSensibility` of the screen's width.
    std::vector<engine::GameObject*> _menuTabList;
    int _visibleMenuTabCount = 3;
    int _categoryShowIndex = 0;
    float _tabDragSensibility = 0.05f;
    bool canDrag = false;
    engine::Vec2 lastMousePos;
    static constexpr const char* TabTag = "WardrobeTab";
    void VisibleCategory();
    void NextCategoryVisible();
    void BackCategoryVisible();
    // The tab drag; runs every frame while the page is shown.
    void KUpdate();
    ui::Text* _nameText = nullptr;
    ui::Text* _buttonText = nullptr;
    ui::Text* _pageText = nullptr;
    std::vector<engine::GameObject*> _swatchList;
    engine::GameObject* _tabMarks[3] = {nullptr, nullptr, nullptr};
    // The tutorial's guides: wear the new gear (APPLY_GEAR), then leave by Back (FINISHED_GEAR).
    engine::GameObject* _blackGuide1 = nullptr;
    engine::GameObject* _blackGuide2 = nullptr;
    // The dark backdrop of FINISHED_GEAR, with the Back button and its guide raised above it.
    engine::GameObject* _tutorialBG = nullptr;
    ui::Canvas* _backButtonCanvas = nullptr;
    ui::Canvas* _backGuideCanvas = nullptr;
    // Room at the top for the tutorial's exit button, shown while the tutorial runs.
    engine::GameObject* _tutorialExitRoom = nullptr;
    static constexpr int BackdropOrder = 1100, RaisedOrder = 1200;
    void ActivateTutorial();
    void DeactivateTutorial();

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

protected:
    void Update() override { KUpdate(); }

private:
    void BuildCategory();
    void ShowImages(int index);
    void HideOtherItems();
    UICharacterVisualizer* PictureOf(int index) const;
    bool _open = false;
    float _hideTimer = -1.0f;  // running while >= 0
};
