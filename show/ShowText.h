#pragma once
#include <string>
#include <string_view>

// Small text helpers of the show screen's dialogue lines.
namespace ShowText {
// Every occurrence of `from` in `text` replaced by `to`, left to right; an empty `from` changes
// nothing.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
// A title's short form for the promoter's lines: every "Championship" taken out.
std::string WithoutChampionship(std::string_view titleName);
// The promotion's and the promoter's placeholders of the show's lines: "[Promotion]" (also
// lower and upper case) by the name, "(Promotion)" and "(Promotion A)" by the name in
// parentheses, and the same for the promoter. Names are escaped for the label.
void ReplacePromotionNames(std::string& text, std::string_view promotionName, std::string_view promoterName);
}  // namespace ShowText
