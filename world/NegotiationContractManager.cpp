/*
 * Runs a contract talk between the player and a promoter as a small state machine. Activate works
 * out the promoter's offer and copies it into the player's working terms; the Change methods edit
 * those terms and decide whether Negotiate or Sign is shown. NegotiateButton and SignButton start
 * a timed routine that brings the promoter's reply, and ContinueButton ends the talk after a
 * signing, a walk-away or a withdrawal. Wage and dates are each held as a base plus a difference:
 * _negotiationWage and _promoterDesiredDates are the bases. The player's boosts have to cover the
 * dates before Sign is offered.
 */
#include "world/NegotiationContractManager.h"

#include "screens/ViewFeed.h"

#include <cmath>
#include <utility>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Log.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/TutorialInfo.h"
#include "world/NegotiationBanks.h"
#include "world/NegotiationDataManager.h"

namespace {
// Fixed limits of a renegotiated contract: a very happy promoter adds to the pay and the dates,
// a happy one lets the player haggle over both.
constexpr int GenerousHappiness = 95;
constexpr int HaggleHappiness = 70;
// The product is cut to a whole number: a pay of 333 gives 382.95 and is offered as 382.
constexpr float GenerousPayFactor = 1.15f;
constexpr int GenerousExtraDates = 5;
}  // namespace

void NegotiationContractManager::KInitialize() { _negotiationManager = NegotiationDataManager::instance; }

// Refreshes the fixed labels and, since the banks depend on the language, the banks too. Bubbles
// and dropdown entries already filled keep their text until the next Activate.
void NegotiationContractManager::LangSelect() {
    using negotiation_text::Negotiate;
    contract_negotiation_title = Negotiate("contract_negotiation_title");
    postion_title = Negotiate("postion_title");
    dispostion_title = Negotiate("dispostion_title");
    wage_title = Negotiate("wage_title");
    dates_title = Negotiate("dates_title");
    exit_talk_btn = Negotiate("exit_talk_btn");
    negotiate_btn = Negotiate("negotiate_btn");
    sign_contract_btn = Negotiate("sign_contract_btn");
    continue_btn = Negotiate("continue_btn");
    InitData();
}

void NegotiationContractManager::InitData() {
    using namespace contract_banks;
    using negotiation_text::LoadBank;
    _playerContractSuccessJsonFile = LoadBank(PlayerContractSuccess);
    _playerCounterOfferJsonFile = LoadBank(PlayerCounterOffer);
    _playerWalkAwayJsonFile = LoadBank(PlayerWalkAway);
    _promoterOpenNegotiationJsonFile = LoadBank(PromoterOpenNegotiation);
    _promoterFirstCounterOfferPositiveJsonFile = LoadBank(PromoterFirstCounterOfferPositive);
    _promoterFirstCounterOfferNegativeJsonFile = LoadBank(PromoterFirstCounterOfferNegative);
    _promoterCounterOfferPositiveJsonFile = LoadBank(PromoterCounterOfferPositive);
    _promoterCounterOfferNegativeJsonFile = LoadBank(PromoterCounterOfferNegative);
    _promoterWithdrawJsonFile = LoadBank(PromoterWithdraw);
    _promoterConcludeQuickJsonFile = LoadBank(PromoterConcludeQuick);
    _promoterConcludeBackAndForthJsonFile = LoadBank(PromoterConcludeBackAndForth);
}

// Picks at random on each call, so two calls on one bank may give different lines.
std::string NegotiationContractManager::Line(const PromoOptionsJSONData& p_bank) {
    negotiation_text::Names names;
    if (_promotion) {
        names.promotion = _promotion->promotionName;
        names.promoter = _promotion->promoterName;
    }
    if (_playerData) names.wrestler = _playerData->playerName;
    return negotiation_text::ReplaceNames(negotiation_text::Pick(p_bank, Rand()), names, false);
}

// The order matters: a Setup method fills in the promoter's offer, the working terms copy it, and
// only then can fields, texts and buttons be derived. If the promotion, the player or the rule
// book is missing, it logs and returns without setting shown.
void NegotiationContractManager::Activate(NegotiationInfo* p_negotiationInfo) {
    const screens::RaiseOnExit raise{changed};
    if (!_negotiationManager) _negotiationManager = NegotiationDataManager::instance;
    InitData();
    _negotiationInfo = p_negotiationInfo;
    _promotion = p_negotiationInfo ? p_negotiationInfo->promotionData : nullptr;
    _playerData = PlayerDataManager::instance ? PlayerDataManager::instance->playerData : nullptr;
    if (!_promotion || !_playerData || !_negotiationManager) {
        engine::Log::Error("[Negotiation] A contract talk needs a promotion, the player and the rule book");
        return;
    }
    // A reply still pending from an earlier talk would otherwise land in this one.
    StopPromoter();

    const bool tutorial = tutorialInfo && tutorialInfo->isDoingTutorial;
    exitButton = {!tutorial, true};
    negotiateButton = {true, true};
    signButton = {true, true};
    continueButton = {false, true};

    // One bubble to start with: the haggling rewrites it in place, and closing lines are added
    // after it.
    responses.clear();
    responses.emplace_back();
    UpdateNewResponse(false, Line(_promoterOpenNegotiationJsonFile));

    // renegotiatingContract wins if both flags are set.
    if (_negotiationInfo->renegotiatingContract) SetupRenegotiateContract();
    else if (_negotiationInfo->renegotiatingPosition) SetupRenegotiatePosition();
    else SetupNewContract();

    // Starting from the promoter's own terms keeps AvaliateIfHadChanges false until the player
    // edits something.
    _negotiationPosition = _promoterDesiredPosition;
    _negotiationDisposition = _promoterDesiredDisposition;
    _negotiationWage = _promoterDesiredWage;
    _negotiationWageDifference = 0;
    _negotiationDatesDifference = 0;
    positionField.value = _promoterDesiredPosition;
    dispositionField.options.clear();
    for (const char* key : DispositionKeys) dispositionField.options.push_back(negotiation_text::Negotiate(key));
    dispositionField.value = _promoterDesiredDisposition;
    // Set before ActivateContractButtons, which then hides the wage's minus button if the wage is
    // already 1 or less.
    wageField.minusShown = wageField.plusShown = _canChangeWage;
    datesField.minusShown = datesField.plusShown = _canChangeDates;
    ActivateContractButtons();
    ShowWage();
    ShowDates();

    // The limit is one above the rule book's number, as the refusal that reaches it ends the talk:
    // a range of 1 to 3 gives a limit of 2 to 4, and with 2 the first refusal is survived and the
    // second is final.
    auto range = _negotiationManager->ContractMaxDisagreesRange();
    _maxDisagrees = Rand().RangeInclusive(range.first + 1, range.second + 1);
    _disagreesCount = 0;
    _counterOfferCount = 0;

    negotiateButton.shown = false;
    signButton.shown = !_datesInsufficient;

    // SignButton alone turns this true, so a talk left in any other way counts as not won.
    _negotiationInfo->wonNegotiation = false;
    ShowContractButtons(true);
    shown = true;
}

void NegotiationContractManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    StopPromoter();
    shown = false;
}

void NegotiationContractManager::StopPromoter() {
    if (_promoterRoutine.IsRunning()) StopRoutine(_promoterRoutine);
    _promoterRoutine.Reset();
}

void NegotiationContractManager::FillPositionOptions() {
    // Positions from the opener up to the highest the player has earned here, in the player's
    // language for every kind of talk.
    positionField.options.clear();
    const int highest = static_cast<int>(_promotion->playerPosition);
    // An option's index is also the position's number: playerPosition 2 lists entries 0, 1 and 2.
    // The limit of 5 matches the 0 to 4 that BoostsFor accepts.
    for (int i = 0; i <= highest && i < 5; ++i) positionField.options.push_back(negotiation_text::Negotiate(PositionKeys[i]));
}

// The steps build on each other: the option count goes into the position, the position into wage
// and dates, and CheckBoostCover needs the final position, dates and _canChangeDates.
void NegotiationContractManager::SetupNewContract() {
    FillPositionOptions();
    const int listed = static_cast<int>(positionField.options.size());
    _promoterDesiredPosition = _negotiationManager->GetContractDesiredPosition(*_promotion, listed);
    _canChangePosition = false;
    _promoterDesiredDisposition = _negotiationManager->GetContractDesiredDisposition();
    _canChangeDisposition = false;
    auto [wage, factor] = _negotiationManager->GetContractDesiredWage(_promoterDesiredPosition, *_promotion, true, 1.0f);
    _promoterDesiredWage = wage;
    _wageLastRandomFactor = factor;
    // What may be haggled over follows the position the player has earned, not the one offered.
    switch (_promotion->playerPosition) {
        case Enums::Position::UPPER:
        case Enums::Position::MAIN:
            _canChangeWage = true;
            _canChangeDates = true;
            break;
        case Enums::Position::MID:
            // One draw decides for both, so exactly one of wage and dates is open.
            _canChangeWage = Rand().Value() < 0.5f;
            _canChangeDates = !_canChangeWage;
            break;
        case Enums::Position::LOWER:
            _canChangeWage = false;
            _canChangeDates = true;
            break;
        default:
            _canChangeWage = false;
            _canChangeDates = false;
            break;
    }
    _promoterDesiredDates = _negotiationManager->GetContractDesiredDates(*_promotion, _promoterDesiredPosition);
    CheckBoostCover();
}

// Starts from the current contract, not from the rule book. Happiness 96 raises pay and dates and
// opens both to haggling, 80 keeps the old terms but opens them, and 60 leaves a fixed offer to
// sign or walk away from.
void NegotiationContractManager::SetupRenegotiateContract() {
    FillPositionOptions();
    _promoterDesiredPosition = static_cast<int>(_promotion->contractPosition);
    _canChangePosition = false;
    _promoterDesiredDisposition = static_cast<int>(_promotion->contractDisposition);
    _canChangeDisposition = false;
    const int happiness = _promotion->promoterHappiness;
    _promoterDesiredWage = _promotion->contractPayPerMatch;
    if (happiness >= GenerousHappiness)
        _promoterDesiredWage = static_cast<int>(static_cast<float>(_promotion->contractPayPerMatch) * GenerousPayFactor);
    _wageLastRandomFactor = 1.0f;
    _canChangeWage = happiness >= HaggleHappiness;
    _promoterDesiredDates = _promotion->_contractDates + (happiness >= GenerousHappiness ? GenerousExtraDates : 0);
    _canChangeDates = happiness >= HaggleHappiness;
    CheckBoostCover();
}

// The offer is one step above the contract's position, with pay worked out for that step. The
// position is the one term the player may change; the wage follows it and can't be haggled over.
void NegotiationContractManager::SetupRenegotiatePosition() {
    FillPositionOptions();
    _promoterDesiredPosition = static_cast<int>(_promotion->contractPosition) + 1;
    _canChangePosition = true;
    _promoterDesiredDisposition = static_cast<int>(_promotion->contractDisposition);
    _canChangeDisposition = false;
    auto [wage, factor] = _negotiationManager->GetContractDesiredWage(_promoterDesiredPosition, *_promotion, true, 1.0f);
    _promoterDesiredWage = wage;
    // Kept so that ChangePosition can price another position with the same factor.
    _wageLastRandomFactor = factor;
    _canChangeWage = false;
    // The dates of a better position are the dates still left on the contract.
    _promoterDesiredDates = _promotion->_contractDatesLeft;
    _canChangeDates = false;
    CheckBoostCover();
}

// A champion draws on the champion stock whatever the position. Missing data or a position outside
// 0 to 4 counts as 0 boosts, so an offer of one or more dates is then uncovered. SignButton picks
// the stock by the same rule and must stay in step with this.
int NegotiationContractManager::BoostsFor(int p_position) const {
    if (!_playerData || !_promotion) return 0;
    if (_promotion->playerIsChampion) return _playerData->inventoryChampion.Contract();
    if (p_position < 0 || p_position > 4) return 0;
    auto* inv = _playerData->InventoryFor(static_cast<Enums::InventoryPosition>(p_position));
    return inv ? inv->Contract() : 0;
}

// One boost is needed per date: 10 boosts against 12 dates mark the offer insufficient, 12 against
// 12 don't. It reads _canChangeDates, so the Setup methods call it last.
void NegotiationContractManager::CheckBoostCover() {
    _datesInsufficient = BoostsFor(_promoterDesiredPosition) < _promoterDesiredDates;
    datesInsufficientWarning = _datesInsufficient;
    datesField.insufficient = _datesInsufficient;
    datesField.enabled = !_datesInsufficient && _canChangeDates;
}

void NegotiationContractManager::ShowWage() {
    wageField.text = std::to_string(_negotiationWage + _negotiationWageDifference) + " " + negotiation_text::Negotiate("show");
    wageField.centred = _canChangeWage;
}

void NegotiationContractManager::ShowDates() {
    datesField.text = std::to_string(_promoterDesiredDates + _negotiationDatesDifference);
    datesField.centred = _canChangeDates;
}

// With base 100, bound 20 and difference 15, a step of 10 gives 25, is cut to 20 and hides plus.
// With base 3 and difference -1, a step of -5 gives -6, is lifted to -2 for a total of 1 and hides
// minus. A step of 0 just applies the limits again.
void NegotiationContractManager::ClampDifference(int& p_difference, int p_step, int p_base, int p_bound, bool p_editable,
                                                 NegotiationValueView& p_field) {
    // The total never goes below 1 and the difference never above its bound; a button goes
    // where it can do no more.
    p_difference += p_step;
    if (p_base + p_difference <= 1) {
        p_difference = 1 - p_base;
        p_field.minusShown = false;
    } else {
        p_field.minusShown = p_editable;
    }
    if (p_difference < p_bound) {
        p_field.plusShown = p_editable;
    } else {
        p_difference = p_bound;
        p_field.plusShown = false;
    }
}

// Leaves Continue to the caller: it comes at once after a walk-away or a withdrawal, but only with
// the promoter's reply after signing.
void NegotiationContractManager::CloseForm() {
    DeactivateContractButtons();
    ShowContractButtons(false);
    exitButton.active = false;
    negotiateButton.active = false;
    signButton.active = false;
}

void NegotiationContractManager::ChangeWage(int p_value) {
    const screens::RaiseOnExit raise{changed};
    // The bound comes from the base wage, not the running total, so repeated steps can't push it
    // up: a factor of 0.25 on 333 gives 83.25, floored to 83.
    const int bound = static_cast<int>(
        std::floor(_negotiationManager->ContractMaxWageDifferencePercentage() * static_cast<float>(_negotiationWage)));
    ClampDifference(_negotiationWageDifference, p_value, _negotiationWage, bound, _canChangeWage, wageField);
    ShowWage();
    AvaliateChanges();
}

void NegotiationContractManager::ChangeDates(int p_value) {
    const screens::RaiseOnExit raise{changed};
    ClampDifference(_negotiationDatesDifference, p_value, _promoterDesiredDates,
                    _negotiationManager->ContractMaxDateDifference(), _canChangeDates, datesField);
    // The cover is checked on the dates as they will be signed, after the bounds: checking the
    // step before it is clamped could pass a total that the bounds then raise above the boosts.
    _datesInsufficient = BoostsFor(_negotiationPosition) < _promoterDesiredDates + _negotiationDatesDifference;
    datesInsufficientWarning = _datesInsufficient;
    datesField.insufficient = _datesInsufficient;
    datesField.enabled = !_datesInsufficient && _canChangeDates;
    ShowDates();
    AvaliateChanges();
}

void NegotiationContractManager::ChangePosition(int p_position) {
    const screens::RaiseOnExit raise{changed};
    if (!_promotion || !_negotiationManager) return;
    _negotiationPosition = p_position;
    positionField.value = p_position;
    // The new position's pay keeps the luck of the offer.
    _negotiationWage =
        _negotiationManager->GetContractDesiredWage(p_position, *_promotion, false, _wageLastRandomFactor).first;
    // Steps of 0 fit the old differences to the new position: if the base wage drops from 1000 to
    // 400 at a factor of 0.25, a difference of 250 is cut to 100. ChangeDates then checks the
    // boosts held for the new position.
    ChangeWage(0);
    ChangeDates(0);
}

void NegotiationContractManager::ChangeDisposition(int p_disposition) {
    const screens::RaiseOnExit raise{changed};
    _negotiationDisposition = p_disposition;
    dispositionField.value = p_disposition;
    AvaliateChanges();
}

// The base wage needs no check of its own, as it moves only along with the position.
bool NegotiationContractManager::AvaliateIfHadChanges() const {
    return _negotiationPosition != _promoterDesiredPosition || _negotiationDisposition != _promoterDesiredDisposition ||
           _negotiationWageDifference != 0 || _negotiationDatesDifference != 0;
}

// Negotiate and Sign are never shown together here: uncovered dates hide both, changed terms need
// the promoter's answer first, and untouched terms can be signed as they are.
void NegotiationContractManager::AvaliateChanges() {
    if (_datesInsufficient) {
        negotiateButton.shown = false;
        signButton.shown = false;
    } else if (AvaliateIfHadChanges()) {
        negotiateButton.shown = true;
        signButton.shown = false;
    } else {
        negotiateButton.shown = false;
        signButton.shown = true;
    }
}

// Below the happiness threshold even a cheaper request is refused. NegotiateButton has already
// taken its penalty by now, so with a threshold of 50 and a penalty of 3, a happiness of 52 counts
// as 49 and fails.
bool NegotiationContractManager::AvaliatePromoterResponse() {
    if (_promotion->promoterHappiness < _negotiationManager->ContractCounterOfferHappinessThreshold()) return false;
    // Asking for less pay with all else unchanged is accepted without a draw, while fewer dates
    // still count as a request and go to chance.
    const bool asksNoMore = _negotiationWageDifference <= 0 && _negotiationPosition == _promoterDesiredPosition &&
                            _negotiationDisposition == _promoterDesiredDisposition && _negotiationDatesDifference == 0;
    if (asksNoMore) return true;
    return Rand().Value() < _negotiationManager->ContractCounterOfferAcceptChance();
}

// Overwrites the first bubble, so a string of counter offers doesn't lengthen the conversation;
// CreateNewResponse adds a bubble instead. Promoter lines need _promotion to be set.
void NegotiationContractManager::UpdateNewResponse(bool p_isPlayer, std::string p_message) {
    if (responses.empty()) responses.emplace_back();
    if (p_isPlayer) responses.front().SetContentPlayer(std::move(p_message));
    else responses.front().SetContentPromoter(std::move(p_message), *_promotion);
}

void NegotiationContractManager::CreateNewResponse(bool p_isPlayer, std::string p_message) {
    UINegotiationResponse bubble;
    if (p_isPlayer) bubble.SetContentPlayer(std::move(p_message));
    else bubble.SetContentPromoter(std::move(p_message), *_promotion);
    responses.push_back(std::move(bubble));
}

void NegotiationContractManager::ShowContractButtons(bool p_show) {
    positionField.hidden = !p_show;
    dispositionField.hidden = !p_show;
    wageField.hidden = !p_show;
    datesField.hidden = !p_show;
}

// Reopens only what this talk allows. Minus stays hidden at a total wage of 1, the lowest that
// ClampDifference aims for.
void NegotiationContractManager::ActivateContractButtons() {
    positionField.enabled = _canChangePosition;
    dispositionField.enabled = _canChangeDisposition;
    wageField.enabled = _canChangeWage;
    wageField.minusShown = _canChangeWage && _negotiationWage + _negotiationWageDifference > 1;
    datesField.enabled = _canChangeDates && !_datesInsufficient;
}

void NegotiationContractManager::DeactivateContractButtons() {
    positionField.enabled = false;
    dispositionField.enabled = false;
    wageField.enabled = false;
    datesField.enabled = false;
}

// Ignored while a reply is pending, so one counter offer can't be penalised twice. The happiness
// penalty applies whatever the answer turns out to be.
void NegotiationContractManager::NegotiateButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !negotiateButton.Pressable() || PromoterIsAnswering()) return;
    UpdateNewResponse(true, Line(_playerCounterOfferJsonFile));
    DeactivateContractButtons();
    negotiateButton.shown = false;
    signButton.shown = false;
    _promotion->PromoterHappiness(_promotion->promoterHappiness -
                                  _negotiationManager->DisagreePromoterHappinessPenalty());
    _promoterRoutine = StartRoutine(NewPromoterResponse());
}

// Its changes come after NegotiateButton has returned, so it raises changed itself at the end.
engine::Routine NegotiationContractManager::NewPromoterResponse() {
    co_await engine::Seconds(_timeForNewResponse);
    ++_counterOfferCount;
    const bool first = _counterOfferCount == 1;
    if (AvaliatePromoterResponse()) {
        UpdateNewResponse(false, Line(first ? _promoterFirstCounterOfferPositiveJsonFile
                                            : _promoterCounterOfferPositiveJsonFile));
        // The fields open again for further edits. The accepted terms don't become the promoter's
        // offer, so a later refusal goes back to the original one.
        ActivateContractButtons();
        negotiateButton.shown = false;
        // Set directly, because the terms may still differ from the offer and AvaliateChanges
        // would then show Negotiate.
        signButton.shown = true;
    } else {
        _negotiationPosition = _promoterDesiredPosition;
        _negotiationDisposition = _promoterDesiredDisposition;
        _negotiationWage = _promoterDesiredWage;
        _negotiationWageDifference = 0;
        _negotiationDatesDifference = 0;
        // Steps of 0 bring back the plus and minus buttons, the warning and, if the boosts cover
        // the offer, the Sign button.
        ChangeWage(0);
        ChangeDates(0);
        positionField.value = _promoterDesiredPosition;
        dispositionField.value = _promoterDesiredDisposition;
        ShowWage();
        ShowDates();
        ++_disagreesCount;
        if (_disagreesCount < _maxDisagrees) {
            UpdateNewResponse(false, Line(first ? _promoterFirstCounterOfferNegativeJsonFile
                                                : _promoterCounterOfferNegativeJsonFile));
            ActivateContractButtons();
        } else {
            CreateNewResponse(false, Line(_promoterWithdrawJsonFile));
            CloseForm();
            continueButton = {true, true};
        }
    }
    _promoterRoutine.Reset();
    changed.Invoke();
}

// Records the agreed terms in _negotiationInfo only; the contract fields of _promotion are not
// written here.
void NegotiationContractManager::SignButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !signButton.Pressable() || PromoterIsAnswering()) return;
    const int dates = _promoterDesiredDates + _negotiationDatesDifference;
    _negotiationInfo->wonNegotiation = true;
    _negotiationInfo->contractPosition = static_cast<Enums::Position>(_negotiationPosition);
    _negotiationInfo->contractDisposition = static_cast<Enums::Disposition>(_negotiationDisposition);
    _negotiationInfo->contractWage = _negotiationWage + _negotiationWageDifference;
    _negotiationInfo->contractDates = dates;

    PlayerData::Inventory* boosts = nullptr;
    if (_promotion->playerIsChampion) boosts = &_playerData->inventoryChampion;
    else if (_negotiationPosition >= 0 && _negotiationPosition <= 4)
        boosts = _playerData->InventoryFor(static_cast<Enums::InventoryPosition>(_negotiationPosition));
    // Each signed date uses up one boost: 12 boosts and 10 dates leave 2.
    if (boosts) boosts->Contract(boosts->Contract() - dates);

    CreateNewResponse(true, Line(_playerContractSuccessJsonFile));
    if (!_negotiationInfo->renegotiatingPosition)
        _promotion->PromoterHappiness(_promotion->promoterHappiness +
                                      _negotiationManager->SignContractNegotiationHappinessBonus());
    // Closing the form first makes Exit inactive, so the player can't walk out of a signed deal
    // while the reply is on its way.
    CloseForm();
    _promoterRoutine = StartRoutine(NewPromoterConclude());
}

engine::Routine NegotiationContractManager::NewPromoterConclude() {
    co_await engine::Seconds(_timeForNewResponse);
    // No counter offer or a single one counts as quick; from two on, the other bank is used.
    CreateNewResponse(false, Line(_counterOfferCount < 2 ? _promoterConcludeQuickJsonFile
                                                         : _promoterConcludeBackAndForthJsonFile));
    continueButton = {true, true};
    _promoterRoutine.Reset();
    changed.Invoke();
}

// Unlike Negotiate and Sign, this works while a reply is pending: StopPromoter drops that reply
// before the walk-away line is added.
void NegotiationContractManager::ExitButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !exitButton.Pressable()) return;
    StopPromoter();
    CreateNewResponse(true, Line(_playerWalkAwayJsonFile));
    _promotion->PromoterHappiness(_promotion->promoterHappiness -
                                  _negotiationManager->ExitContractNegotiationHappinessPenalty());
    CloseForm();
    continueButton = {true, true};
}

// Leaves shown as it is and only tells the listeners of finishedNegotiation; Deactivate is what
// closes the panel.
void NegotiationContractManager::ContinueButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !continueButton.Pressable()) return;
    finishedNegotiation.Invoke();
}
