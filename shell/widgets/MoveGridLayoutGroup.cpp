/*
 * Shows a row of pages by sliding the whole grid sideways and scaling down the pages that are not
 * current. A move only changes _currentIndex and restarts a timer; Update then eases scales and
 * position towards targets worked out from that index, while the Instant variants write the
 * targets at once. KInitialize has to come first, as it finds the grid. The page list is cached,
 * so UpdateContentList must run again after children are added or removed.
 */
#include "shell/widgets/MoveGridLayoutGroup.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayoutGroup.h"

void MoveGridLayoutGroup::KInitialize() {
    _gridLayoutGroup = gameObject()->GetComponent<ui::GridLayoutGroup>();
    _gridLayoutGroupRect = gameObject();
    UpdateContentList();
    InstantUpdateGrid();
}

// Also returns to the default page, and clears updating at the end because Update does nothing
// while that flag is set.
void MoveGridLayoutGroup::UpdateContentList() {
    _contentList.clear();
    _contentCanvasGroupList.clear();
    if (_gridLayoutGroupRect) {
        for (size_t i = 0; i < _gridLayoutGroupRect->childCount(); ++i) {
            engine::GameObject* child = _gridLayoutGroupRect->GetChild(i);
            _contentList.push_back(child);
            if (auto* group = child->GetComponent<ui::CanvasGroup>())
                _contentCanvasGroupList.emplace_back(static_cast<int>(i), group);
        }
    }
    _currentIndex = defaultIndex;
    InstantUpdateGrid();
    updating = false;
}

int MoveGridLayoutGroup::Clamp(int index) const {
    int last = static_cast<int>(_contentList.size()) - 1;
    // std::clamp is undefined when its lower bound exceeds the upper one, as with an empty list,
    // where last is -1 and defaultIndex is 0. With three pages, index 5 becomes 2.
    if (last < defaultIndex) return defaultIndex;
    return std::clamp(index, defaultIndex, last);
}

engine::Vec2 MoveGridLayoutGroup::PageTargetScale(int i) const {
    return i == _currentIndex ? engine::Vec2{1.0f, 1.0f} : engine::Vec2{_notCurrentScale, _notCurrentScale};
}

// The grid moves left by one cell plus its spacing per page: a cell of 300 with spacing 20 puts
// page 2 at -640.
float MoveGridLayoutGroup::GridTargetX() const {
    float cell = _gridLayoutGroup ? _gridLayoutGroup->cellSize.x + _gridLayoutGroup->spacing.x : 0.0f;
    return -cell * static_cast<float>(_currentIndex);
}

void MoveGridLayoutGroup::ApplyInteractable() {
    // Entry i of the list of groups, not child i: a page without a group shifts the others.
    for (size_t i = 0; i < _contentCanvasGroupList.size(); ++i)
        _contentCanvasGroupList[i].second->interactable = static_cast<int>(i) == _currentIndex;
}

void MoveGridLayoutGroup::UpdateArrows() {
    bool any = !_contentList.empty();
    int last = static_cast<int>(_contentList.size()) - 1;
    if (leftButton) leftButton->SetActive(any && _currentIndex != defaultIndex);
    if (rightButton) rightButton->SetActive(any && _currentIndex != last);
}

void MoveGridLayoutGroup::InstantUpdateGrid() {
    for (size_t i = 0; i < _contentList.size(); ++i)
        _contentList[i]->rect.localScale = PageTargetScale(static_cast<int>(i));
    if (_gridLayoutGroupRect) _gridLayoutGroupRect->rect.anchoredPosition.x = GridTargetX();
    ApplyInteractable();
    UpdateArrows();
    _inPosition = true;
}

// Stepping past either end is harmless, because MoveIndex clamps the index and the grid stays on
// that page.
void MoveGridLayoutGroup::MoveNext() { MoveIndex(_currentIndex + 1); }

void MoveGridLayoutGroup::MoveBack() { MoveIndex(_currentIndex - 1); }

void MoveGridLayoutGroup::MoveIndex(int p_index) {
    _currentIndex = Clamp(p_index);
    UpdateGridPosition();
}

void MoveGridLayoutGroup::InstantMoveIndex(int p_index) {
    _currentIndex = Clamp(p_index);
    InstantUpdateGrid();
}

void MoveGridLayoutGroup::MoveToBeginning() {
    _currentIndex = defaultIndex;
    InstantUpdateGrid();
}

// Only the timer restarts, so a move asked for during another one carries on from where the grid
// stands.
void MoveGridLayoutGroup::UpdateGridPosition() {
    _timer = 0.0f;
    _inPosition = false;
}

void MoveGridLayoutGroup::Update() {
    if (updating) return;
    if (!_inPosition) {
        _timer += engine::Time::deltaTime();
        // The fraction applies to the distance still left, not to the whole way, so the move runs
        // ahead of a linear one: from 0 to -100, a fraction of 0.5 gives -50 and a following 0.75
        // gives -87.5. A zero duration skips the division and lands at once.
        float f = _timeToLerp > 0.0f ? std::clamp(_timer / _timeToLerp, 0.0f, 1.0f) : 1.0f;
        for (size_t i = 0; i < _contentList.size(); ++i) {
            engine::Vec2& s = _contentList[i]->rect.localScale;
            engine::Vec2 t = PageTargetScale(static_cast<int>(i));
            s.x += (t.x - s.x) * f;
            s.y += (t.y - s.y) * f;
        }
        if (_gridLayoutGroupRect) {
            float& x = _gridLayoutGroupRect->rect.anchoredPosition.x;
            x += (GridTargetX() - x) * f;
        }
        ApplyInteractable();
        // The ratio must pass 1, and by then f has been clamped to 1, so the targets were applied
        // in full before the easing stops.
        if (_timeToLerp <= 0.0f || _timer / _timeToLerp > 1.0f) _inPosition = true;
    }
    UpdateArrows();
}
