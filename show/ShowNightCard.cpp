/*
 * Draws up a night's card as a list of lines and works out the slot, progress and ticket numbers
 * around it. Build runs a one-shot Builder: it books the names already spoken for, lays out the
 * positions from the main event down, names the ordinary matches from whoever is left, then copies
 * out the lines that survived. Matches are named last because title challengers and promo speakers
 * draw from the same pool first. The set of booked names keeps these steps from using one wrestler
 * twice, and lines are referred to by index until the final copy.
 */
#include "show/ShowNightCard.h"

#include <algorithm>
#include <set>
#include <cmath>

#include "engine/Log.h"

namespace ShowNightCard {

std::string Line::Subtext() const {
    // The default also catches None, which is what RandomLine stores, so the roster's one-name
    // lines read "promo".
    switch (oneNameType) {
        case MatchType::InRingAngle: return "in-ring angle";
        case MatchType::BackstageAngle: return "backstage angle";
        default: return "promo";
    }
}

int PlayerSlot(float progress, int places) {
    // std::clamp needs its upper bound to be no lower than its lower one, and with no places the
    // upper bound would be -1.
    if (places <= 0) return 0;
    // Slot 0 is the top. With 4 places, progress 0 gives ceil(4) - 1 = 3, the bottom, and 0.5
    // gives ceil(2) - 1 = 1. Progress 1 gives -1, which the clamp lifts to 0.
    const int a = static_cast<int>(std::ceil((1.0f - progress) * static_cast<float>(places))) - 1;
    return std::clamp(a, 0, places - 1);
}

// The result is not limited to 0 to 1: a level under the position's unlock level gives a negative
// value and one past the next unlock level gives more than 1. PlayerSlot's clamp absorbs both.
// With the opener at level 1 and the lower card at 5, level 3 gives 2 / 4 = 0.5.
float PositionProgress(const PromotionData& promotion, Enums::Position position, int level, const Settings& settings) {
    auto ratio = [level](int from, float span) {
        // Two positions opening at the same level: the player is at the top at once.
        if (!(span > 0.0f)) return 1.0f;
        return static_cast<float>(level - from) / span;
    };
    const PromotionData& p = promotion;
    switch (position) {
        case Enums::Position::OPENER:
            return ratio(p.promotionUnlockLevel, static_cast<float>(p.promotionUnlockLowerCard - p.promotionUnlockLevel));
        case Enums::Position::LOWER:
            return ratio(p.promotionUnlockLowerCard,
                         static_cast<float>(p.promotionUnlockMidCard - p.promotionUnlockLowerCard));
        case Enums::Position::MID:
            return ratio(p.promotionUnlockMidCard,
                         static_cast<float>(p.promotionUnlockUpperCard - p.promotionUnlockMidCard));
        case Enums::Position::UPPER:
            return ratio(p.promotionUnlockUpperCard,
                         static_cast<float>(p.promotionUnlockMainEvent - p.promotionUnlockUpperCard));
        case Enums::Position::MAIN:
            // No position follows the main event, so the span comes from the settings. With the
            // default 10 and an unlock level of 20, level 25 gives 0.5.
            return ratio(p.promotionUnlockMainEvent, settings.mainEventLevelFactorWeight);
    }
    return 1.0f;
}

int TicketsToSkip(const PromotionData::PromotionWrestlerData& opponent) {
    return (opponent.isChampion || opponent.isMidTitleChampion) ? 2 : 1;
}

namespace {

using Roster = std::vector<PromotionData::RosterEntry>;

// Null entries are dropped here so that the code drawing from the result can call Name() without
// testing each one.
Roster WithoutEmpty(const Roster& list) {
    Roster out;
    for (const auto& e : list)
        if (e) out.push_back(e);
    return out;
}

// Meant for a single Run, since the lines, flags and booked names are not reset. It keeps
// references to the input, settings and random source, which must outlive it, and the constructor
// dereferences the promotion, so that must not be null.
class Builder {
public:
    Builder(const Input& in, const Settings& settings, engine::Random& random)
        : _in(in), _p(*in.promotion), _settings(settings), _random(random), _roster(WithoutEmpty(_p.roster)) {}

    Card Run() {
        // Nobody works two segments of one night: the player's opponent and the title holders
        // are booked before the card is drawn, and every name drawn after them is booked too.
        if (_in.opponent && !OpponentName().empty()) _booked.insert(OpponentName());
        if (auto champion = _p.PromotionChampion()) _booked.insert(champion->Name());
        if (_p.HasMidTitle())
            if (auto holder = _p.MidTitleChampion()) _booked.insert(holder->Name());
        // Going from the top down gives the world title first pick of a challenger. It also lets
        // the upper card claim the mid title line before the mid card is reached.
        for (auto pos : {Enums::Position::MAIN, Enums::Position::UPPER, Enums::Position::MID, Enums::Position::LOWER,
                         Enums::Position::OPENER})
            FillPosition(pos);
        NameMatchLines();
        return Compact();
    }

private:
    bool PlayerHoldsTitle() const { return _p.playerIsChampion || _p.playerIsMidTitleChampion; }
    bool OpponentHoldsTitle() const {
        return _in.opponent && (_in.opponent->isChampion || _in.opponent->isMidTitleChampion);
    }
    std::string OpponentName() const { return _in.opponent ? _in.opponent->Name() : std::string(); }

    // The returned reference points into a growing vector, so it holds only until the next Add.
    // _keep grows in step, so one index serves both lists.
    Line& Add(LineKind kind, Enums::Position group) {
        Line line;
        line.kind = kind;
        line.group = group;
        _card.lines.push_back(line);
        _keep.push_back(true);
        return _card.lines.back();
    }

    void FillPosition(Enums::Position pos) {
        const int n = _random.RangeInclusive(static_cast<int>(std::trunc(_settings.minLinesPerPosition)),
                                             static_cast<int>(std::trunc(_settings.maxLinesPerPosition)));
        bool pending = pos == _p.contractPosition;
        // The slot is worked out only in the player's contract position; in the others pending is
        // false and the slot goes unread.
        const int a = pending ? PlayerSlot(PositionProgress(_p, pos, _in.playerLevel, _settings), n) : 0;
        int i = 0;
        if (pos == Enums::Position::MAIN) {
            ChampionLine(pos);
            // The title's place is used up even when ChampionLine adds nothing, so a main event
            // drawn with 3 lines has 2 passes left for the loop below.
            i = 1;
        }
        // The mid title belongs to the mid card, unless the player holds it on an upper card
        // contract. The upper card is filled first, so _midTitleDone then stops a second title
        // line in the mid card.
        if (_p.HasMidTitle() &&
            ((pos == Enums::Position::MID && !_midTitleDone) ||
             (pos == Enums::Position::UPPER && _p.contractPosition == Enums::Position::UPPER &&
              _p.playerIsMidTitleChampion))) {
            MidTitleLine(pos);
            _midTitleDone = true;
            ++i;
        }
        // Testing pending as well as the count gives the player a turn even when a title line has
        // used up the group. With n = 3 and a = 1 and no title, the passes are random, player,
        // random. With n = 1 and a title, i starts at 1 and one extra pass runs for the player.
        for (; pending || i < n; ++i) {
            if (!pending || i < a) {
                RandomLine(pos);
            } else {
                PlayerLine(pos);
                pending = false;
            }
        }
    }

    void PlayerLine(Enums::Position pos) {
        if (_in.doingMatch) {
            // Against or as a title holder the title line is the player's match.
            if (PlayerHoldsTitle() || OpponentHoldsTitle()) return;
            Line& line = Add(LineKind::Player, pos);
            line.isPlayer = true;
            line.name1 = _in.playerName;
            line.name2 = OpponentName();
        } else {
            Line& line = Add(LineKind::Player, pos);
            line.isPlayer = true;
            line.name1 = _in.playerName;
            line.twoNames = false;
            line.oneNameType = _in.segment;
        }
        // This index refers to the uncut list; Compact converts it once dropped lines are gone.
        _card.playerLine = static_cast<int>(_card.lines.size()) - 1;
    }

    void TitleLineWithPlayer(Enums::Position pos, Belt belt, const std::string& titleName) {
        Line& line = Add(LineKind::Title, pos);
        line.isPlayer = true;
        line.name1 = _in.playerName;
        line.name2 = OpponentName();
        line.isChampionship = true;
        line.titleName = titleName;
        line.belt = belt;
    }

    void ChampionLine(Enums::Position pos) {
        if (_in.doingMatch && (_p.playerIsChampion || (_in.opponent && _in.opponent->isChampion))) {
            TitleLineWithPlayer(pos, Belt::World, {});
            return;
        }
        // A champion who spends the night on a promo or angle cannot also defend the belt, so no
        // world title line is made.
        if (!_in.doingMatch && _p.playerIsChampion) return;
        auto champion = _p.PromotionChampion();
        const Roster challengers = Unbooked(_p.PromotionRosterWithoutChampions());
        if (!champion || challengers.empty()) {
            engine::Log::Info("No world title match on the card of " + _p.promotionName + ": nobody to fight for it");
            return;
        }
        // Booking the challenger keeps the same wrestler out of the mid title match, the promos
        // and the ordinary matches that are drawn later.
        const auto& challenger = challengers[static_cast<size_t>(_random.Range(0, static_cast<int>(challengers.size())))];
        _card.championshipChallenger = challenger->Name();
        _booked.insert(challenger->Name());
        Line& line = Add(LineKind::Title, pos);
        line.name1 = champion->Name();
        line.name2 = challenger->Name();
        line.isChampionship = true;
        line.belt = Belt::World;
    }

    void MidTitleLine(Enums::Position pos) {
        if (_in.doingMatch && (_p.playerIsMidTitleChampion || (_in.opponent && _in.opponent->isMidTitleChampion))) {
            TitleLineWithPlayer(pos, Belt::Mid, _p.midTitleName);
            return;
        }
        // As with the world title, a player holding this belt and doing a promo or angle leaves
        // the card without the match. FillPosition marks the mid title as done either way.
        if (!_in.doingMatch && _p.playerIsMidTitleChampion) return;
        auto holder = _p.MidTitleChampion();
        // Someone other than the world title's challenger, picked among those left (never an
        // endless redraw when there is nobody else).
        const Roster challengers = Unbooked(_p.PromotionRosterWithoutChampions());
        if (!holder || challengers.empty()) {
            engine::Log::Info("No mid title match on the card of " + _p.promotionName + ": nobody to fight for it");
            return;
        }
        const auto& challenger = challengers[static_cast<size_t>(_random.Range(0, static_cast<int>(challengers.size())))];
        _booked.insert(challenger->Name());
        Line& line = Add(LineKind::Title, pos);
        line.name1 = holder->Name();
        line.name2 = challenger->Name();
        line.isChampionship = true;
        line.titleName = _p.midTitleName;
        line.belt = Belt::Mid;
    }

    void RandomLine(Enums::Position pos) {
        // Roughly half the passes make a promo line, named at once, and the rest a match line
        // whose names are filled in later. A promo pass with nobody left adds no line, so a group
        // can end up shorter than the count drawn for it.
        if (_random.Value() > 0.5f) {
            const int idx = PromoContestant();
            if (idx < 0) return;
            Line& line = Add(LineKind::Normal, pos);
            line.name1 = _roster[static_cast<size_t>(idx)]->Name();
            line.twoNames = false;
            line.oneNameType = MatchType::None;
            return;
        }
        Add(LineKind::Normal, pos);
        // An index is stored rather than a reference because later Adds may move the lines in
        // memory.
        _waiting.push_back(_card.lines.size() - 1);
    }

    // A roster index for a promo line among the wrestlers not yet on the card; -1 (no line)
    // when everyone is booked.
    int PromoContestant() {
        std::vector<int> unused;
        for (int i = 0; i < static_cast<int>(_roster.size()); ++i)
            if (!_booked.count(_roster[static_cast<size_t>(i)]->Name())) unused.push_back(i);
        if (unused.empty()) return -1;
        const int idx = unused[static_cast<size_t>(_random.Range(0, static_cast<int>(unused.size())))];
        _booked.insert(_roster[static_cast<size_t>(idx)]->Name());
        return idx;
    }

    Roster Unbooked(const Roster& list) const {
        Roster out;
        for (const auto& e : WithoutEmpty(list))
            if (!_booked.count(e->Name())) out.push_back(e);
        return out;
    }

    void NameMatchLines() {
        // Two names a line from those not yet booked: the lines beyond what the roster can fill
        // leave the card (a small roster makes a short card, never a double booking).
        Roster copy = Unbooked(_roster);
        // Seven free names fill 3 matches and leave one wrestler out. With 5 lines waiting, the
        // loop then drops 2 picked at random, so the cut does not always fall on the same
        // position.
        const size_t fillable = copy.size() / 2;
        while (_waiting.size() > fillable) {
            const size_t drop = static_cast<size_t>(_random.Range(0, static_cast<int>(_waiting.size())));
            // The line is only marked here. Erasing it would shift the indexes held in _waiting
            // and playerLine.
            _keep[_waiting[drop]] = false;
            _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(drop));
        }
        const int k = static_cast<int>(_waiting.size());
        // The number of stipulation matches grows with the card: up to 4 matches ask for 1, 5 or 6
        // for 2, 7 or 8 for 3, and 9 or more for 4.
        const int s = k < 5 ? 1 : k < 7 ? 2 : k < 9 ? 3 : 4;
        const std::vector<int> stipulated = _random.DistinctIndexes(k, s);
        const std::vector<int> stipulations = _random.DistinctIndexes(static_cast<int>(Stipulations.size()), s);
        size_t nextStipulation = 0;
        for (int j = 0; j < k; ++j) {
            Line& line = _card.lines[_waiting[static_cast<size_t>(j)]];
            const int first = _random.Range(0, static_cast<int>(copy.size()));
            line.name1 = copy[static_cast<size_t>(first)]->Name();
            // Removing the first name before drawing the second keeps a wrestler from facing
            // himself. The cut above leaves at least two names for each remaining line.
            copy.erase(copy.begin() + first);
            const int second = _random.Range(0, static_cast<int>(copy.size()));
            line.name2 = copy[static_cast<size_t>(second)]->Name();
            copy.erase(copy.begin() + second);
            if (std::find(stipulated.begin(), stipulated.end(), j) != stipulated.end() &&
                nextStipulation < stipulations.size()) {
                // A stipulation borrows the championship flag to get its text shown, while kind
                // stays Normal and belt stays None, which tells it apart from a title match.
                line.isChampionship = true;
                line.titleName = Stipulations[static_cast<size_t>(stipulations[nextStipulation++])];
            }
        }
        _waiting.clear();
    }

    Card Compact() {
        Card out;
        out.championshipChallenger = _card.championshipChallenger;
        for (size_t i = 0; i < _card.lines.size(); ++i) {
            if (!_keep[i]) continue;
            if (static_cast<int>(i) == _card.playerLine) out.playerLine = static_cast<int>(out.lines.size());
            out.lines.push_back(_card.lines[i]);
        }
        return out;
    }

    const Input& _in;
    const PromotionData& _p;
    const Settings& _settings;
    engine::Random& _random;
    // Built from _p, so it has to stay declared after it: members are initialised in declaration
    // order.
    Roster _roster;
    Card _card;
    std::vector<bool> _keep;
    std::vector<size_t> _waiting;
    // Keyed by name, so two roster entries with the same name count as one wrestler.
    std::set<std::string> _booked;
    bool _midTitleDone = false;
};

}  // namespace

Card Build(const Input& input, const Settings& settings, engine::Random& random) {
    // Without a promotion the card comes back empty, with playerLine at -1. A missing opponent is
    // accepted.
    if (!input.promotion) return {};
    return Builder(input, settings, random).Run();
}

}  // namespace ShowNightCard
