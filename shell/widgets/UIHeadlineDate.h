#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace ui {
class Text;
}

// The date side of the top bar: the game date as the localised month name, a space, and
// "d yyyy" (day without a leading zero, four-digit year).
class UIHeadlineDate : public engine::Component {
public:
    ui::Text* _dateText = nullptr;

    // From the game calendar; nothing changes while there is none.
    void UpdateContent();
    // The text for a date, with the month name looked up in the current language.
    static std::string DateText(engine::DateTime date);
};
