#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/PromoOptionsJSONData.h"
#include "data/TierNegotiationJSONData.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class WrestlerData;
class WorldBookingsManager;
class WorldPromotionEnterFeudManager;
class WorldPromotionEndFeudManager;
struct NegotiationInfo;
struct TutorialInfo;

// A selectable line of the conversation: a subject, one of the player's lines or a tier reply.
struct UITalkPromoterOption {
    bool shown = false;
    bool selected = false;
    std::string _text;
    int _id = 0;
    const std::string& OptionText() const { return _text; }
    void SetContent(std::string p_text) { _text = std::move(p_text); }
    void SetSelected(bool p_selected) { selected = p_selected; }
};

// The exchange that follows a title challenge: the player's line, the promoter's two lines.
struct RechallengeManager {
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    bool shown = false;
    std::string promoterName, playerText, promoterText, secondPromoterText;
    engine::Action onDialogueEnd;
    void ShowDialogue(const PromotionData& p_promotion, std::string p_player, std::string p_promoter,
                      std::string p_second);
    void ContinueButton() {
        if (shown) onDialogueEnd.Invoke();
    }
    void Hide() {
        shown = false;
        changed.Invoke();
    }
};

// The conversation with a promotion's promoter: a subject, one of the player's lines, and the
// promoter's answer, carried out here when it is a yes.
class WorldPromotionTalkToPromoterManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    enum class Subject { NONE, CONTRACT, POSITION, CANCEL_BOOKING, RELEASE, SEND_TAPE, ENTER_FEUD, MIDCARD_CHALLENGE,
                         WORLDS_CHALLENGE, END_FEUD };
    enum class State { WELCOME, SELECT_OPTION, PROMOTER_ANSWER };
    static constexpr int OptionButtonCount = 3;

    engine::Action goBack;
    engine::Action goToNegotiation;
    engine::Action goToBooking;
    engine::Action goToTutorial;
    engine::Event<std::shared_ptr<PromotionData>, bool> unlockBelt;
    engine::Event<bool> talkingToPromoter;

    NegotiationInfo* negotiationInfo = nullptr;
    TutorialInfo* tutorialInfo = nullptr;
    WorldBookingsManager* _worldBookingsManager = nullptr;
    // The world screen's own belt reveal, which a title challenge calls directly.
    std::function<void(std::shared_ptr<PromotionData>, bool)> worldUnlockBelt;
    WorldPromotionEnterFeudManager* enterFeudManager = nullptr;
    WorldPromotionEndFeudManager* endFuedManager = nullptr;
    // The tutorial's tier overlay, set by the tutorial once it has one: while the tutorial runs
    // it walks the player through the tape offer and ends in FinishTutorialAndAcceptTier. Until
    // it is set the tier buttons answer in the tutorial as they do outside it.
    std::function<void()> showTutorialTierInfo;
    RechallengeManager rechallengeManager;

    void SetRandom(engine::Random* p_random) { _random = p_random; }

    void KInitialize();
    void LangSelect() override;
    void InitData();
    void Activate(std::shared_ptr<PromotionData> p_promotion);
    void Deactivate();

    // Controls.
    void BackButton();
    void NextButton();
    bool BackCommand() const { return _talkState == State::WELCOME; }
    // Back over one of the talk's own panels: the feud picker and the end-feud question close
    // as a "not now" (back to the page), the title-challenge exchange goes on as Continue.
    // False when none is open.
    bool CloseTopPanel();
    void TalkContractButton() { Choose(Subject::CONTRACT, _talkContractButton); }
    void TalkPositionButton() { Choose(Subject::POSITION, _talkPositionButton); }
    void TalkCancelBookingButton() { Choose(Subject::CANCEL_BOOKING, _talkCancelBookingButton); }
    void TalkReleaseButton() { Choose(Subject::RELEASE, _talkReleaseButton); }
    void SendTapeButton();
    void EnterFeudButton() { Choose(Subject::ENTER_FEUD, _enterFeudButton); }
    void EndFeudButton() { Choose(Subject::END_FEUD, _endFeudButton); }
    void MidRechallenge() { Choose(Subject::MIDCARD_CHALLENGE, _challengeMidCardButton); }
    void WorldsRechallenge() { Choose(Subject::WORLDS_CHALLENGE, _challengeWorldsButton); }
    void AgreeTierButtonClicked();
    void FinishTutorialAndAcceptTier();
    // The tutorial was left with its tier overlay up: the talk answers its own buttons again.
    void LeaveTutorialTierInfo() {
        _isDoingTutorialSteps = false;
        changed.Invoke();
    }
    void DenyTierButtonClicked();
    void OptionButton(int p_id);
    void PopupYesButton();
    void PopupNoButton();

    void SetUpContractNegotiation(bool p_renegotiatingContract, bool p_renegotiatingPosition);
    void NegotiationResult();
    void OnFeudOpponentPicked(std::shared_ptr<WrestlerData> p_opponent);
    void OnEndFuedProgress();
    void OnRechallengeDialogueEnd();

    std::string ReplaceNamesInText(std::string_view p_text) const;
    std::string GetRandomTierInfoText();
    std::string GetRandomTierInfoReply(bool p_agree);
    // The tier the player's standing earns with the promotion, and its tutorial-section key.
    static std::pair<std::string, std::string> TierFor(const PromotionData& p_promotion, int p_level);

    // What the conversation shows.
    bool shown = false;
    bool mainContentShown = true;
    float mainContentY = 0.0f;
    bool titleShown = false;
    bool promoterFieldShown = false;
    std::string promoterNameText, promotertext;
    UITalkPromoterOption _talkContractButton, _talkPositionButton, _talkCancelBookingButton, _talkReleaseButton,
        _sendTapeButton, _agreeTierButton, _denyTierButton, _enterFeudButton, _endFeudButton, _challengeMidCardButton,
        _challengeWorldsButton;
    std::vector<UITalkPromoterOption> _optionButtons = std::vector<UITalkPromoterOption>(OptionButtonCount);
    bool backShown = false;
    bool nextShown = false;
    bool popupShown = false;  // the bump confirmation; modal while shown
    std::string _sendTapeText, _askRebookingText, _next_btn_txt, _title;

    Subject talkSubject() const { return _talkSubject; }
    State talkState() const { return _talkState; }
    bool inNegotiation() const { return _inNegotiation; }
    const std::shared_ptr<PromotionData>& promotion() const { return _promotion; }

private:
    void Choose(Subject p_subject, UITalkPromoterOption& p_button);
    void SetContentWelcome();
    void SetContentSelectOption();
    void SetContentPromoterAnswer();
    void DeselectTalkButtons();
    void DisableTalkButtons();
    void AddDailyChallengeProgress();
    std::string RandomLine(const PromoOptionsJSONData& p_bank);
    const PromoOptionsJSONData& PlayerBank() const;
    bool Tutorial() const;
    bool TutorialOverlay() const { return Tutorial() && showTutorialTierInfo != nullptr; }
    void ShowTutorialTierInfo();
    engine::Random& Rand() { return _random ? *_random : engine::Random::Shared(); }

    std::shared_ptr<PromotionData> _promotion;
    Subject _talkSubject = Subject::NONE;
    State _talkState = State::WELCOME;
    bool _inNegotiation = false;
    bool _agreedToTier = false;
    bool _isDoingTutorialSteps = false;
    std::string _playerOptionSelected;
    engine::Random* _random = nullptr;

    PromoOptionsJSONData _promoterWelcomeJsonFile, _promoterAgreeContractJsonFile, _promoterDisagreeContractJsonFile,
        _promoterDisagreeFirstSendTapeJsonFile, _promoterAgreeNeutralSendTapeJsonFile, _promoterDisagreeSendTapeJsonFile,
        _promoterAgreePositionJsonFile, _promoterDisagreePositionJsonFile, _promoterAgreeCancelBookingJsonFile,
        _promoterDisagreeCancelBookingJsonFile, _promoterAgreeReleaseJsonFile, _promoterDisagreeReleaseJsonFile,
        _promoterAgreeFeudJsonFile, _promoterAgreeEndFeudJsonFile, _promoterDisagreeFeudJsonFile,
        _promoterRechallengeJsonFile, _promoterFinalFeudJsonFile;
    TierNegotiationJSONData _promoterTierInfoJsonFile;
    PromoOptionsJSONData _playerContractJsonFile, _playerNewSendTapeJsonFile, _playerSendTapeJsonFile,
        _playerPositionJsonFile, _playerCancelBookingJsonFile, _playerReleaseJsonFile, _playerEnterFeudJsonFile,
        _playerMidCardRechallengeJsonFile, _playerWorldsRechallengeJsonFile, _playerEndFeudJsonFile;
};
