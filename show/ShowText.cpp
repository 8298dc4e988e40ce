/*
 * Fills placeholders by plain, case-sensitive search, which is why each spelling of a tag is
 * listed separately.
 */
#include "show/ShowText.h"

#include "ui/RichText.h"

namespace ShowText {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues after the inserted text, so a replacement that itself contains the pattern is
        // not replaced again in this call.
        at += to.size();
    }
}

std::string WithoutChampionship(std::string_view titleName) {
    std::string out(titleName);
    ReplaceAll(out, "Championship", "");
    return out;
}

void ReplacePromotionNames(std::string& out, std::string_view promotionName, std::string_view promoterName) {
    const std::string promotion = ui::EscapeRichText(promotionName);
    const std::string promoter = ui::EscapeRichText(promoterName);
    for (const char* tag : {"[Promotion]", "[promotion]", "[PROMOTION]"}) ReplaceAll(out, tag, promotion);
    for (const char* tag : {"(Promotion)", "(promotion)", "(Promotion A)", "(promotion A)"})
        ReplaceAll(out, tag, "(" + promotion + ")");
    for (const char* tag : {"[Promoter]", "[promoter]", "[PROMOTER]"}) ReplaceAll(out, tag, promoter);
    for (const char* tag : {"(Promoter)", "(promoter)"}) ReplaceAll(out, tag, "(" + promoter + ")");
}

}  // namespace ShowText
