/*
 * Builds the character creation page from top to bottom and fills in the manager's scene fields on
 * the way. Input flows from the widgets into the manager through callbacks, and the manager draws
 * its state back through the stored pointers. The manager sits on the root with the widgets below
 * it, so the callbacks keep a plain pointer to it.
 */
#include "locker/CharacterCreationScreen.h"

#include "locker/CharacterFigure.h"
#include "locker/UICharacterVisualizer.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "ui/CanvasGroup.h"
#include "ui/InputField.h"
#include "ui/Slider.h"
#include "ui/Widgets.h"

namespace {

using namespace screens;

constexpr float Line = 96.0f;
constexpr float Arrow = 120.0f;

// A caption over a field or a group.
void Caption(ScreenBuildContext& ctx, engine::GameObject* parent, const char* name, const char* key) {
    Height(Label(parent, name, ctx.key(key), Left({style::type::Caption, style::Accent}))->gameObject(), 52.0f);
}

// The hint and the text part are styled only when they are found as ui::Text. The limit of 24
// characters holds for both names.
ui::InputField* NameField(ScreenBuildContext& ctx, engine::GameObject* parent, const char* name, const char* hintKey) {
    ui::InputField* field = ui::Widgets::CreateInputField(parent, name);
    Height(field->gameObject(), Line);
    if (auto* hint = field->placeholder.Get<ui::Text>()) {
        hint->fontSize = style::type::Label;
        Bind(hint, ctx.key(hintKey));
    }
    if (auto* text = field->textComponent.Get<ui::Text>()) {
        text->fontSize = style::type::Body;
        text->richText = false;  // the player's own words
    }
    field->characterLimit = 24;
    return field;
}

// "<" and ">" around a middle part that takes the rest of the row.
engine::GameObject* ArrowRow(engine::GameObject* parent, const char* name, float height, std::function<void()> back,
                             std::function<void()> next) {
    // The middle is returned, not the row, because the caller fills only that part. It flexes,
    // while each arrow keeps its width of 120.
    engine::GameObject* row = Height(Row(parent, name, style::Gap), height);
    Width(LiteralButton(row, "Back", "<", std::move(back), Tone::Quiet, style::type::Heading)->gameObject(), Arrow);
    engine::GameObject* middle = Flex(Row(row, "Middle", 0.0f));
    Width(LiteralButton(row, "Next", ">", std::move(next), Tone::Quiet, style::type::Heading)->gameObject(), Arrow);
    return middle;
}

}  // namespace

CharacterCreationState* BuildCharacterCreationScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* m = root->AddComponent<CharacterCreationManager>();

    engine::GameObject* page = Page(root, 14.0f, {style::Margin, style::Margin, 60.0f, 60.0f});
    // The page, not the root, is what the manager shows and hides, so the manager's own object
    // stays active.
    m->screen = page;
    Height(Title(page, ctx.key("nav_title"))->gameObject(), 110.0f);

    Caption(ctx, page, "NameTitle", "wrestlingnametitle");
    m->_playerNameInputField = NameField(ctx, page, "NameField", "enteryourname");
    m->_playerNameInputField->onValueChanged.AddListener([m](std::string text) { m->NameInput(std::move(text)); });
    Caption(ctx, page, "FinisherTitle", "finishertitle");
    m->_finisherNameInputField = NameField(ctx, page, "FinisherField", "enterfinishername");
    m->_finisherNameInputField->onValueChanged.AddListener([m](std::string text) { m->FinisherInput(std::move(text)); });

    // The wrestler between the skin-colour arrows (the sixth step of either way changes sex).
    Caption(ctx, page, "LookTitle", "looktitle");
    engine::GameObject* figures = ArrowRow(page, "Look", 600.0f, [m] { m->BackSkinColor(); }, [m] { m->NextSkinColor(); });
    figures->AddComponent<ui::Image>()->color = style::Surface;
    m->_characterAnimatedObject = figures;
    // Both figures fill the same middle part, one per sex; the manager passes them on together
    // with the player record, which holds the sex to show.
    m->_characterMaleAnimatedVisualizer = locker::BuildCharacterFigure(figures, "Male", Enums::Sex::Male);
    m->_characterFeMaleAnimatedVisualizer = locker::BuildCharacterFigure(figures, "FeMale", Enums::Sex::Female);

    Caption(ctx, page, "StyleTitle", "wrestlingtypetitle");
    engine::GameObject* style = ArrowRow(page, "Style", Line, [m] { m->BackWrestlingStyle(); }, [m] { m->NextWrestlingStyle(); });
    // The variable style does not get in the way of style::Surface: before :: only namespaces,
    // types and templates are looked up.
    style->AddComponent<ui::Image>()->color = style::Surface;
    // Starts empty; UpdateView writes the style's text, or the request to choose one while there
    // is none.
    m->wrestlingStyleText = Literal(style, "StyleName", "", {style::type::Body, style::Text, ui::TextAnchor::MiddleCenter, true});

    // The four stats of the preset; the all-rounder offers to move its extra point.
    const char* stats[4][2] = {{"Strength", "strengthtitle"}, {"Technical", "technicaltitle"},
                               {"Speed", "speedtitle"}, {"Charisma", "charismatitle"}};
    // The row number is also the stat's index in the presets and the value SetStatusPreference
    // receives, so the table must keep the order strength, technical, speed, charisma.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* row = Height(Row(page, stats[i][0], 16.0f, {24.0f, 24.0f, 6.0f, 6.0f}), 80.0f);
        row->AddComponent<ui::Image>()->color = style::Surface;
        Width(Label(row, "Title", ctx.key(stats[i][1]), Left({style::type::Label}))->gameObject(), 300.0f);
        // The range covers the presets, whose highest stat is 10. The slider only displays a
        // value, so it takes no input.
        ui::Slider* slider = ui::Widgets::CreateSlider(row, "Slider", 0.0f, 10.0f);
        slider->wholeNumbers = true;
        slider->interactable = false;
        Flex(slider->gameObject());
        m->statSliders[i] = slider;
        m->statValueTexts[i] = Literal(row, "Value", "0", {style::type::Label});
        Width(m->statValueTexts[i]->gameObject(), 70.0f);
        // The lambda copies i, since the loop variable is gone by the time the button is pressed.
        ui::Button* prefer = LiteralButton(row, "Prefer", "+", [m, i] { m->SetStatusPreference(i); }, Tone::Primary,
                                           style::type::Label);
        Width(prefer->gameObject(), 90.0f);
        m->statPreferenceButtons[i] = prefer->gameObject();
    }
    // Takes up the free height, which pushes Next to the bottom of the page.
    Flex(Spacer(page, 0.0f));
    ui::Button* next = Button(page, "NextButton", ctx.key("next"), [m] { m->NextButton(); }, Tone::Confirm);
    Height(next->gameObject(), style::ButtonHeight);
    // Through this group UpdateView hides and blocks Next until both names and a style are there.
    m->nextButton = next->gameObject()->AddComponent<ui::CanvasGroup>();
    return ctx.CreateState<kCharacterCreationScreen>(m);
}
