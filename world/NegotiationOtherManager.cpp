/*
 * Runs the haggle over a match result as a chain of timed promoter replies and player choices.
 * Activate resets the talk and sets a flag, and the next KUpdate starts the first reply. Each
 * reply costs happiness and patience, then either ends the talk or puts an offer and fresh options
 * on the table. The player pushes again, which starts another reply, or settles, which starts a
 * concluding line. The outcome is left in promoterSuggestion on the blackboard before Continue can
 * raise finishedNegotiation.
 */
#include "world/NegotiationOtherManager.h"

#include "screens/ViewFeed.h"

#include <utility>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/WrestlerData.h"
#include "engine/Log.h"
#include "shell/state/NegotiationInfo.h"
#include "world/NegotiationBanks.h"
#include "world/NegotiationDataManager.h"

using R = Enums::MatchResult;

void NegotiationOtherManager::LangSelect() {
    using negotiation_text::Negotiate;
    toneOptions = {Negotiate("Assertive"), Negotiate("Calm"), Negotiate("Cautious"), Negotiate("Passionate")};
    talktopromoter_title = Negotiate("talktopromoter_title");
    tone_title = Negotiate("tone_title");
    exit_talks_btn = Negotiate("exit_talks_btn");
    continue_btn = Negotiate("continue_btn");
    select_btn = Negotiate("select_btn");
    InitData();
}

void NegotiationOtherManager::InitData() {
    using namespace match_banks;
    using negotiation_text::LoadBank;
    _playerOptionsLoseJsonFile = LoadBank(PlayerOptionsLose);
    _playerOptionsDQCountOutWinJsonFile = LoadBank(PlayerOptionsDQCountOutWin);
    _playerFinishJsonFile = LoadBank(PlayerFinish);
    _promoterSuggestDQLoseJsonFile = LoadBank(PromoterSuggestDQLose);
    _promoterSuggestDQWinJsonFile = LoadBank(PromoterSuggestDQWin);
    _promoterSuggestCountOutLoseJsonFile = LoadBank(PromoterSuggestCountOutLose);
    _promoterSuggestCountOutWinJsonFile = LoadBank(PromoterSuggestCountOutWin);
    _promoterKeepLoseJsonFile = LoadBank(PromoterKeepLose);
    _promoterKeepDQCountOutWinJsonFile = LoadBank(PromoterKeepDQCountOutWin);
    _promoterFinishWinJsonFile = LoadBank(PromoterFinishWin);
    _promoterFinishLoseJsonFile = LoadBank(PromoterFinishLose);
    _promoterConcludeFirstAttemptJsonFile = LoadBank(PromoterConcludeFirstAttempt);
    _promoterConcludeBackForthJsonFile = LoadBank(PromoterConcludeBackForth);
}

// Picks a random line from the bank and fills in the names. Names whose source is missing keep
// their defaults, so this also works without player data.
std::string NegotiationOtherManager::Line(const PromoOptionsJSONData& p_bank) {
    negotiation_text::Names names;
    if (_promotion) {
        names.promotion = _promotion->promotionName;
        names.promoter = _promotion->promoterName;
    }
    if (_playerData) names.wrestler = _playerData->playerName;
    if (_negotiationInfo && _negotiationInfo->opponent) names.opponent = _negotiationInfo->opponent->Name();
    return negotiation_text::ReplaceNames(negotiation_text::Pick(p_bank, Rand()), names, true);
}

void NegotiationOtherManager::Activate(NegotiationInfo* p_negotiationInfo) {
    const screens::RaiseOnExit raise{changed};
    LangSelect();
    _negotiationInfo = p_negotiationInfo;
    _promotion = p_negotiationInfo ? p_negotiationInfo->promotionData : nullptr;
    _playerData = PlayerDataManager::instance ? PlayerDataManager::instance->playerData : nullptr;
    // A reply still waiting from an earlier talk must not land in this one.
    StopPromoter();
    // A null blackboard gives a null promotion, so the test stops before reading the opponent.
    // Returning here leaves shown untouched; the caller deactivates first, so it stays false.
    if (!_promotion || !_negotiationInfo->opponent || !NegotiationDataManager::instance) {
        engine::Log::Error("[Negotiation] A match talk needs a promotion, an opponent and the rule book");
        return;
    }

    // The talk opens from a plain loss, so leaving before any reply settles on LOSS.
    _currentSuggestion = R::LOSS;
    _hadBackAndForth = false;
    buttonSelect.active = false;
    buttonExitTalk = {true, true};
    buttonContinue.active = false;
    toneValue = 0;
    optionSelected.fill(false);
    _selectedOption = -1;

    responses.clear();

    auto range = NegotiationDataManager::instance->MatchNegotiationMaxDisagreesRange();
    // The extra 1 pays for the first reply, which already counts as a disagreement. With a range
    // of 1 to 3 the limit is 2 to 4: at 2 the player's first push ends the talk, at 4 the third
    // does.
    _maxDisagrees = Rand().RangeInclusive(range.first + 1, range.second + 1);
    _disagreesCount = 0;

    SetupConversationField(false);

    // The exchange from the show screen opens the conversation, promoter first, so the coming
    // reply follows the player's refusal.
    CreateNewResponse(false, _negotiationInfo->lastPromoterResponse);
    CreateNewResponse(true, _negotiationInfo->lastPlayerResponse);

    _updateMoveList = true;
    ShowOptions(true);
    _startNegotiation = true;
    shown = true;
}

void NegotiationOtherManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    StopPromoter();
    // A talk that is left must not start its promoter on a later frame.
    _startNegotiation = false;
    _updateMoveList = false;
    shown = false;
}

// Can be called when nothing runs: only a running routine is stopped, and the handle is dropped
// either way.
void NegotiationOtherManager::StopPromoter() {
    if (_promoterRoutine.IsRunning()) StopRoutine(_promoterRoutine);
    _promoterRoutine.Reset();
}

void NegotiationOtherManager::KUpdate() {
    if (_updateMoveList) _updateMoveList = false;  // the screen keeps the newest bubble in view
    if (_startNegotiation) {
        _startNegotiation = false;
        // The promoter's first reply answers the refusal the player made on the show screen.
        _promoterRoutine = StartRoutine(NewPromoterResponse());
        SetPlayerOptions(false);
        changed.Invoke();
    }
}

void NegotiationOtherManager::CreateNewResponse(bool p_isPlayer, std::string p_message) {
    UINegotiationResponse bubble;
    if (p_isPlayer) bubble.SetContentPlayer(std::move(p_message));
    else bubble.SetContentPromoter(std::move(p_message), *_promotion);
    responses.push_back(std::move(bubble));
}

void NegotiationOtherManager::ShowOptions(bool p_show) { optionsShown = p_show; }

// Slots 0 and 1 hold lines that accept the offer, slots 2 and 3 lines that push for more;
// SelectButton relies on this order. Without content all four become empty, which SelectedOption
// refuses.
void NegotiationOtherManager::SetPlayerOptions(bool p_withContent) {
    optionSelected.fill(false);
    if (!p_withContent) {
        optionsText.fill(std::string());
        return;
    }
    auto pickTwo = [this](const PromoOptionsJSONData& bank, std::string& a, std::string& b) {
        // Picked lines are erased from a copy, so the second differs in position from the first
        // and the loaded bank stays whole. A bank with one line leaves the second slot empty.
        PromoOptionsJSONData copy = bank;
        auto pick = [&](std::string& into) {
            if (copy.options.empty()) {
                into.clear();
                return;
            }
            int i = Rand().Range(0, static_cast<int>(copy.options.size()));
            negotiation_text::Names names;
            names.promotion = _promotion->promotionName;
            names.promoter = _promotion->promoterName;
            if (_playerData) names.wrestler = _playerData->playerName;
            if (_negotiationInfo->opponent) names.opponent = _negotiationInfo->opponent->Name();
            into = negotiation_text::ReplaceNames(copy.options[static_cast<std::size_t>(i)], names, true);
            copy.options.erase(copy.options.begin() + i);
        };
        pick(a);
        pick(b);
    };
    pickTwo(_playerFinishJsonFile, optionsText[0], optionsText[1]);
    // Reads the current offer, so the offer must be updated before the options are filled.
    const bool halfWin = _currentSuggestion == R::DQ_WIN || _currentSuggestion == R::COUNT_OUT_WIN;
    pickTwo(halfWin ? _playerOptionsDQCountOutWinJsonFile : _playerOptionsLoseJsonFile, optionsText[2], optionsText[3]);
}

void NegotiationOtherManager::SetupConversationField(bool p_end) {
    conversationEndForm = p_end;
    listBottomSpacing = p_end ? static_cast<int>(_viewPortIncrease) + 5 : 5;
}

// Closes the talk on the promoter's word, with no concluding reply: the result is recorded and
// Continue opens at once. It runs inside the reply routine, so the callers drop the handle
// themselves.
void NegotiationOtherManager::EndTalks(const PromoOptionsJSONData& p_bank, Enums::MatchResult p_result) {
    ShowOptions(false);
    SetupConversationField(true);
    CreateNewResponse(false, Line(p_bank));
    _negotiationInfo->promoterSuggestion = p_result;
    buttonExitTalk.active = false;
    buttonContinue = {true, true};
}

engine::Routine NegotiationOtherManager::NewPromoterResponse() {
    co_await engine::Seconds(timeToNewPromoterResponse);
    NegotiationDataManager* rules = NegotiationDataManager::instance;
    ++_disagreesCount;
    // Charged before the rule book is asked, and also for the first reply. With a penalty of 4, a
    // happiness of 50 is set to 46.
    _promotion->PromoterHappiness(_promotion->promoterHappiness - rules->DisagreePromoterHappinessPenalty());
    if (_disagreesCount >= _maxDisagrees) {
        // The promoter's patience ran out: a clean loss, whatever was on the table.
        EndTalks(_promoterFinishLoseJsonFile, R::LOSS);
        _promoterRoutine.Reset();
        changed.Invoke();
        co_return;
    }
    // Reached only while patience lasts, so the last reply cannot improve the offer.
    const R next = rules->GetPromoterMatchSuggestion(*_negotiationInfo->opponent, *_promotion, _currentSuggestion);
    if (next == R::WIN) {
        EndTalks(_promoterFinishWinJsonFile, R::WIN);
        _promoterRoutine.Reset();
        changed.Invoke();
        co_return;
    }
    if (next == _currentSuggestion) {
        const bool halfWin = next == R::DQ_WIN || next == R::COUNT_OUT_WIN;
        CreateNewResponse(false, Line(halfWin ? _promoterKeepDQCountOutWinJsonFile : _promoterKeepLoseJsonFile));
    } else {
        // Stays in use when the new offer is a plain LOSS, which has no case of its own.
        const PromoOptionsJSONData* bank = &_promoterKeepLoseJsonFile;
        switch (next) {
            case R::DQ_LOSS: bank = &_promoterSuggestDQLoseJsonFile; break;
            case R::COUNT_OUT_LOSS: bank = &_promoterSuggestCountOutLoseJsonFile; break;
            case R::DQ_WIN: bank = &_promoterSuggestDQWinJsonFile; break;
            case R::COUNT_OUT_WIN: bank = &_promoterSuggestCountOutWinJsonFile; break;
            default: break;
        }
        CreateNewResponse(false, Line(*bank));
    }
    _updateMoveList = true;
    // Stored only after the comparison above, and before the options below, which are chosen by
    // it.
    _currentSuggestion = next;
    SetPlayerOptions(true);
    buttonSelect = {true, true};
    _promoterRoutine.Reset();
    changed.Invoke();
}

// Only marks the choice; nothing is sent until SelectButton. Ignored while the promoter is
// answering.
void NegotiationOtherManager::SelectedOption(int p_option) {
    const screens::RaiseOnExit raise{changed};
    if (!shown || PromoterIsAnswering() || !optionsShown || p_option < 0 || p_option > 3) return;
    if (optionsText[static_cast<std::size_t>(p_option)].empty()) return;
    _selectedOption = p_option;
    optionSelected.fill(false);
    optionSelected[static_cast<std::size_t>(p_option)] = true;
}

void NegotiationOtherManager::SelectButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || _selectedOption < 0 || !buttonSelect.Pressable() || PromoterIsAnswering()) return;
    const std::string text = optionsText[static_cast<std::size_t>(_selectedOption)];
    if (_selectedOption <= 1) {
        ShowOptions(false);
        SetupConversationField(true);
        CreateNewResponse(true, text);
        // Recorded now rather than in the conclusion: accepting a DQ_LOSS offer fixes DQ_LOSS even
        // if the closing line is never spoken.
        _negotiationInfo->promoterSuggestion = _currentSuggestion;
        _promoterRoutine = StartRoutine(NewPromoterConclude());
        SetPlayerOptions(false);
        buttonExitTalk.active = false;
    } else {
        CreateNewResponse(true, text);
        _updateMoveList = true;
        optionSelected.fill(false);
        // The next round needs a new choice before Select works again.
        _selectedOption = -1;
        _hadBackAndForth = true;
        _promoterRoutine = StartRoutine(NewPromoterResponse());
        SetPlayerOptions(false);
    }
    // Stays off until a reply that leaves an offer open turns it on again.
    buttonSelect.active = false;
}

// Leaving settles on the current offer, just as accepting does. A reply still in its waiting time
// is cut off, so its happiness penalty is not charged and its offer never arrives.
void NegotiationOtherManager::ExitTalkButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !buttonExitTalk.Pressable()) return;
    StopPromoter();
    // Leaving before the promoter's first reply has begun must not let it begin afterwards.
    _startNegotiation = false;
    ShowOptions(false);
    SetupConversationField(true);
    CreateNewResponse(true, Line(_playerFinishJsonFile));
    _negotiationInfo->promoterSuggestion = _currentSuggestion;
    _promoterRoutine = StartRoutine(NewPromoterConclude());
    SetPlayerOptions(false);
    buttonExitTalk.active = false;
    buttonSelect.active = false;
}

// Has no cost and changes no result. The line depends on whether the player pushed at least once
// through SelectButton; the refusal on the show screen does not count.
engine::Routine NegotiationOtherManager::NewPromoterConclude() {
    co_await engine::Seconds(timeToNewPromoterResponse);
    CreateNewResponse(false, Line(_hadBackAndForth ? _promoterConcludeBackForthJsonFile
                                                   : _promoterConcludeFirstAttemptJsonFile));
    buttonContinue = {true, true};
    _promoterRoutine.Reset();
    changed.Invoke();
}

// Only signals the end, since the result is already on the blackboard; hiding the talk is left to
// Deactivate.
void NegotiationOtherManager::ContinueButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !buttonContinue.Pressable()) return;
    finishedNegotiation.Invoke();
}

void NegotiationOtherManager::ToneChanged(int p_tone) {
    const screens::RaiseOnExit raise{changed};
    // The tone is the player's flavour only: the promoter answers the same whatever it is.
    toneValue = p_tone;
}
