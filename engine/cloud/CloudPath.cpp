/*
 * Checks slash paths and ids byte by byte, and cuts paths up and joins them again. Validate walks
 * a path segment by segment, hands each to ValidateSegment and wraps the first fault in a message
 * that quotes the path through Printable. Split and Join check nothing themselves, so validation
 * has to come first. No state is kept between calls.
 */
#include "engine/cloud/CloudPath.h"

#include <cstdio>

namespace engine {

namespace {
// Takes an unsigned char: as a negative signed char, a UTF-8 byte past ASCII would pass the c <
// 0x20 test.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool IsForbidden(char c) { return c == '?' || c == '#' || c == '[' || c == ']' || c == '$'; }
}  // namespace

std::string CloudPath::Printable(std::string_view text) {
    std::string out;
    constexpr std::size_t limit = 120;
    // The limit counts input bytes, not output: a control byte grows to four characters (a newline
    // becomes \x0A), so the result can be longer than 120.
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsControl(c)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

std::optional<std::string> CloudPath::ValidateSegment(std::string_view segment) {
    if (segment.empty()) return std::string("empty segment");
    if (segment == "." || segment == "..") return std::string("\".\" or \"..\" segment");
    for (char ch : segment) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (IsControl(c)) return std::string("control character in a segment");
        // Validate cuts at every slash and so never gets here; this catches keys passed in whole,
        // as CloudTree::CheckKeys does.
        if (ch == '/') return std::string("\"/\" inside a key");
        if (IsForbidden(ch)) return std::string("character '") + ch + "' in a segment";
    }
    return std::nullopt;
}

std::optional<std::string> CloudPath::Validate(std::string_view path) {
    auto refuse = [&](const std::string& why) {
        return std::optional<std::string>("Invalid cloud path \"" + Printable(path) + "\": " + why);
    };
    if (path.empty()) return refuse("empty path");
    if (path.size() > MaxLength) return refuse("longer than " + std::to_string(MaxLength) + " bytes");
    std::size_t depth = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        // For "A/B" the first round takes "A" and sets start to 2, the second finds no slash and
        // takes "B". For "A/" the second round starts at the end of the path and takes an empty
        // segment, which is refused.
        std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (auto why = ValidateSegment(seg)) return refuse(*why);
        if (++depth > MaxDepth) return refuse("deeper than " + std::to_string(MaxDepth) + " segments");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

// The result has at least one element: an empty path gives one empty segment, and doubled slashes
// give empty ones between.
std::vector<std::string> CloudPath::Split(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            out.emplace_back(path.substr(start));
            break;
        }
        out.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Joins the first count segments, or all when count is larger: {"Users", "u1", "PlayerData"} with
// count 2 gives "Users/u1", and count 0 gives an empty text.
std::string CloudPath::Join(const std::vector<std::string>& segments, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < segments.size(); ++i) {
        if (i) out += '/';
        out += segments[i];
    }
    return out;
}

bool CloudPath::IsSafeId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool CloudPath::IsGuid(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        char c = id[i];
        // The dashes follow groups of 8, 4, 4 and 4 digits, which leaves positions 24 to 35 for
        // the last 12.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
