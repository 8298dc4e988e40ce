#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class WorldPromotionManager;
struct TutorialInfo;

// One promotion card of the territories list, as it is drawn.
struct UITerritoriesPromotion {
    std::shared_ptr<PromotionData> promotion;
    bool locked = false;
    bool unlockable = false;
    bool showLogo = false;      // the logo picture, else the initials
    std::string initials;
    std::string name;
    std::string lockText;
    std::string miles;
    std::string dates;
    std::string date_title;
    int sortOrder = 0;          // raised to 1200 above the tutorial guide

    void SetContent(std::shared_ptr<PromotionData> p_promotion, bool p_unlockable);
};

// One region tab.
struct UIWorldRegionTabView {
    std::string caption;
    int id = 0;
    bool selected = false;
    int sortOrder = 100;
};

// The territories tab of the world screen: regions, their countries and the promotions of the
// country shown, unlocking a promotion once the player's level reaches it, and its page.
class WorldTerritoriesManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    engine::Action goToNegotiation;
    engine::Action goToBooking;
    engine::Action goToTutorial;
    engine::Event<std::shared_ptr<PromotionData>, bool> unlockBelt;
    engine::Event<bool> talkingToPromoter;

    WorldPromotionManager* _promotionManager = nullptr;
    TutorialInfo* tutorialInfo = nullptr;

    void KInitialize();
    void LangSelect() override;
    void Activate();
    void Deactivate();
    // Whether the press was used; false sends the player home.
    bool BackButton();

    void SelectedRegion(int p_index);
    void AdvanceCountry();
    void BackCountry();
    void SelectedPromotion(int p_card);

    void GoToNegotiation();
    void TryActivateTutorial();
    void DeactivateTutorial();

    // What the tab shows.
    bool shown = false;
    bool regionTabsShown = true;
    bool guideShown = false;
    std::vector<UIWorldRegionTabView> regionTabs;
    std::vector<UITerritoriesPromotion> cards;
    std::string countryText;
    bool countryLeftShown = false;
    bool countryRightShown = false;
    std::string world_tutorial, promotion_title, back_btn;

    bool inPromotion() const { return _inPromotion; }
    bool inNegotiation() const { return _inNegotiation; }
    int currentRegion() const { return _currentRegion; }
    int currentCountry() const { return _currentCountry; }
    const std::vector<Enums::PromotionCountry>& allCountries() const { return _allCountries; }

    // The caption of a region tab.
    static std::string RegionCaption(Enums::PromotionRegion p_region);
    // The language key of a country: its name with blanks for underscores.
    static std::string CountryKey(Enums::PromotionCountry p_country);

private:
    void SetupRegionContent();
    void SetupCountryContent(Enums::PromotionRegion p_region);
    void SetContent();
    void SetSelectedRegionTab();
    int PlayerLevel() const;

    int _currentRegion = 0;
    int _currentCountry = 0;
    std::vector<Enums::PromotionRegion> _allRegions;
    std::vector<Enums::PromotionCountry> _allCountries;
    bool _inPromotion = false;
    bool _inNegotiation = false;
    bool _exceptionPromotionUI = false;
};
