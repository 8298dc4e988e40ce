/*
 * Writes the game date into a label as month, day and year, with the month's name looked up in the
 * current language.
 */
#include "shell/UIHeadlineDate.h"

#include "data/DateManager.h"
#include "shell/LanguageDataManager.h"
#include "ui/Text.h"

std::string UIHeadlineDate::DateText(engine::DateTime date) {
    std::string month(engine::DateTime::MonthName(date.Month()));
    std::string name = LanguageDataManager::instance ? LanguageDataManager::instance->GetMonthText(month) : month;
    // Numbers are not padded: day 5 of 2031 ends in " 5 2031".
    return name + " " + std::to_string(date.Day()) + " " + std::to_string(date.Year());
}

void UIHeadlineDate::UpdateContent() {
    if (!_dateText || !DateManager::instance) return;
    _dateText->SetText(DateText(DateManager::instance->GetDate()));
}
