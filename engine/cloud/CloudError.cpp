/*
 * Turns a fault and its causes into one line of text and back. Parse reverses ToText as long as no
 * message contains Separator.
 */
#include "engine/cloud/CloudError.h"

#include <algorithm>

namespace engine {

std::string CloudError::ToText() const {
    std::string out = message;
    for (const auto& cause : inner) {
        out += Separator;
        out += cause;
    }
    return out;
}

CloudError CloudError::Parse(std::string_view text) {
    CloudError e;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(Separator, start);
        if (at == std::string_view::npos) {
            // The tail is added even when empty, so parts.front() below exists for any text.
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + Separator.size();
    }
    e.message = parts.front();
    e.inner.assign(parts.begin() + 1, parts.end());
    return e;
}

std::string CloudError::InnermostMessage(std::string_view text, int maxLevels) {
    CloudError e = Parse(text);
    // Clamped to the causes present: with three causes and maxLevels 2 the result is inner[1],
    // with none it is the message itself.
    int depth = std::min<int>(std::max(maxLevels, 0), static_cast<int>(e.inner.size()));
    return depth == 0 ? e.message : e.inner[static_cast<std::size_t>(depth - 1)];
}

}  // namespace engine
