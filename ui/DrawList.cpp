#include "ui/DrawList.h"

namespace ui {

static std::string LineText(const TextLine& line) {
    std::string s;
    for (const auto& r : line.runs) s += r.text;
    return s;
}

std::string DrawList::AllText() const {
    std::string out;
    bool first = true;
    for (const auto& c : commands) {
        if (c.kind != DrawCommand::Kind::Text) continue;
        for (const auto& line : c.lines) {
            if (!first) out += '\n';
            out += LineText(line);
            first = false;
        }
    }
    return out;
}

bool DrawList::ContainsText(std::string_view needle) const {
    for (const auto& c : commands) {
        if (c.kind != DrawCommand::Kind::Text) continue;
        for (const auto& line : c.lines)
            if (LineText(line).find(needle) != std::string::npos) return true;
    }
    return false;
}

std::vector<const DrawCommand*> DrawList::CommandsOf(const engine::GameObject* source) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : commands)
        if (c.source == source) out.push_back(&c);
    return out;
}

}  // namespace ui
