#pragma once
#include <memory>
#include <vector>

#include "data/Enums.h"
#include "data/PromoOptionsJSONData.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "shell/language/LanguageCtrl.h"
#include "world/NegotiationPanelView.h"
#include "world/UINegotiationResponse.h"

class NegotiationDataManager;
class PlayerData;
class PromotionData;
struct NegotiationInfo;
struct TutorialInfo;

// The contract panel of the negotiation screen: the promoter offers terms, the player signs
// them, sends a counter offer or walks away. The signed terms go back on the blackboard.
class NegotiationContractManager : public LanguageCtrl {
public:
    // Continue was pressed: the negotiation is over.
    engine::Action finishedNegotiation;
    // Raised after every step that may change what the talk's panel shows (a button, a
    // promoter's reply); the screen's view listens.
    engine::Action changed;

    // Scene values.
    float _timeForNewResponse = 1.2f;
    int wageStep = 10;
    int datesStep = 1;

    // The tutorial blackboard; no tutorial runs while it is unset.
    TutorialInfo* tutorialInfo = nullptr;
    // Draws of the panel itself (the lines and the wage coin flip); the shared generator when unset.
    void SetRandom(engine::Random* p_random) { _random = p_random; }

    void KInitialize();
    void LangSelect() override;
    void InitData();

    void Activate(NegotiationInfo* p_negotiationInfo);
    void Deactivate();

    // Controls.
    void NegotiateButton();
    void SignButton();
    void ExitButton();
    void ContinueButton();
    void ChangePosition(int p_position);
    void ChangeDisposition(int p_disposition);
    void ChangeWage(int p_value);
    void ChangeDates(int p_value);

    // What the panel shows.
    bool shown = false;
    std::vector<UINegotiationResponse> responses;  // the first one is the fixed bubble
    NegotiationDropdownView positionField;
    NegotiationDropdownView dispositionField;
    NegotiationValueView wageField;
    NegotiationValueView datesField;
    bool datesInsufficientWarning = false;
    NegotiationButtonView negotiateButton;
    NegotiationButtonView signButton;
    NegotiationButtonView exitButton;
    NegotiationButtonView continueButton;
    std::string contract_negotiation_title, postion_title, dispostion_title, wage_title, dates_title, exit_talk_btn,
        negotiate_btn, sign_contract_btn, continue_btn;

    // The negotiation.
    bool PromoterIsAnswering() const { return _promoterRoutine.IsRunning(); }
    int maxDisagrees() const { return _maxDisagrees; }
    int disagreesCount() const { return _disagreesCount; }
    int counterOfferCount() const { return _counterOfferCount; }
    bool datesInsufficient() const { return _datesInsufficient; }
    int promoterDesiredPosition() const { return _promoterDesiredPosition; }
    int promoterDesiredWage() const { return _promoterDesiredWage; }
    int promoterDesiredDates() const { return _promoterDesiredDates; }
    int negotiationPosition() const { return _negotiationPosition; }
    int negotiationWage() const { return _negotiationWage; }
    int negotiationWageDifference() const { return _negotiationWageDifference; }
    int negotiationDatesDifference() const { return _negotiationDatesDifference; }
    bool canChangePosition() const { return _canChangePosition; }
    bool canChangeWage() const { return _canChangeWage; }
    bool canChangeDates() const { return _canChangeDates; }

    // The contract boosts that cover the dates of a position (the champion's when the player
    // holds the world title); 0 outside the five positions.
    int BoostsFor(int p_position) const;
    bool AvaliateIfHadChanges() const;
    bool AvaliatePromoterResponse();

    static constexpr const char* DispositionKeys[3] = {"face", "tweener", "heel"};
    static constexpr const char* PositionKeys[5] = {"opener", "lower card", "mid card", "upper card", "main event"};

private:
    void SetupNewContract();
    void SetupRenegotiateContract();
    void SetupRenegotiatePosition();
    void FillPositionOptions();
    void CheckBoostCover();
    void ShowWage();
    void ShowDates();
    void UpdateNewResponse(bool p_isPlayer, std::string p_message);
    void CreateNewResponse(bool p_isPlayer, std::string p_message);
    void ShowContractButtons(bool p_show);
    void ActivateContractButtons();
    void DeactivateContractButtons();
    void AvaliateChanges();
    static void ClampDifference(int& p_difference, int p_step, int p_base, int p_bound, bool p_editable,
                                NegotiationValueView& p_field);
    // The talk is over: the form and its buttons go.
    void CloseForm();
    void StopPromoter();
    std::string Line(const PromoOptionsJSONData& p_bank);
    engine::Random& Rand() { return _random ? *_random : engine::Random::Shared(); }
    engine::Routine NewPromoterResponse();
    engine::Routine NewPromoterConclude();

    NegotiationInfo* _negotiationInfo = nullptr;
    NegotiationDataManager* _negotiationManager = nullptr;
    engine::Random* _random = nullptr;
    engine::RoutineHandle _promoterRoutine;
    float _wageLastRandomFactor = 1.0f;
    int _maxDisagrees = 1;
    int _disagreesCount = 0;
    int _counterOfferCount = 0;
    bool _datesInsufficient = false;

    int _promoterDesiredPosition = 0;
    int _promoterDesiredDisposition = 0;
    int _promoterDesiredWage = 0;
    int _promoterDesiredDates = 0;

    int _negotiationPosition = 0;
    int _negotiationDisposition = 0;
    int _negotiationWage = 0;
    int _negotiationWageDifference = 0;
    int _negotiationDatesDifference = 0;

    bool _canChangePosition = false;
    bool _canChangeDisposition = false;
    bool _canChangeWage = false;
    bool _canChangeDates = false;

    std::shared_ptr<PromotionData> _promotion;
    std::shared_ptr<PlayerData> _playerData;

    PromoOptionsJSONData _playerContractSuccessJsonFile, _playerCounterOfferJsonFile, _playerWalkAwayJsonFile,
        _promoterOpenNegotiationJsonFile, _promoterFirstCounterOfferPositiveJsonFile,
        _promoterFirstCounterOfferNegativeJsonFile, _promoterCounterOfferPositiveJsonFile,
        _promoterCounterOfferNegativeJsonFile, _promoterWithdrawJsonFile, _promoterConcludeQuickJsonFile,
        _promoterConcludeBackAndForthJsonFile;
};
