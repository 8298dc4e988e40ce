#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/TimeSpan.h"

class PlayerData;

// The weekly competition and the one-on-one season seen from the home hub: one set of rules
// for both boards, told apart by BoardKind (the rank boxes, the board screens and the board
// reward all read them through here).
namespace home {

enum class BoardKind { Competition, Multiplay };

// A row of a board copy: the name shown (plain text, see PlainBoardName) and the points.
struct BoardEntry {
    std::string name;
    float score = 0.0f;
};

// --- The player's record of a board ---------------------------------------------------------
std::vector<BoardEntry> BoardEntries(const PlayerData& player, BoardKind kind);
bool HasBoard(const PlayerData& player, BoardKind kind);
// The stored name of the board copy's first entry, none for an empty board.
std::optional<std::string> FirstEntryName(const PlayerData& player, BoardKind kind);
// The own place on the running board: -1 for an empty board or under 1 point, 0 when absent.
int BoardRank(PlayerData& player, BoardKind kind);
std::string& DoingWeek(PlayerData& player, BoardKind kind);
int& PendingReward(PlayerData& player, BoardKind kind);
int LastRanking(const PlayerData& player, BoardKind kind);
std::string& LastWinnerName(PlayerData& player, BoardKind kind);
// A new week: the name kept, the week's points and board copy cleared.
void StartNewWeek(PlayerData& player, BoardKind kind, const std::string& week);

// --- The period clock (the connection service's) ---------------------------------------------
bool PeriodOpen(BoardKind kind);
std::string CurrentWeekName(BoardKind kind);
// Time to the end of the open period, or to the start of the next one between periods.
engine::TimeSpan PeriodTimeLeft(BoardKind kind, bool open);

// --- Loads (the save service's; results through the callback) -------------------------------
using LoadCallback = std::function<void(bool success, const std::string& message)>;
void LoadRunningBoard(BoardKind kind, LoadCallback callback);
void LoadLastBoard(BoardKind kind, LoadCallback callback);

// --- Texts -----------------------------------------------------------------------------------
// A text of the board's section ("CompetitionScene" or "MultiplayScene").
std::string BoardText(BoardKind kind, std::string_view key);
// "2d 3h 4m" (the rank box) and "2d 5h 0m 9s" (the board screen).
std::string RankBoxTime(engine::TimeSpan left);
std::string BoardCountdown(engine::TimeSpan left);
// A name from the cloud boards (another player's, or the own one) as plain text: control
// characters dropped, markup shown literally, at most MaxBoardNameLength characters.
constexpr int MaxBoardNameLength = 24;
std::string PlainBoardName(std::string_view name);
// The place label: the number for a place of 1 or more after a good load, else "--".
std::string RankLabel(int rank, bool loaded);

// --- Board rows ------------------------------------------------------------------------------
struct BoardRow {
    enum class Kind { Entry, Separator, Empty };
    Kind kind = Kind::Entry;
    int rank = 0;
    std::string name;
    float score = 0.0f;
    bool mine = false;
};
constexpr const char* NoName = "\t--";
// What a row or the last winner shows for a name: the empty mark itself is never drawn (its tab
// has no glyph).
inline std::string ShownBoardName(const std::string& name) { return name == NoName ? std::string("--") : name; }
// The three medal rows: entry k while the board has k entries (empty otherwise).
std::vector<BoardRow> MedalRows(const std::vector<BoardEntry>* board, int ownRank);
// The rows below the medals: ranks 4 to 15 (filled up to 15 with "\t--"), then for a player
// below 15 a separator and the window of ranks max(16, r - 2) to min(r + 2, entries); last one
// empty row.
std::vector<BoardRow> ListRows(const std::vector<BoardEntry>* board, int ownRank);

// --- The end-of-period reward -----------------------------------------------------------------
// The over bonus of a final place and its prize picture (0 to 4); nothing outside 1 to 500.
int PlaceBonus(int place);
int PrizePicture(int place);
std::string PrizePicturePath(int picture);
// The board title a pending reward reveals, or nullptr.
const char* BoardTitleFor(BoardKind kind, int pending, int place);

// --- Rules view: the time-limited gear lines -------------------------------------------------
struct GearLine {
    bool shown = false;
    int monthIndex = 0;  // 0 = January
};
struct GearRules {
    bool blockShown = false;
    GearLine thisMonth;
    GearLine lastMonth;
};
// month: 1 to 12 of the server clock; the sprite lists may be short or empty, and a wrong
// month never reads outside them.
GearRules GearRulesFor(int month, bool outfitEquipped, int outfitUsingMonth, int spriteCount);

}  // namespace home
