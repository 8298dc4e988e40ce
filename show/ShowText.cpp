#include "show/ShowText.h"

namespace ShowText {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

std::string WithoutChampionship(std::string_view titleName) {
    std::string out(titleName);
    ReplaceAll(out, "Championship", "");
    return out;
}

}  // namespace ShowText
