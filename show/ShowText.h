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
}  // namespace ShowText
