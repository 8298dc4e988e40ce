/*
 * Holds an edited string and keeps its label, placeholder and events in step. Typed text passes
 * Filter and then SetText, which applies Limit; a value set by code skips the filter. Both setters
 * end in Changed, which stores the value, refreshes the display and then notifies. Activation and
 * deactivation keep the field's own focus flag in step with the shared router, and the typing
 * calls do nothing without that flag.
 */
#include "ui/InputField.h"

#include "ui/EventSystem.h"
#include "ui/RectMath.h"
#include "ui/Graphic.h"
#include "ui/Text.h"
#include "ui/TextMetrics.h"
#include "ui/detail/Router.h"

namespace ui {

namespace {

// Code points of a UTF-8 string, each as its own byte string.
std::vector<std::string> CodePoints(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // Starting at 1 takes the lead byte whatever it is, so the loop advances even on a stray
        // continuation byte.
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// Counts code points, not bytes, so a cut never falls inside a character.
std::string InputField::Limit(std::string value) const {
    if (characterLimit <= 0) return value;
    auto cps = CodePoints(value);
    if (cps.size() <= static_cast<std::size_t>(characterLimit)) return value;
    std::string out;
    for (int i = 0; i < characterLimit; ++i) out += cps[static_cast<std::size_t>(i)];
    return out;
}

std::string InputField::Filter(std::string_view utf8, const std::string& current) const {
    std::string out;
    // Tracks the value as it would stand after the characters accepted so far, so rules about
    // earlier content hold within one paste: "1.2.3" typed into an empty decimal field gives
    // "1.23".
    std::string sofar = current;
    for (const std::string& cp : CodePoints(utf8)) {
        unsigned char c = static_cast<unsigned char>(cp[0]);
        bool ascii = cp.size() == 1;
        bool digit = ascii && c >= '0' && c <= '9';
        bool ok = true;
        // Control characters are decided here for all content types; a line break passes only in a
        // multi-line field.
        if (ascii && (c < 0x20 || c == 0x7F)) ok = c == '\n' && lineType == LineType::MultiLine;
        else switch (contentType) {
            case ContentType::Pin: ok = digit; break;
            case ContentType::IntegerNumber: ok = digit || (c == '-' && sofar.empty()); break;
            case ContentType::DecimalNumber:
                ok = digit || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string::npos);
                break;
            case ContentType::Alphanumeric:
                ok = ascii && (digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
                break;
            case ContentType::EmailAddress: ok = !(ascii && c == ' '); break;
            default: break;
        }
        if (!ok) continue;
        out += cp;
        sofar += cp;
    }
    return out;
}

void InputField::SetText(std::string value) { Changed(Limit(std::move(value)), true); }

void InputField::SetTextWithoutNotify(std::string value) { Changed(Limit(std::move(value)), false); }

// The value and label are already up to date when listeners run. Setting an equal value refreshes
// the display but raises no event.
void InputField::Changed(std::string value, bool notify) {
    bool changed = value != _text;
    _text = std::move(value);
    UpdateDisplay();
    if (changed && notify) onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable() || readOnly) return;
    EventSystem::SetFocusedField(this);
    // Set before KeepCaretInView, which reads it to choose the alignment.
    _focused = true;
    KeepCaretInView();
}

void InputField::DeactivateInputField() {
    // Makes repeated calls harmless: onEndEdit is raised once per edit, even if a listener ends
    // the edit again or the field is then disabled.
    if (!_focused) return;
    _focused = false;
    // Releases the shared focus only if this field still holds it, so a field focused since then
    // keeps it.
    if (detail::Router().focused.Get() == this) detail::Router().focused = {};
    KeepCaretInView();  // the start of the value shows again
    onEndEdit.Invoke(_text);
}

void InputField::AppendText(std::string_view utf8) {
    if (!_focused || readOnly) return;
    std::string add = Filter(utf8, _text);
    if (add.empty()) return;
    // Text over the limit is cut at the end: with a limit of 4, "abc" plus "de" becomes "abcd". A
    // field already full stays equal and raises no event.
    SetText(_text + add);
}

void InputField::Backspace() {
    if (!_focused || readOnly || _text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte letter goes in one press
    // instead of leaving half a character.
    std::size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
    SetText(_text.substr(0, i));
}

// Enter adds a line in a focused multi-line field and ends the edit in a single-line one.
void InputField::Submit() {
    if (lineType == LineType::MultiLine && _focused) {
        AppendText("\n");
        return;
    }
    DeactivateInputField();
}

std::string InputField::DisplayText() const {
    if (!IsMasked()) return _text;
    std::string out;
    // One mask per code point, so the label's length follows the characters and not the bytes.
    for (std::size_t i = 0, n = Utf8Length(_text); i < n; ++i) out += maskCharacter;
    return out;
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.Get<Text>()) {
        // A typed value is shown as it is: markup in it must never style the label.
        t->richText = false;
        t->text = DisplayText();
        // Comes after the text is set, since the label's preferred width is measured from it.
        KeepCaretInView();
    }
    if (engine::GameObject* p = placeholder.get())
        for (Graphic* g : p->GetComponents<Graphic>()) g->SetEnabled(_text.empty());
}

void InputField::KeepCaretInView() {
    Text* t = textComponent.Get<Text>();
    if (!t || lineType != LineType::SingleLine) return;
    // The caret is at the end of the value: while editing a value wider than the field, its
    // end stays in view and its start runs out under the field's left edge (the field clips).
    const float box = RectMath::Size(t->gameObject()).x;
    // A box with no width yet counts as not overflowing, which keeps the label left-aligned.
    const bool overflowing = box > 0.0f && t->preferredWidth() > box;
    const bool right = _focused && overflowing;
    t->alignment = right ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
}

void InputField::OnPointerDown(const PointerData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hiding a field during an edit ends it, so onEndEdit still reports the value.
    DeactivateInputField();
}

}  // namespace ui
