/*
 * Builds the widget trees of the screens: small functions create an object under a parent, add its
 * image, label or layout component and return it, and larger ones chain them into bars, card rows
 * and dialogs. Sizes travel through a LayoutElement on the child, which the layout group on its
 * parent reads, so an object has to be under its group before Flex is called. A button's caption
 * is found again by its child name "Text". The component that ShareCaptionSize adds goes on
 * working after the build, measuring captions again in LateUpdate when a text or a box changes.
 */
#include "screens/Parts.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "ui/Button.h"
#include "ui/RectMath.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayoutGroup.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/Image.h"
#include "ui/LayoutElement.h"
#include "ui/Text.h"
#include "ui/ScrollRect.h"
#include "ui/Toggle.h"
#include "ui/Widgets.h"

namespace screens {

namespace {

engine::GameObject* Child(engine::GameObject* parent, std::string name) {
    return parent->scene()->CreateObject(std::move(name), parent);
}

// The anchors span the parent, so sizeDelta is what is taken off its size and anchoredPosition
// shifts the centre. With left 10 and right 30 the width shrinks by 40 and the centre moves by
// -10, leaving 10 on the left and 30 on the right. The y axis points up, hence bottom minus top.
void Stretch(engine::GameObject* go, ui::RectOffset inset = {}) {
    go->rect.anchorMin = {0.0f, 0.0f};
    go->rect.anchorMax = {1.0f, 1.0f};
    go->rect.pivot = {0.5f, 0.5f};
    go->rect.sizeDelta = {-(inset.left + inset.right), -(inset.top + inset.bottom)};
    go->rect.anchoredPosition = {(inset.left - inset.right) * 0.5f, (inset.bottom - inset.top) * 0.5f};
}

// G is a horizontal or vertical layout group. It must control both axes, or the preferred sizes
// written by Size and Flex would not set the children's sizes.
template <class G>
G* Group(engine::GameObject* go, float spacing, ui::RectOffset padding) {
    auto* group = go->AddComponent<G>();
    group->spacing = spacing;
    group->padding = padding;
    group->childControlWidth = true;
    group->childControlHeight = true;
    return group;
}

void Style(ui::Text* label, const TextStyle& style) {
    label->fontSize = style.size;
    label->color = style.color;
    label->alignment = style.align;
    label->bold = style.bold;
    label->raycastTarget = false;
    label->wordWrap = true;
    label->autoSize = true;
    // The floor follows the style's size, not later changes of fontSize; SharedCaptions stops at
    // it when it lowers the size.
    label->fontSizeMin = style::type::MinimumFor(style.size);
}

ui::Text* MakeLabel(engine::GameObject* parent, std::string name, TextStyle style) {
    engine::GameObject* go = Child(parent, std::move(name));
    auto* label = go->AddComponent<ui::Text>();
    Style(label, style);
    return label;
}

// Dark text on light buttons, light text on dark ones.
ui::Color TextFor(ui::Color fill) {
    // The channels sum to between 0 and 3, and alpha plays no part: a grey of 0.5 gives 1.5 and
    // gets the light text, one of 0.6 gives 1.8 and gets the dark.
    return fill.r + fill.g + fill.b > 1.6f ? style::TextOnLight : style::Text;
}

ui::Button* MakeButton(engine::GameObject* parent, std::string name, std::function<void()> onClick, Tone tone,
                       float textSize) {
    engine::GameObject* go = Child(parent, std::move(name));
    ui::Color fill = ToneColor(tone);
    go->AddComponent<ui::Image>()->color = fill;
    auto* button = go->AddComponent<ui::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // CaptionOf looks the label up by this name, so the two must change together.
    engine::GameObject* text = Child(go, "Text");
    Stretch(text, {24.0f, 24.0f, 8.0f, 8.0f});
    auto* label = text->AddComponent<ui::Text>();
    Style(label, {textSize, TextFor(fill), ui::TextAnchor::MiddleCenter, true});
    return button;
}

}  // namespace

// Reuses a LayoutElement the object already has, keeping the sizes set on it. Fill does not set
// ignoreLayout, so its anchors hold only under a parent without a layout group.
engine::GameObject* FillParent(engine::GameObject* obj, ui::RectOffset inset) {
    Stretch(obj, inset);
    auto* element = obj->GetComponent<ui::LayoutElement>();
    if (!element) element = obj->AddComponent<ui::LayoutElement>();
    element->ignoreLayout = true;
    return obj;
}

engine::GameObject* Fill(engine::GameObject* parent, std::string name, ui::RectOffset inset) {
    engine::GameObject* go = Child(parent, std::move(name));
    Stretch(go, inset);
    return go;
}

engine::GameObject* Backdrop(engine::GameObject* parent, std::string name, ui::Color color) {
    engine::GameObject* go = Fill(parent, std::move(name));
    go->AddComponent<ui::Image>()->color = color;
    return go;
}

engine::GameObject* Column(engine::GameObject* parent, std::string name, float spacing, ui::RectOffset padding) {
    engine::GameObject* go = Child(parent, std::move(name));
    auto* group = Group<ui::VerticalLayoutGroup>(go, spacing, padding);
    group->childForceExpandWidth = true;
    return go;
}

engine::GameObject* Page(engine::GameObject* root, float spacing, ui::RectOffset padding, std::string name) {
    engine::GameObject* page = Column(root, std::move(name), spacing, padding);
    Stretch(page);
    page->AddComponent<ui::Image>()->color = style::Backdrop;
    page->SetActive(false);
    return page;
}

engine::GameObject* Row(engine::GameObject* parent, std::string name, float spacing, ui::RectOffset padding) {
    engine::GameObject* go = Child(parent, std::move(name));
    auto* group = Group<ui::HorizontalLayoutGroup>(go, spacing, padding);
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = true;
    return go;
}

engine::GameObject* Grid(engine::GameObject* parent, std::string name, engine::Vec2 cell, engine::Vec2 spacing,
                         int columns) {
    engine::GameObject* go = Child(parent, std::move(name));
    auto* grid = go->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    return go;
}

// A negative width also turns a still unset width into 0. Size(obj, -1, 150) on an element whose
// preferred width is negative gives height 150 and width 0, so its content claims no width in a
// row. A width set earlier is kept.
engine::GameObject* Size(engine::GameObject* obj, float width, float height) {
    auto* element = obj->GetComponent<ui::LayoutElement>();
    if (!element) element = obj->AddComponent<ui::LayoutElement>();
    if (width >= 0.0f) element->preferredWidth = width;
    if (height >= 0.0f) element->preferredHeight = height;
    // In a row the others share what is left; a sized child keeps its width.
    if (width < 0.0f && element->preferredWidth < 0.0f) element->preferredWidth = 0.0f;
    return obj;
}

// The parent's group decides the axis: height in a column, width in a row; with neither, only the
// LayoutElement is added. An unset preferred size becomes 0, so the content does not add to the
// share, while one set before by Height or Width stays as the base.
engine::GameObject* Flex(engine::GameObject* obj, float share) {
    auto* element = obj->GetComponent<ui::LayoutElement>();
    if (!element) element = obj->AddComponent<ui::LayoutElement>();
    engine::GameObject* parent = obj->parent();
    if (auto* column = parent ? parent->GetComponent<ui::VerticalLayoutGroup>() : nullptr) {
        column->childForceExpandHeight = true;
        element->flexibleHeight = share;
        if (element->preferredHeight < 0.0f) element->preferredHeight = 0.0f;
    } else if (auto* row = parent ? parent->GetComponent<ui::HorizontalLayoutGroup>() : nullptr) {
        row->childForceExpandWidth = true;
        element->flexibleWidth = share;
        if (element->preferredWidth < 0.0f) element->preferredWidth = 0.0f;
    }
    return obj;
}

engine::GameObject* Spacer(engine::GameObject* parent, float height) {
    return Size(Child(parent, "Spacer"), 0.0f, height);
}

ui::Image* Block(engine::GameObject* parent, std::string name, ui::Color color, const char* sprite) {
    engine::GameObject* go = Child(parent, std::move(name));
    auto* image = go->AddComponent<ui::Image>();
    image->color = color;
    if (sprite) image->sprite = engine::Resources::LoadSprite(sprite);
    return image;
}

ui::Text* Label(engine::GameObject* parent, std::string name, const Key& key, TextStyle style) {
    ui::Text* label = MakeLabel(parent, std::move(name), style);
    Bind(label, key);
    return label;
}

ui::Text* Literal(engine::GameObject* parent, std::string name, std::string text, TextStyle style) {
    ui::Text* label = MakeLabel(parent, std::move(name), style);
    // Names may hold characters that look like markup; with rich text off before the text is set,
    // they show as they are.
    label->richText = false;
    label->SetText(std::move(text));
    return label;
}

ui::Color ToneColor(Tone tone) {
    switch (tone) {
        case Tone::Primary: return style::Accent;
        case Tone::Quiet: return style::Muted;
        case Tone::Danger: return style::Danger;
        case Tone::Confirm: return style::Success;
        case Tone::Flat: return style::Surface;
    }
    return style::Accent;
}

ui::Button* Button(engine::GameObject* parent, std::string name, const Key& caption, std::function<void()> onClick,
                   Tone tone, float textSize) {
    ui::Button* button = MakeButton(parent, std::move(name), std::move(onClick), tone, textSize);
    Bind(CaptionOf(button), caption);
    return button;
}

ui::Button* LiteralButton(engine::GameObject* parent, std::string name, std::string caption,
                          std::function<void()> onClick, Tone tone, float textSize) {
    ui::Button* button = MakeButton(parent, std::move(name), std::move(onClick), tone, textSize);
    CaptionOf(button)->richText = false;
    CaptionOf(button)->SetText(std::move(caption));
    return button;
}

// Gives null for a null button and for one without a "Text" child, so callers must check unless
// the button comes from MakeButton.
ui::Text* CaptionOf(ui::Button* button) {
    engine::GameObject* text = button ? button->gameObject()->FindChild("Text") : nullptr;
    return text ? text->GetComponent<ui::Text>() : nullptr;
}

// Adds the CanvasGroup on first use and hands over to the overload below; both do nothing on null.
void SetBusy(engine::GameObject* obj, bool busy) {
    if (!obj) return;
    auto* group = obj->GetComponent<ui::CanvasGroup>();
    SetBusy(group ? group : obj->AddComponent<ui::CanvasGroup>(), busy);
}

void SetBusy(ui::CanvasGroup* group, bool busy) {
    if (!group) return;
    group->alpha = busy ? BusyAlpha : 1.0f;
    group->interactable = !busy;
    // Stays on in both states: a busy object still catches presses, so they do not fall through to
    // what lies behind it.
    group->blocksRaycasts = true;
}

ui::Toggle* Switch(engine::GameObject* parent, std::string name, bool on, std::function<void(bool)> onChanged) {
    // The switch takes presses over its whole box; its track is a band across the middle.
    engine::GameObject* face = Child(parent, std::move(name));
    auto* toggle = face->AddComponent<ui::Toggle>();
    engine::GameObject* track = Child(face, "Track");
    track->rect.anchorMin = {0.0f, 0.5f};
    track->rect.anchorMax = {1.0f, 0.5f};
    track->rect.sizeDelta = {0.0f, 72.0f};
    auto* trackImage = track->AddComponent<ui::Image>();
    trackImage->color = style::Muted;
    trackImage->raycastTarget = false;
    engine::GameObject* fill = Fill(track, "Checkmark");
    auto* fillImage = fill->AddComponent<ui::Image>();
    fillImage->color = style::Accent;
    fillImage->raycastTarget = false;
    // The knob: right while on, left while off.
    engine::GameObject* knob = Child(track, "Knob");
    knob->rect.sizeDelta = {60.0f, 60.0f};
    auto* knobImage = knob->AddComponent<ui::Image>();
    knobImage->color = style::Text;
    knobImage->sprite = engine::Resources::LoadSprite("UI/circle");
    knobImage->raycastTarget = false;
    // The 60-unit knob is centred 36 units in from the track's end, which leaves 36 - 30 = 6 units
    // at the side, the same as the (72 - 60) / 2 = 6 above and below it.
    auto place = [knob](bool isOn) {
        knob->rect.anchorMin = knob->rect.anchorMax = {isOn ? 1.0f : 0.0f, 0.5f};
        knob->rect.anchoredPosition = {isOn ? -36.0f : 36.0f, 0.0f};
    };
    toggle->graphic = fill;
    // Setting the state silently keeps onChanged from running during the build. No event moves the
    // knob then, so place is called by hand once and afterwards follows as a listener.
    toggle->SetIsOnWithoutNotify(on);
    place(on);
    toggle->onValueChanged.AddListener(place);
    if (onChanged) toggle->onValueChanged.AddListener(std::move(onChanged));
    return toggle;
}

ui::Text* Title(engine::GameObject* parent, const Key& key) {
    ui::Text* title = Label(parent, "Title", key, {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(title->gameObject(), style::TitleHeight);
    return title;
}

// Keeps a bar at the top or the bottom edge of its page, outside the page's column.
static void Dock(engine::GameObject* bar, bool top, float height) {
    auto* element = bar->GetComponent<ui::LayoutElement>();
    if (!element) element = bar->AddComponent<ui::LayoutElement>();
    element->ignoreLayout = true;
    bar->rect.anchorMin = {0.0f, top ? 1.0f : 0.0f};
    bar->rect.anchorMax = {1.0f, top ? 1.0f : 0.0f};
    // The pivot sits on the same edge as the anchors, so the height grows into the page: down from
    // the top edge, up from the bottom one.
    bar->rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    bar->rect.anchoredPosition = {0.0f, 0.0f};
    bar->rect.sizeDelta = {0.0f, height};
}

TopBar BuildTopBar(engine::GameObject* parent) {
    TopBar bar;
    // Children stand left to right in the order they are made below. The widths asked for ahead of
    // the date add up to 108 + 96 + 72 + 190 + 72 + 130 = 668; with six gaps of 12 and 48 of side
    // padding, 788 units are gone before the date gets any.
    bar.root = Row(parent, "TopBar", 12.0f, {24.0f, 24.0f, 16.0f, 16.0f});
    Dock(bar.root, true, style::TopBarHeight);
    ui::Image* backdrop = bar.root->AddComponent<ui::Image>();
    bar.player = bar.root->AddComponent<UIHeadlinePlayer>();
    bar.date = bar.root->AddComponent<UIHeadlineDate>();
    // the surface colour, or with the champion look a gold glow and a gold edge
    bar.player->_backdropImage = backdrop;
    bar.player->_backdropNormalSprite = engine::Resources::LoadSprite("UI/topbar");
    bar.player->_backdropChampionSprite = engine::Resources::LoadSprite("UI/topbar_champion");
    backdrop->sprite = bar.player->_backdropNormalSprite;
    // White leaves the sprite's own colours untinted; without a sprite the plain surface colour
    // stands in.
    backdrop->color = backdrop->sprite ? ui::Color::White() : style::Surface;

    // A ring that fills towards the next level, then the level itself.
    engine::GameObject* badge = Width(Child(bar.root, "LevelBadge"), 108.0f);
    // Later circles are drawn over earlier ones, so the calls below must keep their order. Empty
    // and Fill start at inset 6 and Inner covers from 18 inwards, which leaves a band 12 units
    // wide for the progress.
    auto ring = [badge](const char* name, ui::Color color, float inset) {
        engine::GameObject* go = Fill(badge, name, {inset, inset, inset, inset});
        auto* image = go->AddComponent<ui::Image>();
        image->sprite = engine::Resources::LoadSprite("UI/circle");
        image->color = color;
        image->raycastTarget = false;
        return image;
    };
    UIHeadlinePlayer* p = bar.player;
    p->_outerCircle = ring("Outer", style::Raised, 0.0f);
    p->_progressEmptyCircle = ring("Empty", style::Muted, 6.0f);
    p->_progressFillCircle = ring("Fill", style::Accent, 6.0f);
    p->_progressFillCircle->type = ui::Image::Type::Filled;
    p->_progressFillCircle->fillAmount = 0.0f;
    p->_innerCircle = ring("Inner", style::Surface, 18.0f);
    Literal(Fill(badge, "Caption"), "Text", "LV", {style::type::Small, style::Accent, ui::TextAnchor::MiddleCenter, true});
    p->_baseCircleNormalColor = p->_innerCircle->color;
    p->_emptyCircleNormalColor = style::Muted;
    p->_fillCircleNormalColor = style::Accent;
    p->_baseCircleChampionColor = style::Raised;
    p->_emptyCircleChampionColor = style::Muted;
    p->_fillCircleChampionColor = ui::Color(1.0f, 0.86f, 0.35f);
    p->_level = MakeLabel(bar.root, "Level", Left({style::type::Heading, style::Text, ui::TextAnchor::MiddleLeft, true}));
    Width(p->_level->gameObject(), 96.0f);

    // Money and miles, each an icon and its value.
    auto value = [&bar](const char* name, const char* icon, float width) {
        Width(Block(bar.root, std::string(name) + "Icon", ui::Color::White(), icon)->gameObject(), 72.0f);
        ui::Text* label = MakeLabel(bar.root, name, Left({style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true}));
        Width(label->gameObject(), width);
        return label;
    };
    p->_money = value("Money", "UI/icon_money", 190.0f);
    p->_miles = value("Miles", "UI/icon_miles", 130.0f);
    bar.date->_dateText = MakeLabel(bar.root, "Date", {style::type::Caption, style::TextDim, ui::TextAnchor::MiddleRight});
    // The date takes what the others leave, on one line (it shrinks rather than wraps); one
    // too long for that ("11 de outubro de 2020") takes two lines (UIHeadlineDate decides).
    bar.date->_dateText->wordWrap = false;
    Flex(bar.date->_dateText->gameObject());
    return bar;
}

namespace {

// The captions of a row of buttons share one size: the largest at which every one of them fits
// its button, so a long word ("Раздевалка") does not stand shrunk beside its neighbours.
class SharedCaptions : public engine::Cloneable<SharedCaptions> {
public:
    float size = style::type::Caption;
    std::string prefix;  // only the buttons whose names start so ("" = all)

    void LateUpdate() override {
        // The captions of the buttons, found anew (a copied row has its own).
        std::vector<ui::Text*> captions;
        for (engine::GameObject* child : gameObject()->children())
            if (auto* button = child->GetComponent<ui::Button>(); button && child->name().rfind(prefix, 0) == 0)
                if (ui::Text* caption = CaptionOf(button)) captions.push_back(caption);
        // The key holds each caption's text and its box in whole units, so the layout work below
        // runs only when one of them changes. With no captions it equals the initial empty
        // _measured and nothing runs.
        std::string now;
        for (const ui::Text* t : captions) {
            const engine::Vec2 box = ui::RectMath::Size(t->gameObject());
            now += t->text + '\n' + std::to_string(static_cast<int>(box.x)) + 'x' +
                   std::to_string(static_cast<int>(box.y)) + '\n';
        }
        if (now == _measured) return;
        _measured = std::move(now);
        // What a caption shrinks to depends on the size it starts from: settle on one that
        // every caption keeps.
        float shared = size;
        // Say size is 40: caption A fits one line at 33, while B fits at 40 on two lines, so round
        // one gives 33. Starting from 33, B's one-line search now reaches down to 26.4 and finds
        // 30. Round three starts from 30, both keep it, and the loop ends. The limit of eight
        // rounds bounds the work.
        for (int round = 0; round < 8; ++round) {
            float next = shared;
            for (const ui::Text* t : captions) next = std::min(next, Fitting(*t, shared));
            if (next == shared) break;
            shared = next;
        }
        for (ui::Text* t : captions) t->fontSize = shared;
    }

private:
    // The size a caption's own shrinking would pick at the bar's size: a caption that wraps
    // first tries one line down to four fifths of it, as every label does.
    float Fitting(const ui::Text& t, float from) const {
        const engine::Vec2 box = ui::RectMath::Size(t.gameObject());
        // A box without a size or an empty text gives no measure; returning the start size keeps
        // it from dragging its neighbours down to the minimum.
        if (box.x <= 0.0f || box.y <= 0.0f || t.text.empty()) return from;
        auto fits = [&](const ui::Text::LocalLayout& lay) {
            bool ok = lay.height <= box.y + 0.01f;
            for (const auto& line : lay.lines) ok = ok && line.width <= box.x + 0.01f;
            return ok;
        };
        // From 30 this tries 29 down to 24, or stops earlier at a higher minimum. If no size gives
        // one fitting line, the loop below starts again from the full size and accepts wrapped
        // text.
        if (t.Layout(box.x, from).lines.size() > 1)
            for (float s = from - 1.0f; s >= std::max(t.fontSizeMin, from * 0.8f); s -= 1.0f) {
                const ui::Text::LocalLayout one = t.Layout(box.x, s);
                if (one.lines.size() == 1 && fits(one)) return s;
            }
        for (float s = from; s > t.fontSizeMin; s -= 1.0f)
            if (fits(t.Layout(box.x, s))) return s;
        // This may exceed from when from is already below the minimum; LateUpdate takes the
        // smaller value, so the shared size never rises during its rounds.
        return t.fontSizeMin;
    }
    std::string _measured;
};

}  // namespace

// Calling it again for the same parent updates the one component instead of adding a second that
// would compete over the font sizes.
void ShareCaptionSize(engine::GameObject* parent, float size, std::string prefix) {
    auto* shared = parent->GetComponent<SharedCaptions>();
    if (!shared) shared = parent->AddComponent<SharedCaptions>();
    shared->size = size;
    shared->prefix = std::move(prefix);
}

engine::GameObject* TabBar(engine::GameObject* parent, std::vector<Tab> tabs) {
    engine::GameObject* bar = Row(parent, "TabBar", 8.0f, {8.0f, 8.0f, 20.0f, 20.0f});
    Dock(bar, false, style::TabBarHeight);
    bar->AddComponent<ui::Image>()->color = style::Surface;
    ShareCaptionSize(bar, style::type::Caption);
    for (Tab& tab : tabs) {
        ui::Button* button = Button(bar, tab.name, tab.caption, std::move(tab.onClick),
                                    tab.selected ? Tone::Primary : Tone::Quiet, style::type::Caption);
        // A preferred width of 0 leaves the whole width to be split equally, whatever the lengths
        // of the captions.
        Size(button->gameObject(), 0.0f, -1.0f);
        // Five tabs share the width: a long word ("Spogliatoio", "Раздевалка") gets the tab's
        // whole width, so it shrinks no further than a player can read.
        if (ui::Text* caption = CaptionOf(button)) {
            // Replaces the 24-unit side insets from MakeButton, which gives the caption 48 - 12 =
            // 36 units more.
            Stretch(caption->gameObject(), {6.0f, 6.0f, 8.0f, 8.0f});
        }
    }
    return bar;
}

ScrollList BuildScrollList(engine::GameObject* parent, std::string name, float spacing) {
    ui::ScrollRect* scroll = ui::Widgets::CreateScrollView(parent, std::move(name));
    ScrollList list{scroll->gameObject(), scroll->content.get()};
    if (auto* rows = list.content->GetComponent<ui::VerticalLayoutGroup>()) {
        rows->spacing = spacing;
        rows->childControlHeight = true;
    }
    // This needs a column or row group on the parent already; under a plain parent it gives the
    // list no share of the room.
    Flex(list.root);
    return list;
}

ui::RectOffset BarPadding(bool topBar, bool tabBar, float sides) {
    return {sides, sides, (topBar ? style::TopBarHeight : 0.0f) + style::Gap,
            (tabBar ? style::TabBarHeight : 0.0f) + style::Gap};
}

// At a height of 420 a full card needs 32 padding + 231 picture + 70 caption + 60 detail + two
// gaps of 12 = 417. Only the picture scales with the height, so a full card in a row lower than
// about 414 asks for more than there is.
engine::GameObject* CardRow(engine::GameObject* parent, std::string name, std::vector<Card> cards, float height) {
    engine::GameObject* row = Row(parent, std::move(name), style::Gap);
    Height(row, height);
    for (Card& c : cards) {
        engine::GameObject* card = Column(row, c.name, 12.0f, {16.0f, 16.0f, 16.0f, 16.0f});
        card->AddComponent<ui::Image>()->color = style::Surface;
        if (c.onClick) card->AddComponent<ui::Button>()->onClick.AddListener(std::move(c.onClick));
        if (!c.sprite.empty()) {
            ui::Image* picture = Block(card, "Picture", ui::Color::White(), c.sprite.c_str());
            picture->raycastTarget = false;
            Height(picture->gameObject(), height * 0.55f);
        }
        Height(Label(card, "Caption", c.caption, {style::type::Label, style::Text, ui::TextAnchor::MiddleCenter, true})
                   ->gameObject(),
               70.0f);
        if (!c.detail.empty())
            Height(Literal(card, "Detail", c.detail, {style::type::Caption, style::TextDim})->gameObject(), 60.0f);
    }
    return row;
}

Dialog BuildDialog(engine::GameObject* parent, std::string name, float height, std::string cardName) {
    Dialog d;
    d.panel = Backdrop(parent, std::move(name), style::Scrim);
    d.card = Column(d.panel, std::move(cardName), style::Gap, {style::Margin, style::Margin, 40.0f, 40.0f});
    // Both anchors on one point make sizeDelta the card's real size rather than a difference from
    // the panel's. The panel has no layout group, so these values hold.
    d.card->rect.anchorMin = d.card->rect.anchorMax = {0.5f, 0.5f};
    d.card->rect.pivot = {0.5f, 0.5f};
    d.card->rect.sizeDelta = {style::DialogWidth, height};
    d.card->AddComponent<ui::Image>()->color = style::Surface;
    d.panel->SetActive(false);
    return d;
}

// Of the card's 720 units, 80 go to padding, 110 to the title and 230 to the description, so two
// buttons and three gaps have 300 to share. Neither button hides the dialog by itself; that is up
// to onYes and onNo.
Dialog ConfirmDialog(engine::GameObject* parent, std::string name, Confirm c) {
    Dialog d = BuildDialog(parent, std::move(name), 720.0f);
    Height(Label(d.card, "Title", c.title, {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    Height(Label(d.card, "Description", c.body, {style::type::Label, style::TextDim})->gameObject(), 230.0f);
    Height(Button(d.card, "YesButton", c.yes, std::move(c.onYes), c.yesTone)->gameObject(), style::ButtonHeight);
    Height(Button(d.card, "NoButton", c.no, std::move(c.onNo), Tone::Quiet)->gameObject(), style::ButtonHeight);
    return d;
}

}  // namespace screens
