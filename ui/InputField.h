#pragma once
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "ui/ObjectRef.h"
#include "ui/Selectable.h"

namespace ui {

// A text box. A press focuses it; typed text (ui::Input) goes to the focused field; Enter, a
// press elsewhere, hiding it or the back key end the edit (onEndEdit). `text()` is the value:
// the placeholder is only a hint shown while the value is empty and is never part of it.
// In password mode the label shows one bullet per character: the text itself never reaches
// the label or the draw list. A character limit (0 = none) holds for typing and for SetText.
// A single-line field clips its text; while it is edited, a value too wide for it shows its
// end, where the caret is.
class InputField : public engine::Cloneable<InputField, Selectable> {
public:
    enum class ContentType { Standard, Password, Pin, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress };
    enum class LineType { SingleLine, MultiLine };

    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    std::string maskCharacter = "\xE2\x80\xA2";  // U+2022 bullet
    bool readOnly = false;
    ObjectRef textComponent;  // the label that shows the value
    ObjectRef placeholder;    // the hint object, shown while the value is empty

    engine::Event<std::string> onValueChanged;
    engine::Event<std::string> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typing, as ui::Input delivers it to the focused field.
    void AppendText(std::string_view utf8);
    void Backspace();
    void Submit();

    bool IsMasked() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }
    // What the label shows for the current value.
    std::string DisplayText() const;

    void OnPointerDown(const PointerData& e) override;
    void OnCloned(const engine::CloneMap& map) override {
        textComponent.Remap(map);
        placeholder.Remap(map);
    }

protected:
    void OnEnable() override { UpdateDisplay(); }
    void OnDisable() override;

private:
    std::string Filter(std::string_view utf8, const std::string& current) const;
    std::string Limit(std::string value) const;
    void UpdateDisplay();
    void KeepCaretInView();
    void Changed(std::string value, bool notify);

    std::string _text;
    bool _focused = false;
};

}  // namespace ui
