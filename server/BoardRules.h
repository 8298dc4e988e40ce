#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloudserver {

// What a weekly board row may hold ("Leaderboard/<week>/<uid>" and "Multiplay/Ranking/<week>/<uid>"):
// exactly the three fields of the game's entry, "strUserName" (text of at most MaxBoardNameLength
// characters), "nStyle" (one of the wrestling styles) and "fScore" (a finite number from 0 to
// MaxWeekScore); a field may also be written alone with its own type. Only the running, the
// last and the next week take rows; week names are the game's "<year>-<week of the year>" of
// the week's start, whichever weekday the board changes on.
constexpr int MaxBoardNameLength = 24;
constexpr int MaxWrestlingStyle = 5;
constexpr double MaxWeekScore = 1.0e6;

bool IsBoardPath(const std::vector<std::string>& segs);
// nullopt when the write is a valid row (or a removal), else why not. nowUnix: the server's clock.
std::optional<std::string> CheckBoardWrite(const std::vector<std::string>& segs, const nlohmann::json& node,
                                           long long nowUnix);
// The week names a board row may be written under at nowUnix.
std::vector<std::string> OpenWeekNames(long long nowUnix);

}  // namespace cloudserver
