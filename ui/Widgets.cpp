/*
 * Each builder creates a root object under the given parent, adds what the widget needs and
 * returns the main component, or the object itself for a panel. Composite widgets reuse the
 * simpler builders for their children and then store those children in the control's fields, such
 * as fillRect or content. These links are made before starting values are set, so the control
 * already has its parts when its setters run. The sizes given here are defaults that a caller may
 * change afterwards.
 */
#include "ui/Widgets.h"

#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/ContentSizeFitter.h"
#include "ui/Dropdown.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/RectMask.h"
#include "ui/RectMath.h"
#include "ui/ScrollRect.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace ui {

namespace {

// With a null parent there must be a current scene, since it is used right away.
engine::GameObject* Make(engine::GameObject* parent, std::string name) {
    engine::Scene* scene = parent ? parent->scene() : engine::Scene::current();
    return scene->CreateObject(std::move(name), parent);
}

}  // namespace

engine::GameObject* Widgets::CreatePanel(engine::GameObject* parent, std::string name) {
    engine::GameObject* g = Make(parent, std::move(name));
    RectMath::Stretch(g);
    return g;
}

Image* Widgets::CreateImage(engine::GameObject* parent, std::string name, Color color) {
    Image* img = Make(parent, std::move(name))->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* Widgets::CreateText(engine::GameObject* parent, std::string name, std::string text, float fontSize) {
    Text* t = Make(parent, std::move(name))->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    return t;
}

// A press on the label still reaches the button: hit testing hands it to the nearest control at or
// above the object hit.
Button* Widgets::CreateButton(engine::GameObject* parent, std::string name, std::string label) {
    engine::GameObject* g = Make(parent, std::move(name));
    g->rect.sizeDelta = {320, 120};
    g->AddComponent<Image>();
    Button* b = g->AddComponent<Button>();
    Text* t = CreateText(g, "Text", std::move(label));
    RectMath::Stretch(t->gameObject());
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::Black();
    return b;
}

// With no control at or above it, the image takes the hit and nothing handles it. It covers just
// its parent's rect and what is drawn before it, so create it after what it should block.
Image* Widgets::CreateBlocker(engine::GameObject* parent, std::string name, Color color) {
    Image* img = CreateImage(parent, std::move(name), color);
    RectMath::Stretch(img->gameObject());
    img->raycastTarget = true;
    return img;
}

Toggle* Widgets::CreateToggle(engine::GameObject* parent, std::string name, bool isOn) {
    engine::GameObject* g = Make(parent, std::move(name));
    g->rect.sizeDelta = {80, 80};
    g->AddComponent<Image>();
    Toggle* tg = g->AddComponent<Toggle>();
    Image* check = CreateImage(g, "Checkmark", Color{0.1f, 0.1f, 0.1f, 1});
    RectMath::Stretch(check->gameObject());
    // On a stretched rect a negative delta is an inset: the mark is 80 - 16 = 64 wide and high,
    // and follows the toggle when that is resized.
    check->gameObject()->rect.sizeDelta = {-16, -16};
    check->raycastTarget = false;
    tg->graphic = check->gameObject();
    tg->SetIsOnWithoutNotify(isOn);
    return tg;
}

Slider* Widgets::CreateSlider(engine::GameObject* parent, std::string name, float min, float max) {
    engine::GameObject* g = Make(parent, std::move(name));
    g->rect.sizeDelta = {600, 40};
    g->AddComponent<Image>()->color = {0.3f, 0.3f, 0.3f, 1};
    Slider* s = g->AddComponent<Slider>();
    engine::GameObject* area = CreatePanel(g, "Fill Area");
    Image* fill = CreateImage(area, "Fill", Color{0.9f, 0.7f, 0.2f, 1});
    // Fill and handle take no hits, so presses land on the background image of the object that
    // carries the slider.
    fill->raycastTarget = false;
    RectMath::Stretch(fill->gameObject());
    engine::GameObject* handleArea = CreatePanel(g, "Handle Slide Area");
    Image* handle = CreateImage(handleArea, "Handle");
    handle->raycastTarget = false;
    handle->gameObject()->rect.sizeDelta = {40, 0};
    s->fillRect = fill->gameObject();
    s->handleRect = handle->gameObject();
    // The range comes first, so that the starting value already lies inside it.
    s->SetRange(min, max);
    s->SetValueWithoutNotify(min);
    return s;
}

InputField* Widgets::CreateInputField(engine::GameObject* parent, std::string name, std::string placeholder) {
    engine::GameObject* g = Make(parent, std::move(name));
    g->rect.sizeDelta = {600, 100};
    g->AddComponent<Image>();
    g->AddComponent<RectMask>();  // a long value never runs past the field's edges
    InputField* f = g->AddComponent<InputField>();
    Text* ph = CreateText(g, "Placeholder", std::move(placeholder));
    RectMath::Stretch(ph->gameObject());
    // Same inset and alignment as the text below (600 - 20 = 580 wide), so typed text begins where
    // the placeholder did.
    ph->gameObject()->rect.sizeDelta = {-20, 0};
    ph->alignment = TextAnchor::MiddleLeft;
    ph->color = {0.5f, 0.5f, 0.5f, 1};
    ph->italic = true;
    Text* t = CreateText(g, "Text", "");
    RectMath::Stretch(t->gameObject());
    t->gameObject()->rect.sizeDelta = {-20, 0};
    t->alignment = TextAnchor::MiddleLeft;
    t->color = Color::Black();
    // A value wider than the field runs on in one line and is cut by the mask instead of breaking.
    t->wordWrap = false;
    f->placeholder = ph->gameObject();
    f->textComponent = t->gameObject();
    f->SetTextWithoutNotify("");
    return f;
}

ScrollRect* Widgets::CreateScrollView(engine::GameObject* parent, std::string name) {
    engine::GameObject* g = Make(parent, std::move(name));
    g->rect.sizeDelta = {800, 1000};
    g->AddComponent<Image>()->color = Color::Clear();
    ScrollRect* sr = g->AddComponent<ScrollRect>();
    engine::GameObject* viewport = CreatePanel(g, "Viewport");
    viewport->AddComponent<RectMask>();
    engine::GameObject* content = Make(viewport, "Content");
    // Anchored along the viewport's top edge with a top pivot, so the content grows downward from
    // there; the zero delta makes it as wide as the viewport.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 0};
    // The group stacks the rows and sets their width, and the fitter takes the content's height
    // from the result, so rows under this content shouldn't be placed by hand.
    auto* vlg = content->AddComponent<VerticalLayoutGroup>();
    vlg->childControlWidth = true;
    vlg->childForceExpandWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    sr->viewport = viewport;
    sr->content = content;
    return sr;
}

// No options are added and no option list is built here, only the caption that captionText points
// to.
Dropdown* Widgets::CreateDropdown(engine::GameObject* parent, std::string name) {
    engine::GameObject* g = Make(parent, std::move(name));
    g->rect.sizeDelta = {600, 100};
    g->AddComponent<Image>();
    Dropdown* d = g->AddComponent<Dropdown>();
    Text* label = CreateText(g, "Label", "");
    RectMath::Stretch(label->gameObject());
    label->gameObject()->rect.sizeDelta = {-20, 0};
    label->alignment = TextAnchor::MiddleLeft;
    label->color = Color::Black();
    d->captionText = label->gameObject();
    return d;
}

}  // namespace ui
