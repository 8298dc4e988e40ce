#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class WrestlerData;
class WorldPromotionTalkToPromoterManager;
struct TutorialInfo;

// What a roster row hands to the detail card.
struct WrestlerDetail {
    std::string _character;  // body portrait path; empty without one
    std::string _wName;
    bool _isChamp = false;
    std::string _beltImg;    // belt picture path
    std::string _wChampion;  // title text

    WrestlerDetail() = default;
    WrestlerDetail(std::string character, std::string name, bool isChamp, std::string belt, std::string title)
        : _character(std::move(character)), _wName(std::move(name)), _isChamp(isChamp), _beltImg(std::move(belt)),
          _wChampion(std::move(title)) {}
};

// One row of the roster list (a separator row has no wrestler).
struct UIRosterWrestler {
    bool separator = false;
    std::shared_ptr<WrestlerData> _wrestler;
    std::string name;
    std::string tagTeam;          // hidden when empty
    bool titleShown = false;
    std::string titleText;
    std::string beltPath;         // the promotion's belt, or the default belt when it has none
    bool beltVisible = false;     // a row without a title keeps a fully transparent belt
    float portraitAlpha = 0.0f;   // 1 with a face portrait
    std::string facePortraitPath;
    WrestlerDetail _wrestlerDetail;
};

// The detail card of one roster wrestler.
struct RosterInformation {
    bool shown = false;
    bool portraitEnabled = false;
    std::string portraitPath;
    float contentY = 0.0f;  // 0 with a portrait, 320 without
    bool avatarBackgroundShown = false;
    std::string name;
    bool beltShown = false;
    std::string beltPath;
    bool titleRowShown = false;
    std::string title;

    void SetContent(const WrestlerDetail& p_detail);
};

// The full roster of a promotion: the world champion first, then everyone else in roster order.
class WorldPromotionRosterManager {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    static inline const std::string DefaultBelt = "Promotions/Assets/default_belt";

    void Activate(std::shared_ptr<PromotionData> p_promotion);
    void Deactivate() {
        shown = false;
        changed.Invoke();
    }
    // Closes the detail card first (false: the roster stays), else the roster's own panel (true).
    bool BackButton();
    void GoRosterList() {
        information.shown = false;
        changed.Invoke();
    }
    void ShowRousterInfo(int p_row);

    bool shown = false;
    std::vector<UIRosterWrestler> rows;
    RosterInformation information;

    static std::string TitleText(const PromotionData& p_promotion, bool p_world);

private:
    void SetScreenContent();
    std::shared_ptr<PromotionData> _promotion;
};

// The page of one promotion: its show, its champions and its roster, and the way to its promoter.
class WorldPromotionManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    engine::Action goToNegotiation;
    engine::Action goToBooking;
    engine::Action goToTutorial;
    engine::Event<std::shared_ptr<PromotionData>, bool> unlockBelt;
    engine::Event<bool> talkingToPromoter;

    WorldPromotionTalkToPromoterManager* _talkToPromoterManager = nullptr;
    TutorialInfo* tutorialInfo = nullptr;
    WorldPromotionRosterManager _rosterManager;

    void KInitialize();
    void LangSelect() override;
    // With no promotion (back from the negotiation screen), the stored one with the talk's result.
    void Activate(std::shared_ptr<PromotionData> p_promotion);
    void Deactivate();
    void RosterButton();
    void TalkToPromoterButton();
    void OnClickChampionNextBtn();
    void OnClickChampionPrevBtn();
    bool BackButton();
    void BackToPromotion();
    void GoToNegotiation();
    void ActivateTutorial();
    void DeactivateTutorial() {
        guideShown = false;
        changed.Invoke();
    }

    // What the page shows.
    bool shown = false;
    bool guideShown = false;
    std::string logoPath;
    std::string promotionName, promoterName, foundedYear;
    std::string eventName, eventLocation, eventDay, milesCost;
    bool championImageShown = false;
    std::string championImagePath;
    std::string championName, championTitle;
    bool championNextShown = false;
    bool championPrevShown = false;
    std::string tutorial_txt, promoto_title, founded_title, schedule_title, view_full_roster_btn,
        talk_to_promototer_btn, champion_subtitle;

    bool inRoster() const { return _inRoster; }
    bool inPromoter() const { return _inPromoter; }
    bool inNegotiation() const { return _inNegotiation; }
    const std::shared_ptr<PromotionData>& promotion() const { return _promotion; }
    const std::shared_ptr<WrestlerData>& championData() const { return _championData; }

private:
    void SetScreenContent();
    void ShowTitle(bool p_world);
    void ChampionAssetUpdated(const std::shared_ptr<WrestlerData>& p_wrestler);

    bool _inRoster = false;
    bool _inPromoter = false;
    std::shared_ptr<PromotionData> _promotion;
    bool _inNegotiation = false;
    std::shared_ptr<WrestlerData> _championData;
};
