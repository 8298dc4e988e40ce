/*
 * Decides how a promoter behaves in talks, match orders and contract offers, using tuning values
 * read from a JSON document over built-in defaults. Awake claims the single instance and loads the
 * tuning, and every later decision reads those values. Most rules turn the promoter's happiness
 * into a fraction, interpolate a tuned range with it and hand the resulting chance to one shared
 * draw. Match decisions first ask whether the player must lose, and only then let chance in.
 * Contract terms are computed separately for position, wage, dates and disposition, with the
 * wage's random factor handed back to the caller.
 */
#include "world/NegotiationDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"

namespace {

using Json = engine::json::Json;
using FloatRange = NegotiationDataManager::FloatRange;
using IntRange = NegotiationDataManager::IntRange;

using FieldPtr = std::variant<int NegotiationDataManager::*, float NegotiationDataManager::*,
                              FloatRange NegotiationDataManager::*, IntRange NegotiationDataManager::*>;

// Ties a document key to a pointer to member, so a single table serves loading, resetting and
// writing. The variant keeps the member's type, which std::visit recovers to choose between a
// plain number and a pair.
struct TuningField {
    const char* key;
    FieldPtr field;
};

// Document key of every tuning value, in the order of the document.
const std::vector<TuningField>& TuningFields() {
    using N = NegotiationDataManager;
    // Built once, on the first call. A tuning member left out of this table would be neither
    // loaded, reset nor written, since all three walk only these entries.
    static const std::vector<TuningField> fields = {
        {"disagreePromoterHappinessPenalty", &N::_disagreePromoterHappinessPenalty},
        {"agreePromoterHappinessBonus", &N::_agreePromoterHappinessBonus},
        {"completeShowPromoterHappinessBonus", &N::_completeShowPromoterHappinessBonus},
        {"monthlyPromoterHappinessBonus", &N::_monthlyPromoterHappinessBonus},
        {"exitContractNegotiationHappinessPenalty", &N::_exitContractNegotiationHappinessPenalty},
        {"signContractNegotiationHappinessBonus", &N::_signContractNegotiationHappinessBonus},
        {"endFeudPromoterHappinessPenalty", &N::_endFeudPromotoerHappinessPanelty},
        {"agreeToTalkContractThreshold", &N::_agreeToTalkContractThreshold},
        {"positiveToTalkContractThreshold", &N::_positiveToTalkContractThreshold},
        {"agreeToTalkPositionThreshold", &N::_agreeToTalkPositionThreshold},
        {"agreeCancelBookingChanceRange", &N::_agreeCancelBookingChanceRange},
        {"agreeReleaseContractChanceRange", &N::_agreeReleaseContractChanceRange},
        {"chanceToWinOpener", &N::_chanceToWinOpener},
        {"chanceToWinLowerCard", &N::_chanceToWinLowerCard},
        {"chanceToWinMidCard", &N::_chanceToWinMidCard},
        {"chanceToWinUpperCard", &N::_chanceToWinUpperCard},
        {"chanceToWinMainEvent", &N::_chanceToWinMainEvent},
        {"matchNegotiationMaxDisagreesRange", &N::_matchNegotiationMaxDisagreesRange},
        {"upgradeWinHappinessFactorRange", &N::_upgradeWinHappinessFactorRange},
        {"upgradeWinPerformanceFactorRange", &N::_upgradeWinPerformanceFactorRange},
        {"upgradeWinOverFactorRange", &N::_upgradeWinOverFactorRange},
        {"upgradeHalfWinHappinessFactorRange", &N::_upgradeHalfWinHappinessFactorRange},
        {"upgradeHalfWinPerformanceFactorRange", &N::_upgradeHalfWinPerformanceFactorRange},
        {"upgradeHalfWinOverFactorRange", &N::_upgradeHalfWinOverFactorRange},
        {"upgradeHalfLossHappinessFactorRange", &N::_upgradeHalfLossHappinessFactorRange},
        {"upgradeHalfLossPerformanceFactorRange", &N::_upgradeHalfLossPerformanceFactorRange},
        {"upgradeHalfLossOverFactorRange", &N::_upgradeHalfLossOverFactorRange},
        {"contractMaxDisagreesRange", &N::_contractMaxDisagreesRange},
        {"contractMaxDateDifference", &N::_contractMaxDateDifference},
        {"contractMaxWageDifferencePercentage", &N::_contractMaxWageDifferencePercentage},
        {"contractCounterOfferHappinessThreshold", &N::_contractCounterOfferHappinessThreshold},
        {"contractCounterOfferAcceptChance", &N::_contractCounterOfferAcceptChance},
        {"contractPositionHappinessFactorRange", &N::_contractPositionHappinessFactorRange},
        {"contractWageHappinessFactorRange", &N::_contractWageHappinessFactorRange},
        {"contractWageRandomFactorRange", &N::_contractWageRandomFactorRange},
        {"datesOpener", &N::_datesOpener},
        {"datesLowerCard", &N::_datesLowerCard},
        {"datesMidCard", &N::_datesMidCard},
        {"datesUpperCard", &N::_datesUpperCard},
        {"datesMainEvent", &N::_datesMainEvent},
        {"datesChampion", &N::_datesChampion},
    };
    return fields;
}

// A pair written as a list of two numbers.
template <class T>
bool ReadPair(const Json& doc, const char* key, std::pair<T, T>& out) {
    // The output pair is assigned only after both elements have converted, so a list such as [0.5,
    // "x"] leaves the old pair whole instead of half replaced. A missing or null value returns
    // false quietly, while a wrong shape also logs a warning.
    const Json* v = engine::json::Find(doc, key);
    if (!v || v->is_null()) return false;
    if (v->is_array() && v->size() == 2) {
        auto a = engine::json::As<T>((*v)[0]);
        auto b = engine::json::As<T>((*v)[1]);
        if (a && b) {
            out = {*a, *b};
            return true;
        }
    }
    engine::Log::Warning(std::string("[Negotiation] ") + key + " must be a list of two numbers; the built-in value is kept");
    return false;
}

// std::to_chars writes the shortest text that reads back as the same float and ignores the locale.
// It adds no terminating zero, so the string's end comes from the returned pointer.
std::string FloatText(float f) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, r.ptr);
}

// Maps a happiness of 0 to 100 onto 0 to 1 for use as an interpolation weight; 75 gives 0.75.
float HappinessFraction(const PromotionData& p) { return static_cast<float>(p.promoterHappiness) / 100.0f; }

// An empty list gives false, so having no shows doesn't count as a bad rating here. Rules that
// need a full run of good shows must check the list's size as well.
bool AnyRatingBelow4(const std::vector<float>& ratings) {
    return std::any_of(ratings.begin(), ratings.end(), [](float r) { return r < 4.0f; });
}

bool IsMidOrUpper(Enums::Position pos) { return pos == Enums::Position::MID || pos == Enums::Position::UPPER; }

}  // namespace

// An object that fails to claim the instance stops here, before it loads tuning or touches the
// calendar hook. The hook captures nothing and looks the instance up at each call, giving a bonus
// of 0 when there is none.
void NegotiationDataManager::Awake() {
    if (!engine::ClaimInstance(instance, this, "Multiple NegotiationDataManager!")) return;
    LoadTuning();
    // The calendar gives promoters without a contract this bonus at each new month.
    DateManager::monthlyPromoterBonus = [] { return instance ? instance->MonthlyPromoterHappinessBonus() : 0; };
}

// Only the current instance may clear the calendar hook; a duplicate being destroyed must leave
// the live manager's hook in place. The comparison has to come before the release, while the
// instance pointer can still be this object.
void NegotiationDataManager::OnDestroy() {
    if (instance == this) DateManager::monthlyPromoterBonus = nullptr;
    engine::ReleaseInstance(instance, this);
}

// --- Tuning ---------------------------------------------------------------------------------------

bool NegotiationDataManager::LoadTuning() {
    // Without the document the tuning is put back to the built-in values, so values from an
    // earlier load don't linger. The false result reports the failure, but the manager stays
    // usable.
    auto text = engine::Resources::LoadText(TuningDocument);
    if (!text) {
        ResetTuning();
        engine::Log::Warning("[Negotiation] " + std::string(TuningDocument) +
                             " could not be loaded; the built-in negotiation tuning is used");
        return false;
    }
    return LoadTuningFromText(*text, TuningDocument);
}

bool NegotiationDataManager::LoadTuningFromText(std::string_view text, std::string_view what) {
    // Resetting first makes the result depend on this text alone: a key that is missing or
    // malformed falls back to the built-in value, not to one left by an earlier load. It also
    // means an unreadable text leaves the complete built-in set.
    ResetTuning();
    auto doc = engine::json::ParseOrNull(text);
    if (!doc || !doc->is_object()) {
        engine::Log::Warning("[Negotiation] " + std::string(what) +
                             " is not a readable JSON object; the built-in negotiation tuning is used");
        return false;
    }
    for (const auto& f : TuningFields()) {
        if (doc->find(f.key) == doc->end()) {
            engine::Log::Warning("[Negotiation] " + std::string(what) + " has no " + f.key +
                                 "; the built-in value is kept");
            continue;
        }
        // The visitor is instantiated for each member type, and T selects the matching reader at
        // compile time. The [0, 0] warning is tied to a successful read, so a pair that was
        // rejected and kept its old value doesn't trigger it.
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, FloatRange>) {
                    if (ReadPair(*doc, f.key, this->*member) && (this->*member).first == 0.0f &&
                        (this->*member).second == 0.0f)
                        engine::Log::Warning("[Negotiation] " + std::string(f.key) +
                                             " is [0, 0]: its rule never gives anything");
                } else if constexpr (std::is_same_v<T, IntRange>) {
                    ReadPair(*doc, f.key, this->*member);
                } else {
                    engine::json::Read(*doc, f.key, this->*member);
                }
            },
            f.field);
    }
    return true;
}

void NegotiationDataManager::ResetTuning() {
    // A default-constructed manager supplies the built-in values, so they are stated in one place
    // only. Just the members in the table are copied; the random sources and other state of this
    // object stay untouched.
    const NegotiationDataManager builtIn;
    for (const auto& f : TuningFields())
        std::visit([&](auto member) { this->*member = builtIn.*member; }, f.field);
}

// Writes the current values under the same keys the loader looks for. Pairs become two-element
// lists because that is the only shape ReadPair accepts, so the text can be fed back to
// LoadTuningFromText.
std::string NegotiationDataManager::TuningText() const {
    Json doc = Json::object();
    for (const auto& f : TuningFields()) {
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, FloatRange> || std::is_same_v<T, IntRange>) {
                    const auto& pair = this->*member;
                    std::vector<typename T::first_type> list{pair.first, pair.second};
                    engine::json::Write(doc, f.key, list);
                } else {
                    engine::json::Write(doc, f.key, this->*member);
                }
            },
            f.field);
    }
    return engine::json::Dump(doc);
}

// --- Draws ----------------------------------------------------------------------------------------

float NegotiationDataManager::Draw() {
    // An injected float source takes precedence over an assigned generator, and the shared
    // generator is the last resort. All chance in this class goes through here, so replacing the
    // source controls every outcome.
    if (_floatSource) return _floatSource();
    return (_random ? *_random : engine::Random::Shared()).Value();
}

bool NegotiationDataManager::Passes(float p) {
    // The draw is made in every case so that a seeded game consumes the same numbers; a certain
    // chance is never lost on a draw of exactly 1.
    float draw = Draw();
    if (p >= 1.0f) return true;
    // The strict comparison means a chance of 0 fails even on a draw of exactly 0. With a chance
    // of 0.3, a draw of 0.29 passes and 0.3 does not.
    return draw < p;
}

// With no player loaded the level counts as 0, so the chance rules still work and simply see a
// player at the bottom.
int NegotiationDataManager::PlayerLevel() {
    PlayerDataManager* m = PlayerDataManager::instance;
    return (m && m->playerData) ? m->playerData->level : 0;
}

// --- Talk subjects --------------------------------------------------------------------------------

bool NegotiationDataManager::GetPromoterAgreementContractNegotiation(const PromotionData& p_promotion) const {
    return p_promotion.promoterHappiness >= _agreeToTalkContractThreshold;
}

bool NegotiationDataManager::GetPromoterAgreementPosition(const PromotionData& p_promotion) const {
    // Happiness alone isn't enough: the contract's position must also differ from the player's
    // position, otherwise there is nothing to renegotiate.
    return p_promotion.promoterHappiness >= _agreeToTalkPositionThreshold &&
           p_promotion.contractPosition != p_promotion.playerPosition;
}

bool NegotiationDataManager::GetPromoterAgreementCancelBooking(const PromotionData& p_promotion) {
    // Happiness slides the chance between the two ends of the tuned range. With a range of 0.2 to
    // 0.8 and a happiness of 50, the chance is 0.5. Asking again makes a new draw, so the answer
    // can change between calls.
    float p = engine::MathUtil::Lerp(_agreeCancelBookingChanceRange.first, _agreeCancelBookingChanceRange.second,
                                     HappinessFraction(p_promotion));
    return Passes(p);
}

bool NegotiationDataManager::GetPromoterAgreementReleaseContract(const PromotionData& p_promotion) {
    float p = engine::MathUtil::Lerp(_agreeReleaseContractChanceRange.first, _agreeReleaseContractChanceRange.second,
                                     HappinessFraction(p_promotion));
    return Passes(p);
}

bool NegotiationDataManager::GetPromoterAgreementToFeud(const PromotionData& p_promotion) const {
    return p_promotion._contractDatesLeft > 1;
}

bool NegotiationDataManager::GetPromoterAgreementToEndFeud(const PromotionData& p_promotion) const {
    return p_promotion._contractDatesLeft >= 0;
}

// --- Match order ----------------------------------------------------------------------------------

bool NegotiationDataManager::GetPlayerMustLoseMatch(const PromotionData::PromotionWrestlerData& p_opponent,
                                                    const PromotionData& p_promotion, bool isNegotiating) const {
    // True means the loss is forced, while false only means that chance may decide. The opponent's
    // title is checked first, then the titles held by the player, and the first rule that applies
    // ends the check.
    const Enums::Position pos = p_promotion.contractPosition;
    const std::vector<float> ratings = p_promotion.GetShowRatings();

    // A title match: the champion keeps the belt unless the player is on the right part of the
    // card and has earned the shot with four strong shows.
    bool titleShot = false;
    // The main title can be won only from the main event, and an opponent who holds both titles
    // can't be beaten at all. The mid title needs a mid or upper card contract.
    if (p_opponent.isChampion) {
        if (pos != Enums::Position::MAIN || p_opponent.isMidTitleChampion) return true;
        titleShot = true;
    } else if (p_opponent.isMidTitleChampion) {
        if (!IsMidOrUpper(pos)) return true;
        titleShot = true;
    }
    // Both tests are needed, because a short list could pass the rating test alone. Ratings of 4,
    // 4.5 and 5 still lose for want of a fourth show, and 4, 4.5, 5 and 3.9 lose on the last one.
    if (titleShot && (ratings.size() < 4 || AnyRatingBelow4(ratings))) return true;

    // The player's own titles.
    if (!p_promotion.playerIsChampion && !p_promotion.playerIsMidTitleChampion) return false;
    if (p_promotion._contractDatesLeft == 1) return true;  // the belt stays when the player leaves
    if (p_promotion.playerIsChampion && pos != Enums::Position::MAIN) return true;
    if (p_promotion.playerIsMidTitleChampion && !IsMidOrUpper(pos)) return true;
    // Weak ratings force a champion to lose when the order is given, but not while the player is
    // haggling over the result, so a better finish can still be talked out of the promoter.
    if (AnyRatingBelow4(ratings) && !isNegotiating) return true;
    if (p_promotion.challengeMidCardInMain && pos == Enums::Position::MAIN) return true;
    return false;
}

bool NegotiationDataManager::GetPromoterMatchOrder(const PromotionData::PromotionWrestlerData& p_opponent,
                                                   const PromotionData& p_promotion) {
    // A forced loss returns before any draw, so it uses up no random number, unlike the orders
    // that reach the end of this method.
    if (GetPlayerMustLoseMatch(p_opponent, p_promotion, false)) return false;

    // The chance is set in stages and each later stage overwrites the earlier ones, so their order
    // is the priority: card position, held titles, rating streak, then the opening matches. Four
    // ratings of 2 or less set it to 0, yet a first match still raises it to 1.
    float chance = 0.0f;
    switch (p_promotion.contractPosition) {
        case Enums::Position::OPENER: chance = _chanceToWinOpener; break;
        case Enums::Position::LOWER: chance = _chanceToWinLowerCard; break;
        case Enums::Position::MID: chance = _chanceToWinMidCard; break;
        case Enums::Position::UPPER: chance = _chanceToWinUpperCard; break;
        case Enums::Position::MAIN: chance = _chanceToWinMainEvent; break;
        default: chance = 0.0f; break;
    }
    engine::Log::Debug("Order: position win chance " + FloatText(chance));

    const std::vector<float> ratings = p_promotion.GetShowRatings();
    if (p_promotion.playerIsChampion || p_promotion.playerIsMidTitleChampion)
        chance = AnyRatingBelow4(ratings) ? 0.0f : 1.0f;

    // A streak needs exactly four ratings; with fewer, the position or title chance stands. Mixed
    // ratings such as 4, 4, 3 and 5 match neither streak and change nothing.
    if (ratings.size() == 4) {
        if (std::all_of(ratings.begin(), ratings.end(), [](float r) { return r >= 4.0f; })) {
            chance = 1.0f;
            engine::Log::Debug("Order: win because high score streak");
        } else if (std::all_of(ratings.begin(), ratings.end(), [](float r) { return r <= 2.0f; })) {
            chance = 0.0f;
            engine::Log::Debug("Order: lose because low score streak");
        }
    }

    if (p_promotion.isFirstMatch) {
        chance = 1.0f;
        engine::Log::Debug("Order: win because first match");
    } else if (p_promotion.isInitialMatchStreak) {
        chance = 1.0f;
        engine::Log::Debug("Order: win because initial match streak");
    }

    return Passes(chance);
}

// --- Match haggle ---------------------------------------------------------------------------------

float NegotiationDataManager::GetLevelProgress(const PromotionData& p) const {
    // The span runs from the unlock level of the contract's position to that of the next one up.
    // The main event has no next position and counts as complete.
    int lo = 0, hi = 0;
    switch (p.contractPosition) {
        case Enums::Position::OPENER: lo = p.promotionUnlockLevel; hi = p.promotionUnlockLowerCard; break;
        case Enums::Position::LOWER: lo = p.promotionUnlockLowerCard; hi = p.promotionUnlockMidCard; break;
        case Enums::Position::MID: lo = p.promotionUnlockMidCard; hi = p.promotionUnlockUpperCard; break;
        case Enums::Position::UPPER: lo = p.promotionUnlockUpperCard; hi = p.promotionUnlockMainEvent; break;
        case Enums::Position::MAIN: return 1.0f;
        default: return 0.0f;
    }
    const int level = PlayerLevel();
    // Equal unlock levels leave no span to divide by: the player either stands at the next
    // position's level (all the way) or below it (none of the way).
    if (hi <= lo) return level >= hi ? 1.0f : 0.0f;
    // With unlock levels 10 and 20, a player at level 15 gets 0.5. Level 8 gives -0.2 and level 25
    // gives 1.5, which the clamp turns into 0 and 1.
    float progress = static_cast<float>(level - lo) / static_cast<float>(hi - lo);
    return engine::MathUtil::Clamp01(progress);
}

float NegotiationDataManager::UpgradeChance(const PromotionData& p, const FloatRange& happiness,
                                            const FloatRange& performance, const FloatRange& over) const {
    // The three factors are multiplied, so a single factor of 0 rules the upgrade out however good
    // the others are. Factors of 0.8, 0.5 and 0.5 give a chance of 0.2. Performance is divided by
    // 5, so a value of 5 reaches the second end of its range.
    float h = engine::MathUtil::Lerp(happiness.first, happiness.second, HappinessFraction(p));
    float perf = engine::MathUtil::Lerp(performance.first, performance.second, p.promotionPerformance / 5.0f);
    float o = engine::MathUtil::Lerp(over.first, over.second, GetLevelProgress(p));
    return h * perf * o;
}

// The three chance getters only compute and make no draw, so reading them doesn't shift a seeded
// sequence. The boolean versions below draw once on each call.
float NegotiationDataManager::GetSuggestionToWinChance(const PromotionData& p) const {
    return UpgradeChance(p, _upgradeWinHappinessFactorRange, _upgradeWinPerformanceFactorRange, _upgradeWinOverFactorRange);
}

float NegotiationDataManager::GetSuggestionToHalfWinChance(const PromotionData& p) const {
    return UpgradeChance(p, _upgradeHalfWinHappinessFactorRange, _upgradeHalfWinPerformanceFactorRange,
                         _upgradeHalfWinOverFactorRange);
}

float NegotiationDataManager::GetSuggestionToHalfLossChance(const PromotionData& p) const {
    return UpgradeChance(p, _upgradeHalfLossHappinessFactorRange, _upgradeHalfLossPerformanceFactorRange,
                         _upgradeHalfLossOverFactorRange);
}

bool NegotiationDataManager::GetSuggestionToWin(const PromotionData& p_promotion) {
    float chance = GetSuggestionToWinChance(p_promotion);
    engine::Log::Debug("upgrade chance: " + FloatText(chance));
    return Passes(chance);
}

bool NegotiationDataManager::GetSuggestionToHalfWin(const PromotionData& p_promotion) {
    float chance = GetSuggestionToHalfWinChance(p_promotion);
    engine::Log::Debug("upgrade chance: " + FloatText(chance));
    return Passes(chance);
}

bool NegotiationDataManager::GetSuggestionToHalfLoss(const PromotionData& p_promotion) {
    float chance = GetSuggestionToHalfLossChance(p_promotion);
    engine::Log::Debug("upgrade chance: " + FloatText(chance));
    return Passes(chance);
}

Enums::MatchResult NegotiationDataManager::GetPromoterMatchSuggestion(
    const PromotionData::PromotionWrestlerData& p_opponent, const PromotionData& p_promotion,
    Enums::MatchResult p_currentSuggestion) {
    using R = Enums::MatchResult;
    // This comes before the current suggestion is looked at, so a forced loss replaces even a win
    // that was already on the table.
    if (GetPlayerMustLoseMatch(p_opponent, p_promotion, true)) return R::LOSS;
    switch (p_currentSuggestion) {
        case R::LOSS:
            // Results are tried from best to worst, each with its own draw, so a later chance
            // applies only when the earlier ones failed. With a win chance of 0.2 and a half win
            // chance of 0.5, a half win comes out 0.8 * 0.5 = 0.4 of the time. One more draw then
            // picks disqualification or count-out.
            if (GetSuggestionToWin(p_promotion)) return R::WIN;
            if (GetSuggestionToHalfWin(p_promotion)) return Draw() > 0.5f ? R::DQ_WIN : R::COUNT_OUT_WIN;
            if (GetSuggestionToHalfLoss(p_promotion)) return Draw() > 0.5f ? R::DQ_LOSS : R::COUNT_OUT_LOSS;
            return R::LOSS;
        case R::DQ_LOSS:
            if (GetSuggestionToWin(p_promotion)) return R::WIN;
            // Once the finish is a disqualification or a count-out, a half win keeps that kind and
            // only swaps the side, so no extra draw is needed. A failed attempt returns the
            // current suggestion, never a worse one.
            if (GetSuggestionToHalfWin(p_promotion)) return R::DQ_WIN;
            return R::DQ_LOSS;
        case R::COUNT_OUT_LOSS:
            if (GetSuggestionToWin(p_promotion)) return R::WIN;
            if (GetSuggestionToHalfWin(p_promotion)) return R::COUNT_OUT_WIN;
            return R::COUNT_OUT_LOSS;
        case R::DQ_WIN:
            return GetSuggestionToWin(p_promotion) ? R::WIN : R::DQ_WIN;
        case R::COUNT_OUT_WIN:
            return GetSuggestionToWin(p_promotion) ? R::WIN : R::COUNT_OUT_WIN;
        case R::WIN:
            return R::WIN;
    }
    return p_currentSuggestion;  // a value outside the enumeration stays as it is
}

// --- Contract offer -------------------------------------------------------------------------------

int NegotiationDataManager::GetContractDesiredPosition(const PromotionData& p_promotion,
                                                       int p_positionOptionsCount) const {
    float f = 1.0f;
    if (p_promotion.hadContractBefore)
        f = engine::MathUtil::Lerp(_contractPositionHappinessFactorRange.first,
                                   _contractPositionHappinessFactorRange.second, HappinessFraction(p_promotion));
    // ceil of the share, converted safely: a product beyond int (or infinite) saturates, so an
    // unbounded share offers the highest listed position; NaN offers the lowest.
    const double product = static_cast<double>(f * static_cast<float>(p_positionOptionsCount));
    // The result is an index counted from 0. With five options and a factor of 0.5, the product
    // 2.5 rounds up to 3 and gives index 2; a factor of 1 gives index 4. With no options it
    // returns 0, so the caller must not take the index as proof that an entry exists.
    const int k = engine::MathUtil::CeilToInt(product);
    if (k < 1) return 0;
    return std::min(k, p_positionOptionsCount) - 1;
}

std::pair<int, float> NegotiationDataManager::GetContractDesiredWage(int p_position, const PromotionData& p_promotion,
                                                                     bool p_useRandom, float p_lastRandomFactor) {
    // The factor is returned with the wage so that a caller can pass it back with p_useRandom off
    // and price another position without a new roll. Otherwise the offer would jump at random each
    // time the terms were recomputed.
    float r = p_lastRandomFactor;
    if (p_useRandom)
        r = engine::MathUtil::Lerp(_contractWageRandomFactorRange.first, _contractWageRandomFactorRange.second, Draw());

    int base = 0;
    if (p_promotion.playerIsChampion) {
        base = p_promotion.promotionSalaryChampion;
    } else {
        switch (p_position) {
            case 0: base = p_promotion.promotionSalaryOpener; break;
            case 1: base = p_promotion.promotionSalaryLowerCard; break;
            case 2: base = p_promotion.promotionSalaryMidCard; break;
            case 3: base = p_promotion.promotionSalaryUpperCard; break;
            case 4: base = p_promotion.promotionSalaryMainEvent; break;
            default: base = 0; break;
        }
    }
    engine::Log::Debug("Base wage: " + std::to_string(base));

    // A first contract pays the plain base salary, and the returned factor is 1 whatever was drawn
    // or passed in. The draw above has still been made if it was requested.
    if (!p_promotion.hadContractBefore) return {base, 1.0f};

    const float factor = engine::MathUtil::Lerp(_contractWageHappinessFactorRange.first,
                                                _contractWageHappinessFactorRange.second,
                                                HappinessFraction(p_promotion));
    // In single precision and in this order. The conversion is always defined (an infinite
    // product saturates, NaN gives 0) and a wage is never negative.
    const float wage = r * (static_cast<float>(base) * factor);
    // Fractions round up in the player's favour: a base of 100, a happiness factor of 1.25 and a
    // random factor of 0.5 give 62.5, so 63 is offered.
    return {std::max(0, engine::MathUtil::CeilToInt(static_cast<double>(wage))), r};
}

int NegotiationDataManager::GetContractDesiredDates(const PromotionData& p_promotion, int p_position) const {
    // A champion gets the champion's dates whatever the position, matching the wage rule. An index
    // outside the five positions gives a single date.
    int dates = 1;
    if (p_promotion.playerIsChampion) {
        dates = _datesChampion;
    } else {
        switch (p_position) {
            case 0: dates = _datesOpener; break;
            case 1: dates = _datesLowerCard; break;
            case 2: dates = _datesMidCard; break;
            case 3: dates = _datesUpperCard; break;
            case 4: dates = _datesMainEvent; break;
            default: dates = 1; break;
        }
    }
    engine::Log::Debug("Base dates: " + std::to_string(dates));
    return dates;
}

// The promoter asks for the disposition the player already has, so the offer itself doesn't call
// for a change. The enumeration value is returned as an int.
int NegotiationDataManager::GetContractDesiredDisposition() const {
    PlayerDataManager* m = PlayerDataManager::instance;
    if (!m || !m->playerData) {
        engine::Log::Warning("[Negotiation] no player; the face disposition is offered");
        return static_cast<int>(Enums::Disposition::FACE);
    }
    const int disposition = static_cast<int>(m->playerData->disposition);
    engine::Log::Debug("Disposition: " + std::to_string(disposition));
    return disposition;
}
