#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PromotionData.h"
#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"
#include "world/WorldFeudPanels.h"

// Five stars from a score of 0 to 5 in half steps.
enum class Star { Empty, Half, Full };
std::array<Star, 5> StarsFor(float p_score);

// One match block of the my-work card.
struct UIMatchRecord {
    bool filled = false;
    std::array<Star, 5> stars{};
    std::string eventName = "---", eventDate = "--/--", opponent = "---";
    bool won = false;
    void SetContent(const std::optional<PromotionData::MatchRecord>& p_record);
};

// The card of one promotion on the my-work tab.
struct UIWorldMyWorkField {
    std::string logoPath, positionText, happinessValue, winsText, lossText;
    int happiness = 0;
    UIMatchRecord highest, lowest, last;
    bool titleShown = false, midTitleShown = false;
    std::string titleName, titleCount, titleBelt, midTitleName, midTitleCount, midTitleBelt;
    void SetContent(const std::shared_ptr<PromotionData>& p_promotion);
};

// One row of the previous-results page.
struct UIResultInfo {
    bool stripe = false;
    std::string date, eventName, opponent, tag;
    bool win = false;
    bool worldMark = false, midMark = false;
    std::string midText;
    std::array<Star, 5> stars{};
    bool filler = false;
    bool Init(const PromotionData& p_promotion, const PromotionResultInfo* p_result, int p_index);
};

struct WorldPreviousResultsManager {
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    bool shown = false;
    std::string titleText;
    std::vector<UIResultInfo> rows;
    void Activate(const PromotionData& p_promotion);
    void Deactivate() {
        shown = false;
        changed.Invoke();
    }
};

// The my-work tab: the player's standing in each unlocked promotion, one at a time.
class WorldMyWorkManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    engine::Event<std::shared_ptr<PromotionData>> goToPreviousResults;
    engine::Event<std::shared_ptr<PromotionData>> goToPreviousFeuds;

    void Activate();
    void Deactivate() {
        shown = false;
        changed.Invoke();
    }
    void LangSelect() override;
    void RegionTabSelected(int p_id);
    void CountryLeftButton();
    void CountryRightButton();
    void PromotionLeftButton();
    void PromotionRightButton();
    void OnShowResultsForPromotionClicked();
    void OnShowFeudsForPromotionClicked();

    bool shown = false;
    std::vector<std::string> regionCaptions;
    int selectedRegion() const { return _selectedRegion; }
    std::string countryText;
    bool countryLeftShown = false, countryRightShown = false, promotionLeftShown = false, promotionRightShown = false;
    bool cardShown = false;
    UIWorldMyWorkField card;
    bool resultContainerShown = false, feudContainerShown = false, feudInfoShown = false, showPreviousFeudsShown = false;
    UIFeudInfo feudInfo;
    std::string _promo_title;

    std::shared_ptr<PromotionData> SelectedPromotion() const;

private:
    void SetupRegionContent();
    void SetupCountryContent(Enums::PromotionRegion p_region);
    void SetupPromotionContent(Enums::PromotionCountry p_country);
    void SetContent(bool p_hasContent);

    int _selectedRegion = 0, _selectedCountry = 0, _selectedPromotion = 0;
    std::vector<Enums::PromotionRegion> _unlockedRegions;
    std::vector<Enums::PromotionCountry> _unlockedCountries;
    std::vector<std::shared_ptr<PromotionData>> _unlockedPromotions;
};
