/*
 * Writes a tab's caption and toggles its selected marker; either widget may be absent.
 */
#include "shell/widgets/UIMenuTabButton.h"

#include "ui/Text.h"

void UIMenuTabButton::SetContent(const std::string& p_text) {
    if (_buttonText) _buttonText->SetText(p_text);
}

void UIMenuTabButton::SetContent(bool p_selected) {
    if (_selectedImage) _selectedImage->SetActive(p_selected);
}

void UIMenuTabButton::SetContent(const std::string& p_text, bool p_selected) {
    SetContent(p_text);
    SetContent(p_selected);
}

// The marker's own active flag is the record of selection; without a marker this is false.
bool UIMenuTabButton::IsSelected() const { return _selectedImage && _selectedImage->activeSelf(); }
