/*
 * Keeps a chosen index within the options, mirrors it in a caption label and builds a popup on
 * demand. Show creates a full-screen blocker and, sorted just above it, the list, both under the
 * scene root; Hide destroys the pair. The list reference alone decides whether the dropdown counts
 * as open. A tap on an item closes the popup and then goes through SetValue, which notifies
 * listeners on a change.
 */
#include "ui/Dropdown.h"

#include <algorithm>

#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectMath.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace ui {

// The popup references are not copied, so a clone starts closed and cannot destroy the original's
// list. Listeners of onValueChanged are not carried over either.
Dropdown::Dropdown(const Dropdown& o)
    : Cloneable(o), options(o.options), captionText(o.captionText), itemHeight(o.itemHeight), _value(o._value) {}

int Dropdown::Clamp(int v) const {
    // Must come first: with no options the upper bound would be -1, and std::clamp is undefined
    // when it lies below the lower one.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    int c = Clamp(v);
    bool changed = c != _value;
    _value = c;
    RefreshShownValue();
    // Raised last, so listeners find the value and caption already updated.
    if (changed) onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int v) {
    _value = Clamp(v);
    RefreshShownValue();
}

// Puts the value back to 0 without notifying listeners.
void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get<Text>())
        t->text = options.empty() ? std::string() : options[static_cast<std::size_t>(Clamp(_value))].text;
}

void Dropdown::OnPointerClick(const PointerData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    engine::GameObject* self = gameObject();
    if (!self || IsExpanded() || !self->scene()) return;
    engine::Scene* scene = self->scene();
    // The popup's listeners live outside this object's subtree, so they hold it weakly and do
    // nothing once it is gone.
    auto weak = engine::MakeWeak(this);

    // A full-screen catch that closes the list, just under it.
    Image* blocker = Widgets::CreateBlocker(scene->root(), "Blocker");
    blocker->gameObject()->AddComponent<Canvas>()->SetOrder(29999);
    blocker->gameObject()->AddComponent<Button>()->onClick.AddListener([weak] {
        if (auto* d = weak.Get()) d->Hide();
    });
    _blocker = blocker->gameObject();

    // The list hangs below the dropdown (above it when there is no room), at the top level so
    // that no scroll view around the dropdown clips it.
    Rect w = RectMath::WorldRect(self);
    engine::Vec2 size = RectMath::Size(self);
    // Converts the item height from local to world units: 80 in a dropdown 100 high that measures
    // 50 in the world becomes 40.
    float h = (itemHeight > 0 ? itemHeight : size.y) * (size.y > 0 ? w.height / size.y : 1.0f);
    float total = h * static_cast<float>(options.size());
    // y grows upwards, so w.y is the bottom edge. With it at 300 and a total of 400 the list would
    // end at -100, so it starts at the top edge instead.
    float y = w.y - total >= 0.0f ? w.y - total : w.yMax();
    engine::GameObject* list = scene->CreateObject("Dropdown List", scene->root());
    list->AddComponent<Canvas>()->SetOrder(30000);
    list->AddComponent<Image>()->color = {0.15f, 0.15f, 0.15f, 1.0f};
    RectMath::SetWorldRect(list, {w.x, y, w.width, total});
    _list = list;
    for (std::size_t i = 0; i < options.size(); ++i) {
        Button* item = Widgets::CreateButton(list, "Item " + std::to_string(i) + ": " + options[i].text, options[i].text);
        engine::GameObject* g = item->gameObject();
        g->rect.anchorMin = {0, 1};
        g->rect.anchorMax = {1, 1};
        g->rect.pivot = {0.5f, 1.0f};
        g->rect.sizeDelta = {0, h};
        // Hung from the list's top edge: with h 40, item 2 sits at -80.
        g->rect.anchoredPosition = {0, -h * static_cast<float>(i)};
        if (static_cast<int>(i) == _value) item->gameObject()->GetComponent<Image>()->color = {0.35f, 0.35f, 0.35f, 1.0f};
        int index = static_cast<int>(i);
        item->onClick.AddListener([weak, index] {
            if (auto* d = weak.Get()) {
                // Closed before the value is set, so a listener sees the dropdown already
                // collapsed.
                d->Hide();
                d->SetValue(index);
            }
        });
    }
}

void Dropdown::Hide() {
    if (engine::GameObject* l = _list.get()) l->Destroy();
    if (engine::GameObject* b = _blocker.get()) b->Destroy();
    _list = nullptr;
    _blocker = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The popup hangs under the scene root, so disabling this object would not take it away.
    Hide();
}

}  // namespace ui
