#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace ui {
class CanvasGroup;
class GridLayoutGroup;
}  // namespace ui

// A paged carousel over a horizontal grid of equal cells: one page is current, the others are
// shrunk and inert, and the grid slides so that the current page sits in view. Pages below
// `defaultIndex` cannot be reached. A move eases out: each frame every page and the grid cover
// a growing fraction of what is left of their way.
class MoveGridLayoutGroup : public engine::Component {
public:
    // While set, the animation and the arrows wait; UpdateContentList clears it.
    bool updating = false;
    float _notCurrentScale = 1.0f;
    float _timeToLerp = 1.0f;  // seconds
    engine::GameObject* leftButton = nullptr;
    engine::GameObject* rightButton = nullptr;
    int defaultIndex = 0;

    void KInitialize();
    void UpdateContentList();
    void InstantUpdateGrid();
    void MoveNext();
    void MoveBack();
    void MoveIndex(int p_index);
    void InstantMoveIndex(int p_index);
    void MoveToBeginning();
    void UpdateGridPosition();
    int CurrentIndex() const { return _currentIndex; }
    bool inPosition() const { return _inPosition; }
    int pageCount() const { return static_cast<int>(_contentList.size()); }

protected:
    void Awake() override { KInitialize(); }
    void Update() override;

private:
    int Clamp(int index) const;
    engine::Vec2 PageTargetScale(int i) const;
    float GridTargetX() const;
    void ApplyInteractable();
    void UpdateArrows();

    ui::GridLayoutGroup* _gridLayoutGroup = nullptr;
    engine::GameObject* _gridLayoutGroupRect = nullptr;
    std::vector<engine::GameObject*> _contentList;
    std::vector<std::pair<int, ui::CanvasGroup*>> _contentCanvasGroupList;  // child index, group
    int _currentIndex = 0;
    float _timer = 0.0f;
    bool _inPosition = true;
};
