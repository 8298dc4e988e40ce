#include "shell/widgets/UIHeadlineDate.h"

#include "data/DateManager.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/RectMath.h"
#include "ui/Text.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string UIHeadlineDate::DateText(engine::DateTime date) {
    const std::string month(engine::DateTime::MonthName(date.Month()));
    const std::string day = std::to_string(date.Day());
    const std::string year = std::to_string(date.Year());
    LanguageDataManager* texts = LanguageDataManager::instance;
    if (!texts) return month + " " + day + " " + year;
    // Each language writes a date in its own order, with the month's form used in a date
    // ("11 октября 2020"); a document without that section reads as English does.
    const Enums::Lang lang = texts->EffectiveLanguage(texts->_language);
    std::optional<std::string> pattern = LanguageDataManager::DocumentText(lang, "DateFormat", "pattern");
    std::optional<std::string> form = LanguageDataManager::DocumentText(lang, "DateFormat", month);
    if (!pattern || pattern->empty() || !form || form->empty())
        return texts->GetMonthText(month) + " " + day + " " + year;
    std::string text = *pattern;
    ReplaceAll(text, "{month}", *form);
    ReplaceAll(text, "{day}", day);
    ReplaceAll(text, "{year}", year);
    return text;
}

void UIHeadlineDate::UpdateContent() {
    if (!_dateText || !DateManager::instance) return;
    _dateText->SetText(DateText(DateManager::instance->GetDate()));
    // One line while the date fits on one at the smallest size it may take, else two.
    const float width = ui::RectMath::Size(_dateText->gameObject()).x;
    if (width <= 0.0f) return;
    float widest = 0.0f;
    for (const auto& line : _dateText->Layout(0.0f, _dateText->fontSizeMin).lines) widest = std::max(widest, line.width);
    _dateText->wordWrap = widest > width + 0.5f;
}
