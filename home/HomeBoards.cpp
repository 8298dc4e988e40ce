/*
 * Lets the competition and one-on-one boards be handled by the same code: a BoardKind picks the
 * player record's fields, the period times, the texts and the load calls. The other half turns
 * board entries into display rows and places into prizes, titles and gear lines, working from the
 * arguments alone. Names are cleaned as entries are copied, so the row builders use them as they
 * come. Missing services give fallbacks: a closed period, an empty week name, the bare text key or
 * a refused load.
 */
#include "home/HomeBoards.h"

#include <algorithm>
#include <cmath>

#include "data/PlayerData.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/WeeklyBoards.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/RichText.h"

namespace home {

namespace {
// A template so that both boards can share it, whatever their container and entry types, as long
// as entries have strUserName and fScores.
template <class Entries>
std::vector<BoardEntry> Copy(const Entries& entries) {
    std::vector<BoardEntry> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back({PlainBoardName(e.strUserName), e.fScores});
    return out;
}
bool Competition(BoardKind kind) { return kind == BoardKind::Competition; }
// Answers at once, inside the caller's own call, so a caller waiting for its callback is not left
// hanging.
void Refuse(const LoadCallback& callback) {
    if (callback) callback(false, "no save service");
}
}  // namespace

std::vector<BoardEntry> BoardEntries(const PlayerData& player, BoardKind kind) {
    return Competition(kind) ? Copy(player._leaderboard) : Copy(player._multiplayboard);
}

bool HasBoard(const PlayerData& player, BoardKind kind) {
    return Competition(kind) ? !player._leaderboard.empty() : !player._multiplayboard.empty();
}

// Gives the name exactly as stored, unlike BoardEntries, because the screen saves it as the last
// winner and cleans it only for display.
std::optional<std::string> FirstEntryName(const PlayerData& player, BoardKind kind) {
    if (Competition(kind)) {
        if (player._leaderboard.empty()) return std::nullopt;
        return player._leaderboard.front().strUserName;
    }
    if (player._multiplayboard.empty()) return std::nullopt;
    return player._multiplayboard.front().strUserName;
}

int BoardRank(PlayerData& player, BoardKind kind) {
    const std::string uid = WeeklyBoards::SignedInUserId();
    return Competition(kind) ? player.GetCompetitionRanking(uid) : player.GetMultiplayRanking(uid);
}

// Returns a reference into the record, so assigning to the result changes the player; StartNewWeek
// relies on this.
std::string& DoingWeek(PlayerData& player, BoardKind kind) {
    return Competition(kind) ? player._strDoingLeaderboardWeek : player._strDoingMultiplayWeek;
}

int& PendingReward(PlayerData& player, BoardKind kind) {
    return Competition(kind) ? player._bPickLeaderboardReward : player._bPickMultiplayboardReward;
}

int LastRanking(const PlayerData& player, BoardKind kind) {
    return Competition(kind) ? player._lastMyLeaderboardRanking : player._lastMyMultiplayRanking;
}

std::string& LastWinnerName(PlayerData& player, BoardKind kind) {
    return Competition(kind) ? player._lastLeaderboardWinnerName : player._lastMultiplayWinnerName;
}

// Resets one board only: its week name, its score and its entries. The other kind's fields are not
// touched.
void StartNewWeek(PlayerData& player, BoardKind kind, const std::string& week) {
    DoingWeek(player, kind) = week;
    if (Competition(kind)) {
        player._competitionScore = 0.0f;
        player.InitLeaderboard();
    } else {
        player._multiplayScore = 0.0f;
        player.InitMultiplayboard();
    }
}

bool PeriodOpen(BoardKind kind) {
    auto* c = InternetConnectionManager::instance;
    // Without the connection service the period counts as closed, so the screen shows its restart
    // text.
    if (!c) return false;
    return Competition(kind) ? c->IsPeriodCompetition() : c->IsPeriodMultiplay();
}

std::string CurrentWeekName(BoardKind kind) {
    auto* c = InternetConnectionManager::instance;
    if (!c) return {};
    return Competition(kind) ? c->currentCompetitionName() : c->currentMultiplayName();
}

// The caller passes open instead of it being asked again here, so the time matches the caption
// already chosen.
engine::TimeSpan PeriodTimeLeft(BoardKind kind, bool open) {
    auto* c = InternetConnectionManager::instance;
    if (!c) return engine::TimeSpan{};
    if (Competition(kind)) return open ? c->remainEndTime() : c->remainStartTime();
    return open ? c->remainMultiplayEndTime() : c->remainMultiplayStartTime();
}

void LoadRunningBoard(BoardKind kind, LoadCallback callback) {
    if (!SaveManager::instance) return Refuse(callback);
    if (Competition(kind)) SaveManager::instance->LoadRankingLeaderboard(std::move(callback));
    else SaveManager::instance->LoadRankingMultiplayboard(std::move(callback));
}

void LoadLastBoard(BoardKind kind, LoadCallback callback) {
    if (!SaveManager::instance) return Refuse(callback);
    if (Competition(kind)) SaveManager::instance->LoadRankingLastLeaderboard(std::move(callback));
    else SaveManager::instance->LoadRankingLastMultiplayboard(std::move(callback));
}

std::string BoardText(BoardKind kind, std::string_view key) {
    auto* lang = LanguageDataManager::instance;
    // The key itself stands in for the text when there is no language service.
    if (!lang) return std::string(key);
    return Competition(kind) ? lang->GetCompetitionStr(key) : lang->GetMultiplayStr(key);
}

namespace {
struct Parts {
    long long days;
    int hours, minutes, seconds;
};
Parts Split(engine::TimeSpan left) {
    // A time already past counts as 0, so no negative parts reach the text.
    long long total = std::max<long long>(left.FloorTotalSeconds(), 0);
    // Each part drops what the larger units took: 93784 seconds give 1 day, 2 hours, 3 minutes and
    // 4 seconds.
    return {total / 86400, static_cast<int>(total / 3600 % 24), static_cast<int>(total / 60 % 60),
            static_cast<int>(total % 60)};
}
}  // namespace

std::string RankBoxTime(engine::TimeSpan left) {
    const Parts p = Split(left);
    return std::to_string(p.days) + "d " + std::to_string(p.hours) + "h " + std::to_string(p.minutes) + "m";
}

std::string BoardCountdown(engine::TimeSpan left) {
    const Parts p = Split(left);
    return std::to_string(p.days) + "d " + std::to_string(p.hours) + "h " + std::to_string(p.minutes) + "m " +
           std::to_string(p.seconds) + "s";
}

std::string PlainBoardName(std::string_view name) {
    // Walk whole UTF-8 characters so that the cap never cuts one in half.
    std::string kept;
    int count = 0;
    size_t i = 0;
    while (i < name.size() && count < MaxBoardNameLength) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The high bits of the first byte give the character's length: 0xC3 starts two bytes, 0xE2
        // three, 0xF0 four. A byte that fits no pattern is taken as one.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A last character whose bytes run past the end is dropped whole.
        if (i + len > name.size()) break;
        // Control characters are left out and do not count towards the cap.
        if (len == 1 && (lead < 0x20 || lead == 0x7F)) {
            ++i;
            continue;
        }
        kept.append(name.substr(i, len));
        i += len;
        ++count;
    }
    // Escaping comes last, so what it adds is not counted and the cap cannot cut through it.
    return ui::EscapeRichText(kept);
}

// A place below 1 means unranked and shows dashes, as does a board that is not loaded.
std::string RankLabel(int rank, bool loaded) { return rank >= 1 && loaded ? std::to_string(rank) : "--"; }

std::vector<BoardRow> MedalRows(const std::vector<BoardEntry>* board, int ownRank) {
    std::vector<BoardRow> rows(3);
    for (int k = 1; k <= 3; ++k) {
        BoardRow& row = rows[static_cast<size_t>(k - 1)];
        row.rank = k;
        // Rows past the end of a short board keep their default score and are not marked as the
        // player's: with two entries, the third row is a placeholder.
        if (board && static_cast<int>(board->size()) >= k) {
            row.name = (*board)[static_cast<size_t>(k - 1)].name;
            row.score = (*board)[static_cast<size_t>(k - 1)].score;
            row.mine = ownRank == k;
        } else {
            row.name = NoName;  // the cleared medal row
        }
    }
    return rows;
}

std::vector<BoardRow> ListRows(const std::vector<BoardEntry>* board, int ownRank) {
    std::vector<BoardRow> rows;
    // Ranks start at 1 and the board at index 0. The caller must keep rank within the board's
    // size, as there is no test here.
    auto entry = [&](int rank) {
        const BoardEntry& e = (*board)[static_cast<size_t>(rank - 1)];
        rows.push_back({BoardRow::Kind::Entry, rank, e.name, e.score, rank == ownRank});
    };
    auto filler = [&](int rank) { rows.push_back({BoardRow::Kind::Entry, rank, NoName, 0.0f, false}); };
    if (!board) {
        for (int rank = 4; rank <= 15; ++rank) filler(rank);
    } else {
        const int count = static_cast<int>(board->size());
        if (ownRank > 15) {
            for (int rank = 4; rank <= std::min(15, count); ++rank) entry(rank);
            rows.push_back({BoardRow::Kind::Separator, 0, {}, 0.0f, false});
            // Two places either side of the player, cut at the board's end and never repeating
            // ranks up to 15: rank 20 of 100 shows 18 to 22, rank 16 shows 16 to 18.
            for (int rank = std::max(16, ownRank - 2); rank <= std::min(ownRank + 2, count); ++rank) entry(rank);
        } else {
            for (int rank = 4; rank <= std::min(count, 15); ++rank) entry(rank);
            // Fills the list up to rank 15: eight entries give real rows 4 to 8 and placeholders 9
            // to 15. The lower bound of 4 keeps medal ranks out when the board has fewer than
            // three.
            for (int rank = std::max(count + 1, 4); rank <= 15; ++rank) filler(rank);
        }
    }
    // Every list ends with one empty row, with or without a board.
    rows.push_back({BoardRow::Kind::Empty, 0, {}, 0.0f, false});
    return rows;
}

int PlaceBonus(int place) {
    if (place == 1) return 2500;
    if (place == 2) return 1500;
    if (place == 3) return 1000;
    if (place >= 4 && place <= 10) return 750;
    if (place >= 11 && place <= 25) return 500;
    if (place >= 26 && place <= 50) return 250;
    if (place >= 51 && place <= 100) return 100;
    if (place >= 101 && place <= 500) return 50;
    // Places below 1 or above 500 earn nothing.
    return 0;
}

// Places 1 to 3 have pictures 0 to 2, places 4 to 10 share 3, and 11 to 500 share 4. The -1 means
// no picture and must be caught before PrizePicturePath, which would turn it into prize_0.
int PrizePicture(int place) {
    if (place < 1 || place > 500) return -1;
    if (place <= 3) return place - 1;
    if (place <= 10) return 3;
    return 4;
}

std::string PrizePicturePath(int picture) { return "Art/Prizes/prize_" + std::to_string(picture + 1); }

const char* BoardTitleFor(BoardKind kind, int pending, int place) {
    // Only a pending value of exactly 1 can give a title; null means there is none.
    if (pending != 1) return nullptr;
    if (Competition(kind)) {
        if (place == 1) return "Tolvaro";
        if (place == 2) return "Tolvaro_mid";
        return nullptr;
    }
    return place == 1 ? "1on1 Multiplay" : nullptr;
}

GearRules GearRulesFor(int month, bool outfitEquipped, int outfitUsingMonth, int spriteCount) {
    GearRules rules;
    // An equipped outfit without a month hides the whole block, while having no outfit at all
    // still shows it.
    if (outfitEquipped && outfitUsingMonth <= 0) return rules;
    rules.blockShown = true;
    auto has = [&](int index) { return index >= 0 && index < spriteCount; };
    if (has(month - 1)) rules.thisMonth = {true, month - 1};
    // January has no line for the month before, as the index does not wrap round to December. In
    // March with 12 marks the lines get indexes 2 and 1; with only 2 marks, just last month's line
    // is shown.
    if (month > 1 && has(month - 2)) rules.lastMonth = {true, month - 2};
    return rules;
}

}  // namespace home
