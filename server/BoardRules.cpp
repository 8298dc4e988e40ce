/*
 * Decides whether a write to a weekly board may stand, answering nothing for yes and a sentence
 * for no. CheckBoardWrite finds the week in the path, holds it against the weeks open at the given
 * time, then passes a whole row or a single field through the same CheckField. Paths outside the
 * boards are let through unexamined.
 */
#include "server/BoardRules.h"

#include <algorithm>
#include <cmath>

#include "engine/DateTime.h"

namespace cloudserver {

using json = nlohmann::json;

namespace {

// Code points of valid UTF-8 text (the path and body were checked for that already).
std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    // Continuation bytes look like 10xxxxxx and are skipped, so the two bytes D0 96 count as one
    // character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::optional<std::string> CheckField(const std::string& key, const json& value) {
    if (key == "strUserName") {
        if (!value.is_string()) return std::string("the name is text");
        if (CodePoints(value.get<std::string>()) > static_cast<std::size_t>(MaxBoardNameLength))
            return "the name is longer than " + std::to_string(MaxBoardNameLength) + " characters";
        return std::nullopt;
    }
    if (key == "nStyle") {
        // A number parsed as floating point, such as 2.0, is refused here too.
        if (!value.is_number_integer()) return std::string("the style is a whole number");
        const auto style = value.get<long long>();
        if (style < 0 || style > MaxWrestlingStyle) return std::string("there is no such style");
        return std::nullopt;
    }
    if (key == "fScore") {
        if (!value.is_number()) return std::string("the score is a number");
        const double score = value.get<double>();
        // NaN is false in both comparisons, so without isfinite it would pass the range.
        if (!std::isfinite(score) || score < 0 || score > MaxWeekScore)
            return std::string("the score is not one a week of play can reach");
        return std::nullopt;
    }
    return "a board row holds no field \"" + key + "\"";
}

}  // namespace

bool IsBoardPath(const std::vector<std::string>& segs) {
    // A path that ends at the week counts as well, which lets CheckBoardWrite refuse a value
    // written over a whole week.
    if (!segs.empty() && segs[0] == "Leaderboard") return segs.size() >= 2;
    return segs.size() >= 3 && segs[0] == "Multiplay" && segs[1] == "Ranking";
}

std::vector<std::string> OpenWeekNames(long long nowUnix) {
    // A week starts on its changeover day, one of the seven: every start that makes now fall in
    // the last, the running or the next week lies within these days.
    const auto now = engine::DateTime::FromUnixSeconds(nowUnix);
    std::vector<std::string> names;
    for (int day = -15; day <= 8; ++day) {
        const auto start = now.AddDays(day);
        // Days 1 to 7 of the year give week 0, day 8 gives 1 and day 365 gives 52.
        std::string name = std::to_string(start.Year()) + "-" + std::to_string((start.DayOfYear() - 1) / 7);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

std::optional<std::string> CheckBoardWrite(const std::vector<std::string>& segs, const json& node, long long nowUnix) {
    if (!IsBoardPath(segs)) return std::nullopt;
    const std::size_t week = segs[0] == "Leaderboard" ? 1 : 2;
    // Tested before the week, so rows of closed weeks can still be removed.
    if (node.is_null()) return std::nullopt;  // a removal (the access rules say whose)
    const auto open = OpenWeekNames(nowUnix);
    if (std::find(open.begin(), open.end(), segs[week]) == open.end())
        return "\"" + segs[week] + "\" is not the running, the last or the next week";
    const std::size_t row = week + 1;
    if (segs.size() == row + 1) {
        if (!node.is_object()) return std::string("a board row is an object of strUserName, nStyle and fScore");
        // This asks for all three fields and the loop below refuses any other, so together they
        // demand exactly three.
        for (const char* key : {"strUserName", "nStyle", "fScore"})
            if (!node.contains(key)) return std::string("a board row holds strUserName, nStyle and fScore");
        for (auto it = node.begin(); it != node.end(); ++it)
            if (auto why = CheckField(it.key(), it.value())) return why;
        return std::nullopt;
    }
    if (segs.size() == row + 2) return CheckField(segs[row + 1], node);
    return std::string("a board row is written whole or one field at a time");
}

}  // namespace cloudserver
