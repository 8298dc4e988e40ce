/*
 * Drives a list that goes from region to country to promotion cards, and the switch between that
 * list and a promotion's page. Choosing a region reloads its countries, and choosing a country
 * rebuilds the cards from PromotionDataManager, so the public fields are always derived from the
 * two current indices. Two flags steer Activate and BackButton: one says a page is open, the other
 * that the player left that page for a negotiation. KInitialize has to run before the page's
 * events can reach this class's own listeners.
 */
#include "world/WorldTerritoriesManager.h"

#include "screens/ViewFeed.h"

#include <algorithm>

#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "shell/state/TutorialInfo.h"
#include "tutorial/GameTutorialManager.h"
#include "world/UINegotiationResponse.h"
#include "world/WorldPromotionManager.h"

using negotiation_text::World;

// The promotion must not be null. The locked state comes from the promotion itself, while
// p_unlockable only picks the lock text. sortOrder is left alone, so a card refreshed in place
// keeps its layer.
void UITerritoriesPromotion::SetContent(std::shared_ptr<PromotionData> p_promotion, bool p_unlockable) {
    promotion = std::move(p_promotion);
    date_title = World("date_title");
    unlockable = p_unlockable;
    locked = !promotion->isUnlocked;
    showLogo = promotion->PromotionLogo() != nullptr;
    initials = promotion->promotionInitials;
    if (!locked) {
        lockText.clear();
        name = promotion->promotionName;
        // Without a contract nothing is left to work: at a cost of 30 with 4 dates left the card
        // shows 120 miles and 4 dates, with no contract 0 and 0.
        const int left = promotion->hasContract ? promotion->_contractDatesLeft : 0;
        // The miles the shows still to work here will cost.
        miles = std::to_string(promotion->milesCost * left);
        dates = std::to_string(left);
    } else {
        // The plus binds tighter than the conditional, so the level number is appended only to the
        // second text.
        lockText = p_unlockable ? World("unlock") : World("unlock_at_lvl") + std::to_string(promotion->promotionUnlockLevel);
        name.clear();
        miles = "--";
        dates = "--";
    }
}

void WorldTerritoriesManager::KInitialize() {
    if (_promotionManager) {
        // Routed through GoToNegotiation instead of being passed straight on like its neighbours,
        // because _inNegotiation must be set for the return to the page.
        _promotionManager->goToNegotiation.AddListener([this] { GoToNegotiation(); });
        _promotionManager->goToBooking.AddListener([this] { goToBooking.Invoke(); });
        _promotionManager->goToTutorial.AddListener([this] { goToTutorial.Invoke(); });
        _promotionManager->unlockBelt.AddListener(
            [this](std::shared_ptr<PromotionData> p, bool main) { unlockBelt.Invoke(std::move(p), main); });
        _promotionManager->talkingToPromoter.AddListener([this](bool talking) { talkingToPromoter.Invoke(talking); });
        _promotionManager->KInitialize();
    }
    // Leaving the tutorial from the negotiation drops the way back to the promotion's page.
    GameTutorialManager::OnExited(this, [](WorldTerritoriesManager& m) { m._inNegotiation = false; });
}

void WorldTerritoriesManager::LangSelect() {
    world_tutorial = World("world_tutorial");
    promotion_title = World("promotion_title");
    back_btn = World("back_title");
    // Cards hold finished text, so a visible list is rebuilt. Behind an open page this can wait,
    // since BackButton rebuilds the list on return.
    if (shown && !_inPromotion) SetContent();
}

int WorldTerritoriesManager::PlayerLevel() const {
    auto* m = PlayerDataManager::instance;
    return m && m->playerData ? m->playerData->level : 0;
}

void WorldTerritoriesManager::Activate() {
    const screens::RaiseOnExit raise{changed};
    // The flag is used up here, so the next activation starts at the list again. Regions,
    // countries and cards are not reloaded, which keeps the player's place behind the page.
    if (_inNegotiation) {
        // Back from a negotiation started on a page: the same page, with the talk's result.
        _inNegotiation = false;
        shown = true;
        regionTabsShown = false;
        if (_promotionManager) _promotionManager->Activate(nullptr);
        DeactivateTutorial();
        _inPromotion = true;
        return;
    }
    shown = true;
    regionTabsShown = true;
    if (_promotionManager) _promotionManager->Deactivate();
    _inPromotion = false;
    // Must come before the tutorial step, which raises the first card: rebuilding afterwards would
    // discard the raised one.
    SetupRegionContent();
    TryActivateTutorial();
}

// Leaves _inPromotion and _inNegotiation as they are; Activate needs the latter to return to the
// page.
void WorldTerritoriesManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    DeactivateTutorial();
    shown = false;
}

bool WorldTerritoriesManager::BackButton() {
    if (!_inPromotion) return false;
    // The page gets the press first and may use it for a step of its own; only when it declines is
    // the page closed and the list shown, at the same region and country.
    if (_promotionManager && _promotionManager->BackButton()) return true;
    if (_promotionManager) _promotionManager->Deactivate();
    _inPromotion = false;
    regionTabsShown = true;
    SetContent();
    TryActivateTutorial();
    return true;
}

std::string WorldTerritoriesManager::RegionCaption(Enums::PromotionRegion p_region) {
    switch (p_region) {
        case Enums::PromotionRegion::EUROPE: return World("europe");
        case Enums::PromotionRegion::ASIA_PACIFIC: return World("asia-pac");
        case Enums::PromotionRegion::NORTH_AMERICA: return World("n america");
        default: return {};
    }
}

std::string WorldTerritoriesManager::CountryKey(Enums::PromotionCountry p_country) {
    std::string key = EnumToString(p_country);
    std::replace(key.begin(), key.end(), '_', ' ');
    return key;
}

void WorldTerritoriesManager::SetupRegionContent() {
    regionTabs.clear();
    _allRegions = PromotionDataManager::instance ? PromotionDataManager::instance->GetAllRegions()
                                                 : std::vector<Enums::PromotionRegion>{};
    for (size_t i = 0; i < _allRegions.size(); ++i) {
        UIWorldRegionTabView tab;
        tab.caption = RegionCaption(_allRegions[i]);
        // The id is the position in _allRegions, the same index SelectedRegion checks and uses.
        tab.id = static_cast<int>(i);
        regionTabs.push_back(tab);
    }
    _currentRegion = 0;
    if (!_allRegions.empty()) {
        SetSelectedRegionTab();
        SetupCountryContent(_allRegions.front());
    } else {
        _allCountries.clear();
        SetContent();
    }
}

void WorldTerritoriesManager::SelectedRegion(int p_index) {
    const screens::RaiseOnExit raise{changed};
    // An index out of range keeps the current region; picking the current one again goes back to
    // its first country.
    if (p_index < 0 || p_index >= static_cast<int>(_allRegions.size())) return;
    _currentRegion = p_index;
    SetupCountryContent(_allRegions[static_cast<size_t>(p_index)]);
    SetSelectedRegionTab();
}

void WorldTerritoriesManager::SetSelectedRegionTab() {
    for (size_t i = 0; i < regionTabs.size(); ++i) {
        const bool current = static_cast<int>(i) == _currentRegion;
        regionTabs[i].selected = current;
        // With three tabs and the second selected the orders are 100, 201 and 102, so the selected
        // tab lies above the rest.
        regionTabs[i].sortOrder = (current ? 200 : 100) + static_cast<int>(i);
    }
}

void WorldTerritoriesManager::SetupCountryContent(Enums::PromotionRegion p_region) {
    _allCountries = PromotionDataManager::instance ? PromotionDataManager::instance->GetAllCountriesByRegion(p_region)
                                                   : std::vector<Enums::PromotionCountry>{};
    // Reset before SetContent, which indexes the new list: an old position could lie past the end
    // of a shorter one.
    _currentCountry = 0;
    SetContent();
}

void WorldTerritoriesManager::AdvanceCountry() {
    const screens::RaiseOnExit raise{changed};
    // With no countries the upper bound below would be -1 and become the current index.
    if (_allCountries.empty()) return;
    _currentCountry = std::min(_currentCountry + 1, static_cast<int>(_allCountries.size()) - 1);
    SetContent();
}

void WorldTerritoriesManager::BackCountry() {
    const screens::RaiseOnExit raise{changed};
    _currentCountry = std::max(_currentCountry - 1, 0);
    SetContent();
}

void WorldTerritoriesManager::SetContent() {
    cards.clear();
    if (_allCountries.empty() || !PromotionDataManager::instance) {
        countryText.clear();
        countryLeftShown = countryRightShown = false;
        return;
    }
    const auto country = _allCountries[static_cast<size_t>(_currentCountry)];
    auto promotions = PromotionDataManager::instance->GetPromotionsByCountry(country);
    // Lowest unlock level first; promotions of equal level keep the order they were delivered in.
    std::stable_sort(promotions.begin(), promotions.end(),
                     [](const auto& a, const auto& b) { return a->promotionUnlockLevel < b->promotionUnlockLevel; });
    const int level = PlayerLevel();
    for (auto& p : promotions) {
        UITerritoriesPromotion card;
        // Reaching the level only makes a card unlockable; it stays locked until SelectedPromotion
        // sets isUnlocked.
        card.SetContent(p, level >= p->promotionUnlockLevel);
        cards.push_back(std::move(card));
    }
    countryText = World(CountryKey(country));
    // With three countries, the first shows only the right arrow, the second both, the third only
    // the left.
    countryRightShown = _currentCountry < static_cast<int>(_allCountries.size()) - 1;
    countryLeftShown = _currentCountry > 0;
}

void WorldTerritoriesManager::SelectedPromotion(int p_card) {
    const screens::RaiseOnExit raise{changed};
    if (p_card < 0 || p_card >= static_cast<int>(cards.size())) return;
    UITerritoriesPromotion& card = cards[static_cast<size_t>(p_card)];
    auto promotion = card.promotion;
    if (promotion->isUnlocked) {
        if (_promotionManager) _promotionManager->Activate(promotion);
        _inPromotion = true;
        regionTabsShown = false;
        // Puts the card raised for the tutorial back to its normal layer. This has to precede
        // DeactivateTutorial, which clears the flag tested here.
        if (_exceptionPromotionUI && !cards.empty()) cards.front().sortOrder = 0;
        DeactivateTutorial();
        return;
    }
    if (PlayerLevel() >= promotion->promotionUnlockLevel) {
        // The first tap unlocks; the page opens on the next one. The next save of the
        // promotions stores it.
        promotion->isUnlocked = true;
        // Refreshing this one card is enough, as the list is sorted by unlock level and unlocking
        // does not change that.
        card.SetContent(promotion, true);
        if (PromotionDataManager::instance) PromotionDataManager::instance->UpdatePromotionPosition();
    }
}

void WorldTerritoriesManager::GoToNegotiation() {
    const screens::RaiseOnExit raise{changed};
    // Set before the event, so a listener that switches screens at once already finds it.
    _inNegotiation = true;
    goToNegotiation.Invoke();
}

void WorldTerritoriesManager::TryActivateTutorial() {
    const screens::RaiseOnExit raise{changed};
    // Starts from a cleared state, so the guide stays off at any step other than SIGN_CONTRACT.
    DeactivateTutorial();
    if (tutorialInfo && tutorialInfo->isDoingTutorial &&
        tutorialInfo->tutorialStep == Enums::TutorialSteps::SIGN_CONTRACT) {
        guideShown = true;
        if (!cards.empty()) cards.front().sortOrder = 1200;
        _exceptionPromotionUI = true;
    }
}

// Clears the flags only; a raised card keeps its order until SelectedPromotion lowers it or
// SetContent rebuilds the list.
void WorldTerritoriesManager::DeactivateTutorial() {
    const screens::RaiseOnExit raise{changed};
    guideShown = false;
    _exceptionPromotionUI = false;
}
