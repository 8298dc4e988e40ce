#pragma once
#include <array>
#include <memory>
#include <string>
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

// The match panel of the negotiation screen: the player refused the promoter's order on the show
// screen and now haggles over the result of the coming match. Options 0 and 1 accept the result
// on the table, 2 and 3 push for more; each push costs the promoter's patience.
class NegotiationOtherManager : public LanguageCtrl {
public:
    engine::Action finishedNegotiation;
    // Raised after every step that may change what the talk's panel shows (a button, a
    // promoter's reply); the screen's view listens.
    engine::Action changed;

    // Scene values.
    float timeToNewPromoterResponse = 1.2f;
    float _viewPortIncrease = 260.0f;

    void SetRandom(engine::Random* p_random) { _random = p_random; }

    void LangSelect() override;
    void InitData();
    void Activate(NegotiationInfo* p_negotiationInfo);
    void Deactivate();
    void KUpdate();

    // Controls.
    void SelectedOption(int p_option);
    void SelectButton();
    void ExitTalkButton();
    void ContinueButton();
    void ToneChanged(int p_tone);

    // What the panel shows.
    bool shown = false;
    std::vector<UINegotiationResponse> responses;
    std::vector<std::string> toneOptions;
    int toneValue = 0;
    bool optionsShown = false;  // the tone and option groups: visible and active, or faded and inert
    std::array<std::string, 4> optionsText;
    std::array<bool, 4> optionSelected{};
    NegotiationButtonView buttonExitTalk;
    NegotiationButtonView buttonSelect;
    NegotiationButtonView buttonContinue;
    bool conversationEndForm = false;
    int listBottomSpacing = 5;
    std::string talktopromoter_title, tone_title, exit_talks_btn, select_btn, continue_btn;

    Enums::MatchResult currentSuggestion() const { return _currentSuggestion; }
    int selectedOption() const { return _selectedOption; }
    int maxDisagrees() const { return _maxDisagrees; }
    int disagreesCount() const { return _disagreesCount; }
    bool hadBackAndForth() const { return _hadBackAndForth; }
    bool PromoterIsAnswering() const { return _promoterRoutine.IsRunning(); }
    bool startRequested() const { return _startNegotiation; }
    // The talks ended: Continue is there.
    bool Ended() const { return buttonContinue.active; }

private:
    std::string Line(const PromoOptionsJSONData& p_bank);
    void CreateNewResponse(bool p_isPlayer, std::string p_message);
    void ShowOptions(bool p_show);
    void SetPlayerOptions(bool p_withContent);
    void SetupConversationField(bool p_end);
    void StopPromoter();
    void EndTalks(const PromoOptionsJSONData& p_bank, Enums::MatchResult p_result);
    engine::Random& Rand() { return _random ? *_random : engine::Random::Shared(); }
    engine::Routine NewPromoterResponse();
    engine::Routine NewPromoterConclude();

    NegotiationInfo* _negotiationInfo = nullptr;
    std::shared_ptr<PromotionData> _promotion;
    std::shared_ptr<PlayerData> _playerData;
    engine::Random* _random = nullptr;
    engine::RoutineHandle _promoterRoutine;
    int _selectedOption = -1;
    int _maxDisagrees = 1;
    int _disagreesCount = 0;
    bool _hadBackAndForth = false;
    bool _startNegotiation = false;
    bool _updateMoveList = false;
    Enums::MatchResult _currentSuggestion = Enums::MatchResult::LOSS;

    PromoOptionsJSONData _playerOptionsLoseJsonFile, _playerOptionsDQCountOutWinJsonFile, _playerFinishJsonFile,
        _promoterSuggestDQLoseJsonFile, _promoterSuggestDQWinJsonFile, _promoterSuggestCountOutLoseJsonFile,
        _promoterSuggestCountOutWinJsonFile, _promoterKeepLoseJsonFile, _promoterKeepDQCountOutWinJsonFile,
        _promoterFinishWinJsonFile, _promoterFinishLoseJsonFile, _promoterConcludeFirstAttemptJsonFile,
        _promoterConcludeBackForthJsonFile;
};
