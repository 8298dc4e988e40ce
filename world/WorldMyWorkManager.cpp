/*
 * Builds the player's record: a card per promotion with matches, titles and feuds, and a page of
 * earlier results. The selection narrows from region to country to promotion; each Setup method
 * loads its list, resets that level's index to 0 and calls the next, ending in SetContent, which
 * derives the visible state. The three lists and their indices are the shared state, so they have
 * to be refreshed from the top down. The results and feuds pages are requested through events that
 * carry the selected promotion.
 */
#include "world/WorldMyWorkManager.h"

#include "screens/ViewFeed.h"

#include <algorithm>
#include <cstdio>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "world/NegotiationContractManager.h"
#include "world/UINegotiationResponse.h"
#include "world/WorldTerritoriesManager.h"

using negotiation_text::World;

namespace {
std::string MonthDay(const engine::DateTime& d) { return std::to_string(d.Month()) + "/" + std::to_string(d.Day()); }
bool HasSprite(const std::string& path) { return engine::Resources::LoadSprite(path) != nullptr; }
// A position outside 0 to 4 gives an empty text and is not used as an index.
std::string PositionText(Enums::Position p) {
    const int i = static_cast<int>(p);
    return i >= 0 && i < 5 ? World(NegotiationContractManager::PositionKeys[i]) : std::string();
}
}  // namespace

// Works in tenths of a star, cut off and not rounded. A score of 3.5 gives t = 35: three full
// stars, and the remainder 5 makes the fourth a half. A score of 3.25 gives t = 32, whose
// remainder 2 adds nothing.
std::array<Star, 5> StarsFor(float p_score) {
    std::array<Star, 5> stars{};
    const int t = static_cast<int>(p_score * 10.0f);
    const int full = std::clamp(t / 10, 0, 5);
    for (int i = 0; i < full; ++i) stars[static_cast<std::size_t>(i)] = Star::Full;
    // The second test keeps the index inside the array: 5.5 gives t = 55 with full clamped to 5,
    // and a half star would land behind the last slot.
    if (t % 10 >= 5 && full < 5) stars[static_cast<std::size_t>(full)] = Star::Half;
    return stars;
}

void UIMatchRecord::SetContent(const std::optional<PromotionData::MatchRecord>& p_record) {
    stars = {};
    // A record without an opponent is treated like no record. The other branch writes every field,
    // so a reused entry keeps nothing from the promotion shown before.
    if (p_record && p_record->opponent) {
        filled = true;
        stars = StarsFor(p_record->score);
        eventName = p_record->eventName;
        eventDate = MonthDay(p_record->eventDate);
        opponent = p_record->opponent->wrestlerName;
        won = p_record->won;
    } else {
        filled = false;
        eventName = "---";
        eventDate = "--/--";
        opponent = "---";
        won = false;
    }
}

// Needs a non-null promotion; SetContent of the manager passes one only when its list has entries.
void UIWorldMyWorkField::SetContent(const std::shared_ptr<PromotionData>& p) {
    // A logo that cannot be loaded leaves the path empty, whereas the belts below fall back to a
    // card image.
    logoPath = HasSprite(p->PromotionLogoPath()) ? p->PromotionLogoPath() : std::string();
    positionText = PositionText(p->playerPosition);
    happiness = p->promoterHappiness;
    happinessValue = std::to_string(p->promoterHappiness) + "/100";
    winsText = std::to_string(p->matchWinCount);
    lossText = std::to_string(p->matchLossCount);
    highest.SetContent(p->HighestMatch());
    lowest.SetContent(p->LowestMatch());
    last.SetContent(p->LastMatch());
    auto* players = PlayerDataManager::instance;
    const int n = players ? players->GetChampionshipCount(p) : 0;
    const int m = players ? players->GetMidChampionshipCount(p) : 0;
    titleShown = n > 0;
    // Belt, name and count are written only for a title that was held. Otherwise they keep their
    // former values, so readers must check titleShown, and midTitleShown for the second title.
    if (titleShown) {
        titleBelt = HasSprite(p->TitleBeltPath()) ? p->TitleBeltPath() : "UI/card";
        titleName = p->promotionInitials + " " + World("undisputed");
        titleCount = std::to_string(n) + "x";
    }
    midTitleShown = m > 0;
    if (midTitleShown) {
        midTitleBelt = HasSprite(p->MidTitleBeltPath()) ? p->MidTitleBeltPath() : "UI/card";
        midTitleName = p->midTitleName;
        midTitleCount = std::to_string(m) + "x";
    }
}

bool UIResultInfo::Init(const PromotionData& p_promotion, const PromotionResultInfo* p_result, int p_index) {
    if (!p_result) {
        engine::Log::Info("Result is null.");
        return false;
    }
    // Every second row is striped, starting with index 1. These fields are set before the mode is
    // known, so a row for which Init returns false must be dropped.
    stripe = p_index % 2 == 1;
    date = DateManager::instance ? MonthDay(DateManager::instance->GetDateFromTotalDays(p_result->totalDays)) : "";
    eventName = p_promotion.eventName;
    opponent = p_result->opponent;
    const auto mode = static_cast<Enums::PromotionType>(p_result->mode);
    if (mode == Enums::PromotionType::PROMO) {
        tag = World("promo");
        // A promo has no loser, so it is marked as a win and carries no title mark.
        win = true;
        worldMark = midMark = false;
    } else if (mode == Enums::PromotionType::MATCH) {
        win = p_result->won;
        tag = World(win ? "win" : "loss");
        // Level 2 marks the mid title, but only if the promotion has a name for it; level 1 marks
        // the world title.
        midMark = p_result->championlevel == 2 && !p_promotion.midTitleName.empty();
        midText = midMark ? p_promotion.midTitleName : std::string();
        worldMark = p_result->championlevel == 1;
    } else {
        return false;
    }
    stars = StarsFor(p_result->score);
    return true;
}

void WorldPreviousResultsManager::Activate(const PromotionData& p_promotion) {
    const screens::RaiseOnExit raise{changed};
    shown = true;
    titleText = World("PREVIOUS") + " " + p_promotion.promotionInitials + " " + World("RESULTS");
    rows.clear();
    std::vector<PromotionResultInfo> results;
    // Unknown entries are removed before the rows are numbered, so they use up no index and do not
    // disturb the stripes.
    for (const auto& r : p_promotion.GetShowResults())
        if (r.mode != static_cast<int>(Enums::PromotionType::UNKNOWN)) results.push_back(r);
    // Newest first; the stable sort keeps results of the same day in the order they were stored.
    std::stable_sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.totalDays > b.totalDays; });
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        UIResultInfo row;
        if (row.Init(p_promotion, &results[static_cast<std::size_t>(i)], i)) rows.push_back(std::move(row));
    }
    // Five rows get no filler, while six become seven entries. Code that counts rows has to leave
    // out the one with filler set.
    if (rows.size() > 5) {
        UIResultInfo filler;
        filler.filler = true;
        rows.push_back(filler);
    }
}

void WorldMyWorkManager::LangSelect() { _promo_title = World("promo_title"); }

void WorldMyWorkManager::Activate() {
    const screens::RaiseOnExit raise{changed};
    LangSelect();
    SetupRegionContent();
    shown = true;
}

void WorldMyWorkManager::SetupRegionContent() {
    _unlockedRegions = PromotionDataManager::instance ? PromotionDataManager::instance->GetUnlockedRegions()
                                                      : std::vector<Enums::PromotionRegion>{};
    regionCaptions.clear();
    // Captions are added in the order of _unlockedRegions, so a tab's id indexes both lists.
    for (auto r : _unlockedRegions) regionCaptions.push_back(WorldTerritoriesManager::RegionCaption(r));
    _selectedRegion = 0;
    // Emptied here because the early return below skips the steps that would refill them, and
    // SelectedPromotion would still find an old entry.
    _unlockedCountries.clear();
    _unlockedPromotions.clear();
    if (_unlockedRegions.empty()) {
        SetContent(false);
        return;
    }
    SetupCountryContent(_unlockedRegions.front());
}

void WorldMyWorkManager::RegionTabSelected(int p_id) {
    const screens::RaiseOnExit raise{changed};
    if (p_id < 0 || p_id >= static_cast<int>(_unlockedRegions.size())) return;
    _selectedRegion = p_id;
    SetupCountryContent(_unlockedRegions[static_cast<std::size_t>(p_id)]);
}

void WorldMyWorkManager::SetupCountryContent(Enums::PromotionRegion p_region) {
    // Reached only with a region from _unlockedRegions, which is filled through the same manager
    // and stays empty without it.
    _unlockedCountries = PromotionDataManager::instance->GetUnlockedCountriesByRegion(p_region);
    _selectedCountry = 0;
    if (_unlockedCountries.empty()) {
        // Without this, SelectedPromotion would still return a promotion of the previously shown
        // region.
        _unlockedPromotions.clear();
        SetContent(false);
        return;
    }
    SetupPromotionContent(_unlockedCountries.front());
}

void WorldMyWorkManager::SetupPromotionContent(Enums::PromotionCountry p_country) {
    _unlockedPromotions = PromotionDataManager::instance->GetPromotionsUnlocked(p_country);
    // Lowest unlock level first; promotions on the same level keep their given order.
    std::stable_sort(_unlockedPromotions.begin(), _unlockedPromotions.end(),
                     [](const auto& a, const auto& b) { return a->promotionUnlockLevel < b->promotionUnlockLevel; });
    _selectedPromotion = 0;
    SetContent(!_unlockedPromotions.empty());
}

// The arrows move within what is listed; with nothing listed they do nothing.
void WorldMyWorkManager::CountryLeftButton() {
    const screens::RaiseOnExit raise{changed};
    if (_unlockedCountries.empty() || _selectedCountry <= 0) return;
    --_selectedCountry;
    SetupPromotionContent(_unlockedCountries[static_cast<std::size_t>(_selectedCountry)]);
}

void WorldMyWorkManager::CountryRightButton() {
    const screens::RaiseOnExit raise{changed};
    // This also covers an empty list, where the index is 0 and 1 >= 0 returns. The cast matters
    // because size() is unsigned.
    if (_selectedCountry + 1 >= static_cast<int>(_unlockedCountries.size())) return;
    ++_selectedCountry;
    // Changing country starts again at its first promotion.
    SetupPromotionContent(_unlockedCountries[static_cast<std::size_t>(_selectedCountry)]);
}

void WorldMyWorkManager::PromotionLeftButton() {
    const screens::RaiseOnExit raise{changed};
    if (_unlockedPromotions.empty() || _selectedPromotion <= 0) return;
    --_selectedPromotion;
    SetContent(true);
}

void WorldMyWorkManager::PromotionRightButton() {
    const screens::RaiseOnExit raise{changed};
    if (_selectedPromotion + 1 >= static_cast<int>(_unlockedPromotions.size())) return;
    ++_selectedPromotion;
    SetContent(true);
}

std::shared_ptr<PromotionData> WorldMyWorkManager::SelectedPromotion() const {
    // With an empty list the index 0 is already out of range, so the result is null and the two
    // click handlers below raise no request.
    if (_selectedPromotion < 0 || _selectedPromotion >= static_cast<int>(_unlockedPromotions.size())) return nullptr;
    return _unlockedPromotions[static_cast<std::size_t>(_selectedPromotion)];
}

// Passing true requires both lists to be non-empty and both indices in range, since they are used
// below without a further check.
void WorldMyWorkManager::SetContent(bool p_hasContent) {
    if (!p_hasContent) {
        countryLeftShown = countryRightShown = false;
        promotionLeftShown = promotionRightShown = false;
        countryText = World("no promotions yet");
        cardShown = false;
        resultContainerShown = feudContainerShown = feudInfoShown = showPreviousFeudsShown = false;
        return;
    }
    countryText = World(WorldTerritoriesManager::CountryKey(_unlockedCountries[static_cast<std::size_t>(_selectedCountry)]));
    countryLeftShown = _selectedCountry > 0;
    countryRightShown = _selectedCountry < static_cast<int>(_unlockedCountries.size()) - 1;
    promotionLeftShown = _selectedPromotion > 0;
    promotionRightShown = _selectedPromotion < static_cast<int>(_unlockedPromotions.size()) - 1;
    auto p = SelectedPromotion();
    cardShown = true;
    card.SetContent(p);
    resultContainerShown = false;
    // Uses the same filter as the previous results page, so that page is not offered when it would
    // have only unknown entries.
    for (const auto& r : p->GetShowResults())
        if (r.mode != static_cast<int>(Enums::PromotionType::UNKNOWN)) resultContainerShown = true;
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    const FeudData* active = nullptr;
    bool previous = false;
    if (player)
        for (const auto& f : player->feuds) {
            if (f.promotionName != p->promotionName) continue;
            // The first unfinished feud becomes the card. The loop does not stop there, because a
            // finished one may still follow and decides whether the previous feuds button appears.
            if (!f.finished && !active) active = &f;
            if (f.finished) previous = true;
        }
    feudContainerShown = active || previous;
    feudInfoShown = active != nullptr;
    // The pointer refers into the player's feud list and is used only within this call; the card
    // copies what it shows. Init can leave the card unfilled if the rival is not found, even
    // though feudInfoShown is true.
    if (active) feudInfo.Init(active);
    showPreviousFeudsShown = previous;
}

void WorldMyWorkManager::OnShowResultsForPromotionClicked() {
    const screens::RaiseOnExit raise{changed};
    if (auto p = SelectedPromotion()) goToPreviousResults.Invoke(p);
}

void WorldMyWorkManager::OnShowFeudsForPromotionClicked() {
    const screens::RaiseOnExit raise{changed};
    if (auto p = SelectedPromotion()) goToPreviousFeuds.Invoke(p);
}
