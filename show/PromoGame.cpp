/*
 * Runs the promo memory game as a small state machine driven from outside. Start picks the right
 * tiles and deals the lines, Tick moves the clock through memorising, mixing and answering, and
 * Select takes picks only in the answering phase. A tile's id is its index in _tiles and stays
 * fixed, while mixing changes only its position, so a pick is judged by id wherever the tile now
 * lies. Tick and Select both end a game through Finish, which hands the rating back once.
 */
#include "show/PromoGame.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "show/MinigameMath.h"

namespace {
engine::Random& Draws(engine::Random* r) { return r ? *r : engine::Random::Shared(); }

std::pair<float, float> CellOf(int p_position) {
    const auto [col, row] = MinigameMath::PromoCell(p_position);
    return {static_cast<float>(col), static_cast<float>(row)};
}

// A duration of zero or less counts as already over, which also avoids dividing by zero; 1.5 of 3
// seconds gives 0.5.
float Fraction(float p_timer, float p_duration) {
    if (p_duration <= 0.0f) return 1.0f;
    return engine::MathUtil::Clamp(p_timer / p_duration, 0.0f, 1.0f);
}
}  // namespace

std::vector<std::string> PromoGame::LinesFor(Enums::Disposition p_disposition, const std::vector<std::string>& p_face,
                                             const std::vector<std::string>& p_heel) {
    switch (p_disposition) {
        case Enums::Disposition::FACE: return p_face;
        case Enums::Disposition::HEEL: return p_heel;
        case Enums::Disposition::TWEENER: {
            std::vector<std::string> lines = p_face;
            // The search covers the growing list, so a line repeated within the heel bank is added
            // once too, while repeats inside the face bank stay.
            for (const auto& line : p_heel)
                if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
            return lines;
        }
    }
    return {};
}

bool PromoGame::IsRight(int p_id) const { return std::find(_right.begin(), _right.end(), p_id) != _right.end(); }

void PromoGame::Start(const std::vector<std::string>& p_lines, float p_timeToMemorize, float p_timeToMix,
                      float p_timeToAnswer, engine::Random* p_random) {
    // The pointer is kept because Mix draws from it long after Start returns, so a passed
    // generator must outlive the game; null falls back to the shared one.
    _random = p_random;
    _timeToMemorize = p_timeToMemorize;
    _timeToMix = p_timeToMix;
    _timeToAnswer = p_timeToAnswer;
    _right = Draws(_random).DistinctIndexes(TileCount, RightCount);
    _found.clear();
    _tiles.assign(TileCount, Tile{});

    if (p_lines.empty()) engine::Log::Warning("Promo game: no promo lines for this disposition; the tiles stay blank");
    else if (static_cast<int>(p_lines.size()) < TileCount)
        engine::Log::Warning("Promo game: fewer promo lines than tiles; some lines are dealt twice");
    // Lines still to be dealt in this round. With four lines, tiles 0 to 3 use each once, tiles 4
    // to 7 use each again, and tiles 8 and 9 take two of a third round.
    std::vector<std::string> left;
    for (int i = 0; i < TileCount; ++i) {
        Tile& tile = _tiles[static_cast<size_t>(i)];
        tile.id = i;
        tile.position = i;
        if (left.empty()) left = p_lines;  // a short bank is dealt again rather than running dry
        if (!left.empty()) {
            const int pick = Draws(_random).Range(0, static_cast<int>(left.size()));
            tile.text = left[static_cast<size_t>(pick)];
            left.erase(left.begin() + pick);
        }
        tile.look = IsRight(i) ? Look::Correct : Look::Neutral;
        // All three points start equal, so the tile rests on its cell until the first mix.
        tile.at = tile.from = tile.to = CellOf(i);
    }
    _timer = 0.0f;
    _timerBar = 0.0f;
    _mixCount = 0;
    _perfect = false;
    _active = true;
    _state = State::MEMORIZING;
}

// Deals the occupied cells out again without repeats, so two tiles never share one; a tile may
// draw its own cell and stay put. The move starts from where the tile is drawn, and hiding the
// marks here ends the memorising.
void PromoGame::Mix() {
    std::vector<int> free;
    for (const Tile& t : _tiles) free.push_back(t.position);
    for (Tile& tile : _tiles) {
        tile.look = Look::Neutral;
        const int pick = Draws(_random).Range(0, static_cast<int>(free.size()));
        tile.position = free[static_cast<size_t>(pick)];
        free.erase(free.begin() + pick);
        tile.from = tile.at;
        tile.to = CellOf(tile.position);
    }
}

std::optional<int> PromoGame::Tick(float p_deltaTime) {
    if (!_active) return std::nullopt;
    _timer += p_deltaTime;
    switch (_state) {
        case State::MEMORIZING:
            _timerBar = Fraction(_timer, _timeToMemorize);
            if (_timer > _timeToMemorize) {
                _timer = 0.0f;
                _state = State::MIXING;
                _mixCount = 0;
                Mix();
            }
            break;
        case State::MIXING: {
            const float f = Fraction(_timer, _timeToMix);
            for (Tile& t : _tiles)
                t.at = {t.from.first + (t.to.first - t.from.first) * f, t.from.second + (t.to.second - t.from.second) * f};
            // The fraction has reached 1 by now, so the tiles stand on their cells before the next
            // move begins. The first Mix came from the memorising phase, so with three shuffles
            // this branch mixes twice more and the third pass opens the answering.
            if (_timer > _timeToMix) {
                _timer = 0.0f;
                ++_mixCount;
                if (_mixCount >= Shuffles) {
                    _found.clear();
                    _timerBar = 0.0f;
                    _state = State::ANSWERING;
                } else {
                    Mix();
                }
            }
            break;
        }
        case State::ANSWERING:
            _timerBar = Fraction(_timer, _timeToAnswer);
            if (answerTimeEnds && _timer > _timeToAnswer) return Finish(false);
            break;
        case State::FINISHED: break;
    }
    return std::nullopt;
}

std::optional<int> PromoGame::Select(int p_id) {
    if (!_active || _state != State::ANSWERING || p_id < 0 || p_id >= TileCount) return std::nullopt;
    if (std::find(_found.begin(), _found.end(), p_id) != _found.end()) return std::nullopt;
    Tile& tile = _tiles[static_cast<size_t>(p_id)];
    // A line already marked wrong is ignored, which matters when wrong picks don't end the game.
    if (tile.look == Look::Wrong) return std::nullopt;
    if (!IsRight(p_id)) {
        tile.look = Look::Wrong;
        if (!wrongPickEnds) return std::nullopt;
        return Finish(false);
    }
    tile.look = Look::Correct;
    _found.push_back(p_id);
    if (static_cast<int>(_found.size()) >= RightCount) return Finish(true);
    return std::nullopt;
}

// Ends the game but keeps the right picks as the rating: three found and then a wrong one gives 3.
// _active stays set, so the end shows in the state, not in IsActive.
int PromoGame::Finish(bool p_perfect) {
    _perfect = p_perfect;
    _state = State::FINISHED;
    return Found();
}
