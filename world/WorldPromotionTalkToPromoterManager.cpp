/*
 * Runs the talk with a promoter as a small state machine: pick a subject, pick one of the player's
 * lines, hear the answer, then carry out what was agreed. Lines are drawn at random from banks
 * loaded for the player's language, and the negotiation rules settle whether the promoter agrees,
 * except to title challenges. Contract, position and tape talks go on to the negotiation screen
 * and are finished by the next Activate, which needs the subject and promotion kept from before.
 * Feuds and title challenges are handed to their own panels, whose events come back here. goBack
 * returns the player to the promotion page.
 */
#include "world/WorldPromotionTalkToPromoterManager.h"

#include "screens/ViewFeed.h"

#include <utility>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/WrestlerData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "home/DailyChallengesDataManager.h"
#include "persistence/SaveManager.h"
#include "shell/language/DialogueBanks.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/TutorialInfo.h"
#include "tutorial/GameTutorialManager.h"
#include "ui/RichText.h"
#include "world/NegotiationDataManager.h"
#include "world/UINegotiationResponse.h"
#include "world/WorldBookingsManager.h"
#include "world/WorldFeudPanels.h"

using negotiation_text::World;
using Subject = WorldPromotionTalkToPromoterManager::Subject;
using State = WorldPromotionTalkToPromoterManager::State;

namespace {
constexpr const char* PromoterDir = "Talk to promoter/promoter/talk promoter - promoter ";
constexpr const char* PlayerDir = "Talk to promoter/player/talk promoter - player ";

PromoOptionsJSONData Bank(const std::string& p_name) {
    auto lines = DialogueBanks::Load(DialogueBanks::PlayerLanguage(), p_name);
    return lines ? *lines : PromoOptionsJSONData{};
}

// The search goes on behind the inserted text, so a name that itself contains the tag is not
// replaced again and the loop ends. The tag must not be empty, because an empty one matches at any
// position.
void ReplaceAll(std::string& text, std::string_view tag, const std::string& with) {
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + with.size()))
        text.replace(at, tag.size(), with);
}

PlayerData* Player() {
    auto* m = PlayerDataManager::instance;
    return m && m->playerData ? m->playerData.get() : nullptr;
}
}  // namespace

void RechallengeManager::ShowDialogue(const PromotionData& p_promotion, std::string p_player, std::string p_promoter,
                                      std::string p_second) {
    const screens::RaiseOnExit raise{changed};
    shown = true;
    promoterName = p_promotion.promoterName;
    playerText = std::move(p_player);
    promoterText = std::move(p_promoter);
    secondPromoterText = std::move(p_second);
}

bool WorldPromotionTalkToPromoterManager::Tutorial() const { return tutorialInfo && tutorialInfo->isDoingTutorial; }

void WorldPromotionTalkToPromoterManager::KInitialize() {
    for (int i = 0; i < static_cast<int>(_optionButtons.size()); ++i) _optionButtons[static_cast<std::size_t>(i)]._id = i;
    if (enterFeudManager) {
        enterFeudManager->onOpponentPicked.AddListener(
            [this](std::shared_ptr<WrestlerData> w) { OnFeudOpponentPicked(std::move(w)); });
        enterFeudManager->onClosed.AddListener([this] { goBack.Invoke(); });
    }
    if (endFuedManager) endFuedManager->onEndFeudPicked.AddListener([this] { OnEndFuedProgress(); });
    rechallengeManager.onDialogueEnd.AddListener([this] { OnRechallengeDialogueEnd(); });
    if (_worldBookingsManager) {
        // The bump question belongs to the edit it was raised for: when that edit is committed
        // or dropped (the world screen left, another tab opened), the question goes with it.
        _worldBookingsManager->editClosed.AddListener([this] { popupShown = false; });
    }
    GameTutorialManager::OnExited(this, [](WorldPromotionTalkToPromoterManager& m) { m._inNegotiation = false; });
}

// Activate calls this on each opening, so the banks are read again in the language in use before a
// line is drawn. A line the promoter has already spoken is left as it stands.
void WorldPromotionTalkToPromoterManager::LangSelect() {
    _sendTapeText = World("sendTapeText");
    _askRebookingText = World("askRebookingText");
    _next_btn_txt = World("next_btn");
    _title = World("INTERACT_WITH_PROMOTER");
    _talkPositionButton.SetContent(World("talk_position_card"));
    _enterFeudButton.SetContent(World("talk_enter_feud"));
    _endFeudButton.SetContent(World("talk_end_feud"));
    _talkCancelBookingButton.SetContent(World("talk_cancel_book"));
    _talkReleaseButton.SetContent(World("talk_request_release"));
    _challengeMidCardButton.SetContent(World("talk_rechallenge"));
    _challengeWorldsButton.SetContent(World("talk_rechallenge"));
    _talkContractButton.SetContent(World("talk_contract"));
    InitData();
}

void WorldPromotionTalkToPromoterManager::InitData() {
    const std::string pr = PromoterDir;
    _promoterWelcomeJsonFile = Bank(pr + "welcome");
    _promoterAgreeContractJsonFile = Bank(pr + "agree contract");
    _promoterDisagreeContractJsonFile = Bank(pr + "disagree contract");
    _promoterDisagreeFirstSendTapeJsonFile = Bank(pr + "disagree first send tape");
    _promoterAgreeNeutralSendTapeJsonFile = Bank(pr + "agree neutral send tape");
    _promoterDisagreeSendTapeJsonFile = Bank(pr + "disagree send tape");
    _promoterAgreePositionJsonFile = Bank(pr + "agree position");
    _promoterDisagreePositionJsonFile = Bank(pr + "disagree position");
    _promoterAgreeCancelBookingJsonFile = Bank(pr + "agree cancel booking");
    _promoterDisagreeCancelBookingJsonFile = Bank(pr + "disagree cancel booking");
    _promoterAgreeReleaseJsonFile = Bank(pr + "agree release");
    _promoterDisagreeReleaseJsonFile = Bank(pr + "disagree release");
    _promoterAgreeFeudJsonFile = Bank(pr + "agree feud");
    _promoterAgreeEndFeudJsonFile = Bank(pr + "agree end feud");
    _promoterDisagreeFeudJsonFile = Bank(pr + "disagree feud");
    _promoterRechallengeJsonFile = Bank(pr + "rechallenge");
    _promoterFinalFeudJsonFile = Bank(pr + "final feud");
    // Emptied first, so a missing file leaves no lines from the language loaded before.
    _promoterTierInfoJsonFile = TierNegotiationJSONData{};
    if (auto doc = engine::Resources::LoadJson(DialogueBanks::BankPath(DialogueBanks::PlayerLanguage(), pr + "tier info")))
        _promoterTierInfoJsonFile.FromJson(*doc);
    else
        engine::Log::Error("[Talk] The tier bank is missing");
    const std::string pl = PlayerDir;
    _playerContractJsonFile = Bank(pl + "new contract options");
    _playerNewSendTapeJsonFile = Bank(pl + "first send tape options");
    _playerSendTapeJsonFile = Bank(pl + "send tape options");
    _playerPositionJsonFile = Bank(pl + "position options");
    _playerCancelBookingJsonFile = Bank(pl + "cancel booking options");
    _playerReleaseJsonFile = Bank(pl + "release options");
    _playerEnterFeudJsonFile = Bank(pl + "enter feud options");
    _playerMidCardRechallengeJsonFile = Bank(pl + "rechallenge midcard");
    _playerWorldsRechallengeJsonFile = Bank(pl + "rechallenge worlds");
    _playerEndFeudJsonFile = Bank(pl + "end feud options");
}

// Tags are matched by exact spelling, so the variants are listed one by one, and the round-bracket
// forms keep their brackets around the name. Names are escaped so that markup characters in them
// show as text; the uppercase tag around the player's name is added after escaping and keeps its
// effect. Without a promotion or a player the tags are replaced by empty names.
std::string WorldPromotionTalkToPromoterManager::ReplaceNamesInText(std::string_view p_text) const {
    std::string text(p_text);
    const std::string name = _promotion ? ui::EscapeRichText(_promotion->promotionName) : std::string();
    const std::string promoter = _promotion ? ui::EscapeRichText(_promotion->promoterName) : std::string();
    const std::string mid = _promotion ? ui::EscapeRichText(_promotion->midTitleName) : std::string();
    const PlayerData* p = Player();
    const std::string wrestler = "<uppercase>" + (p ? ui::EscapeRichText(p->playerName) : std::string()) + "</uppercase>";
    for (std::string_view tag : {"[Promotion]", "[promotion]", "[PROMOTION]"}) ReplaceAll(text, tag, name);
    for (std::string_view tag : {"(Promotion)", "(promotion)"}) ReplaceAll(text, tag, "(" + name + ")");
    for (std::string_view tag : {"[Promoter]", "[promoter]", "[PROMOTER]"}) ReplaceAll(text, tag, promoter);
    for (std::string_view tag : {"(Promoter)", "(promoter)"}) ReplaceAll(text, tag, "(" + promoter + ")");
    ReplaceAll(text, "[Promotion name] ", name);
    ReplaceAll(text, "[mid card title name]", mid);
    ReplaceAll(text, "[promotion name]", name);
    for (std::string_view tag : {"[Your character]", "[your character]", "[Wrestler]", "[wrestler]"})
        ReplaceAll(text, tag, wrestler);
    return text;
}

std::string WorldPromotionTalkToPromoterManager::RandomLine(const PromoOptionsJSONData& p_bank) {
    // The draw needs at least one entry. It passes the bank's size as the upper bound, which
    // relies on Range leaving that bound out.
    if (p_bank.options.empty()) return {};
    return ReplaceNamesInText(
        p_bank.options[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(p_bank.options.size())))]);
}

// Checks run from the highest tier down, so the first threshold reached decides. With lower, mid,
// upper and main unlocked at 5, 10, 20 and 30, level 12 gives mid, level 7 gives low and level 3
// gives opener. A reigning world champion who won the last match gets main at any level. The first
// value picks the list of lines, the second the tutorial text.
std::pair<std::string, std::string> WorldPromotionTalkToPromoterManager::TierFor(const PromotionData& p, int p_level) {
    if (p.playerIsChampion && p.LastMatch() && p.LastMatch()->won) return {"main", "willing_champion_contract"};
    if (p_level >= p.promotionUnlockMainEvent) return {"main", "willing_main_event"};
    if (p_level >= p.promotionUnlockUpperCard) return {"upper", "willing_uper_card"};
    if (p_level >= p.promotionUnlockMidCard) return {"mid", "willing_mid_card"};
    if (p_level < p.promotionUnlockLowerCard) return {"opener", "willing_opener_card"};
    return {"low", "willing_low_card"};
}

// _promotion must be set. A missing player counts as level 0, an empty list leaves the first part
// blank, and without a language manager the bare key stands in for the explanation.
std::string WorldPromotionTalkToPromoterManager::GetRandomTierInfoText() {
    const PlayerData* p = Player();
    auto [tier, key] = TierFor(*_promotion, p ? p->level : 0);
    const TierNegotiationJSONData& t = _promoterTierInfoJsonFile;
    const std::vector<std::string>* lines = tier == "main"    ? &t.main
                                            : tier == "upper" ? &t.upper
                                            : tier == "mid"   ? &t.mid
                                            : tier == "low"   ? &t.low
                                                              : &t.opener;
    std::string line =
        lines->empty() ? std::string() : (*lines)[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(lines->size())))];
    const std::string tutorialText = LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalTutorialText(key)
                                                                   : key;
    // Both parts are joined before the names go in, so tags in the explanation are filled as well.
    return ReplaceNamesInText(line + "\n\n" + tutorialText);
}

std::string WorldPromotionTalkToPromoterManager::GetRandomTierInfoReply(bool p_agree) {
    const auto& lines = p_agree ? _promoterTierInfoJsonFile.agree : _promoterTierInfoJsonFile.deny;
    if (lines.empty()) return {};
    return ReplaceNamesInText(lines[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(lines.size())))]);
}

void WorldPromotionTalkToPromoterManager::Activate(std::shared_ptr<PromotionData> p_promotion) {
    const screens::RaiseOnExit raise{changed};
    // Texts and banks come first, because SetContentWelcome takes its labels and its greeting from
    // them.
    LangSelect();
    _agreedToTier = false;
    // Back from the negotiation screen: the argument is ignored and the result goes to the
    // promotion and subject kept since the talk.
    if (_inNegotiation) {
        NegotiationResult();
        return;
    }
    if (!p_promotion) return;
    _promotion = std::move(p_promotion);
    SetContentWelcome();
    // The feud and challenge panels hide the main content, so a new talk has to turn it on again.
    mainContentShown = true;
    shown = true;
    talkingToPromoter.Invoke(true);
}

void WorldPromotionTalkToPromoterManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    // Tested so that listeners hear the end of a talk once, as the page also calls Deactivate when
    // the panel is already closed. The subject, the promotion and _inNegotiation survive for
    // NegotiationResult.
    if (shown) talkingToPromoter.Invoke(false);
    shown = false;
}

void WorldPromotionTalkToPromoterManager::DeselectTalkButtons() {
    for (auto* b : {&_talkContractButton, &_talkPositionButton, &_talkCancelBookingButton, &_talkReleaseButton,
                    &_enterFeudButton, &_sendTapeButton, &_endFeudButton, &_challengeMidCardButton, &_challengeWorldsButton})
        b->SetSelected(false);
}

void WorldPromotionTalkToPromoterManager::DisableTalkButtons() {
    for (auto* b : {&_talkContractButton, &_talkPositionButton, &_talkCancelBookingButton, &_talkReleaseButton,
                    &_enterFeudButton, &_endFeudButton, &_challengeMidCardButton, &_challengeWorldsButton})
        b->shown = false;
}

// _promotion must be set. Without a contract the tape button is the one subject on offer; with
// one, the rest depend on the contract and the player's standing. Panels from an earlier talk are
// hidden, and Next stays off until a subject is chosen.
void WorldPromotionTalkToPromoterManager::SetContentWelcome() {
    _talkSubject = Subject::NONE;
    _talkState = State::WELCOME;
    mainContentY = 0.0f;
    titleShown = false;
    if (enterFeudManager) enterFeudManager->Hide();
    rechallengeManager.Hide();
    if (endFuedManager) endFuedManager->Hide();
    backShown = !Tutorial();
    nextShown = false;
    for (auto& o : _optionButtons) o.shown = false;
    const PromotionData& p = *_promotion;
    const PlayerData* player = Player();
    DeselectTalkButtons();
    _sendTapeButton.shown = true;
    _sendTapeButton.SetContent(p.hasContract || p.hadContractBefore ? _askRebookingText : _sendTapeText);
    const bool c = p.hasContract;
    _talkContractButton.shown = c;
    _talkPositionButton.shown = c && p.contractPosition != Enums::Position::MAIN;
    // Once permission is given the request disappears, until a newly won negotiation resets it.
    _talkCancelBookingButton.shown = c && !p.hasPermissionToCancelBooking;
    _talkReleaseButton.shown = c;
    // Entering and ending a feud exclude each other: with an active one the end button replaces
    // the enter button.
    const bool feud = player && player->HasActiveFeudsForPromotion(p);
    _enterFeudButton.shown = c && !feud;
    _endFeudButton.shown = c && feud;
    _challengeMidCardButton.shown = c && p.playerPosition == Enums::Position::MAIN && p.HasMidTitle() &&
                                    !p.challengeMidCardInMain && !p.playerIsMidTitleChampion;
    // the world title is asked for only after the mid-card shot was agreed; without a mid title
    // the champion already stands in the main event's pool of opponents on show nights
    _challengeWorldsButton.shown = c && p.playerPosition == Enums::Position::MAIN && p.HasMidTitle() &&
                                   p.challengeMidCardInMain;
    promoterNameText = p.promoterName;
    promoterFieldShown = c;
    promotertext = c ? RandomLine(_promoterWelcomeJsonFile) : std::string();
    _agreeTierButton.shown = _denyTierButton.shown = false;
}

// Records the subject without starting the talk, so the player can change it until Next is
// pressed. Presses outside the welcome step or on a hidden button are dropped.
void WorldPromotionTalkToPromoterManager::Choose(Subject p_subject, UITalkPromoterOption& p_button) {
    const screens::RaiseOnExit raise{changed};
    if (!shown || _talkState != State::WELCOME || !p_button.shown) return;
    _talkSubject = p_subject;
    DeselectTalkButtons();
    p_button.SetSelected(true);
    nextShown = true;
}

void WorldPromotionTalkToPromoterManager::SendTapeButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || _talkState != State::WELCOME || !_sendTapeButton.shown) return;
    _talkSubject = Subject::SEND_TAPE;
    _sendTapeButton.SetSelected(true);
    nextShown = true;
}

// Returns a reference to a member bank, which SetContentSelectOption copies before it removes
// lines. A first tape has its own bank, told apart by hadContractBefore.
const PromoOptionsJSONData& WorldPromotionTalkToPromoterManager::PlayerBank() const {
    switch (_talkSubject) {
        case Subject::CONTRACT: return _playerContractJsonFile;
        case Subject::POSITION: return _playerPositionJsonFile;
        case Subject::CANCEL_BOOKING: return _playerCancelBookingJsonFile;
        case Subject::RELEASE: return _playerReleaseJsonFile;
        case Subject::SEND_TAPE: return _promotion->hadContractBefore ? _playerSendTapeJsonFile : _playerNewSendTapeJsonFile;
        case Subject::ENTER_FEUD: return _playerEnterFeudJsonFile;
        case Subject::MIDCARD_CHALLENGE: return _playerMidCardRechallengeJsonFile;
        case Subject::WORLDS_CHALLENGE: return _playerWorldsRechallengeJsonFile;
        case Subject::END_FEUD: return _playerEndFeudJsonFile;
        default: return _playerContractJsonFile;
    }
}

void WorldPromotionTalkToPromoterManager::SetContentSelectOption() {
    _talkState = State::SELECT_OPTION;
    mainContentY = -60.0f;
    titleShown = true;
    backShown = nextShown = false;
    DisableTalkButtons();
    _sendTapeButton.shown = false;
    // A copy, from which used lines are struck so that no entry is drawn twice. With two lines the
    // first button draws from both, the second gets the one left, and a further button stays
    // visible with an empty text.
    std::vector<std::string> lines = PlayerBank().options;
    for (auto& b : _optionButtons) {
        b.shown = true;
        b.SetSelected(false);
        if (lines.empty()) {
            b.SetContent({});
            continue;
        }
        const int i = Rand().Range(0, static_cast<int>(lines.size()));
        b.SetContent(ReplaceNamesInText(lines[static_cast<std::size_t>(i)]));
        lines.erase(lines.begin() + i);
    }
}

void WorldPromotionTalkToPromoterManager::OptionButton(int p_id) {
    const screens::RaiseOnExit raise{changed};
    if (!shown || _talkState != State::SELECT_OPTION || p_id < 0 || p_id >= static_cast<int>(_optionButtons.size())) return;
    const auto& b = _optionButtons[static_cast<std::size_t>(p_id)];
    if (!b.shown) return;
    _playerOptionSelected = b.OptionText();
    SetContentPromoterAnswer();
}

// Works in two passes over the subject: the first settles yes or no and the promoter's line, the
// second prepares what an agreement leads to. A refusal leaves between them. Without the rules
// object a subject that needs them is refused, at no cost in happiness.
void WorldPromotionTalkToPromoterManager::SetContentPromoterAnswer() {
    _talkState = State::PROMOTER_ANSWER;
    mainContentY = 0.0f;
    for (auto& o : _optionButtons) o.shown = false;
    NegotiationDataManager* rules = NegotiationDataManager::instance;
    PromotionData& p = *_promotion;
    bool yes = false;
    std::string line;
    switch (_talkSubject) {
        case Subject::CONTRACT:
            yes = rules && rules->GetPromoterAgreementContractNegotiation(p);
            line = RandomLine(yes ? _promoterAgreeContractJsonFile : _promoterDisagreeContractJsonFile);
            break;
        case Subject::POSITION:
            yes = rules && rules->GetPromoterAgreementPosition(p);
            line = RandomLine(yes ? _promoterAgreePositionJsonFile : _promoterDisagreePositionJsonFile);
            break;
        case Subject::CANCEL_BOOKING:
            yes = rules && rules->GetPromoterAgreementCancelBooking(p);
            line = RandomLine(yes ? _promoterAgreeCancelBookingJsonFile : _promoterDisagreeCancelBookingJsonFile);
            break;
        case Subject::RELEASE:
            yes = rules && rules->GetPromoterAgreementReleaseContract(p);
            line = RandomLine(yes ? _promoterAgreeReleaseJsonFile : _promoterDisagreeReleaseJsonFile);
            break;
        case Subject::SEND_TAPE:
            yes = rules && rules->GetPromoterAgreementContractNegotiation(p);
            // A returning wrestler whose promoter is below the threshold gets the neutral line; a
            // newcomer or a happier promoter brings the tier speech. The rules can't be null here,
            // since yes depends on them.
            if (yes)
                line = p.hadContractBefore && p.promoterHappiness < rules->PositiveToTalkContractThreshold()
                           ? RandomLine(_promoterAgreeNeutralSendTapeJsonFile)
                           : GetRandomTierInfoText();
            else
                line = RandomLine(p.hadContractBefore ? _promoterDisagreeSendTapeJsonFile
                                                      : _promoterDisagreeFirstSendTapeJsonFile);
            break;
        case Subject::ENTER_FEUD:
            yes = rules && rules->GetPromoterAgreementToFeud(p);
            line = RandomLine(yes ? _promoterAgreeFeudJsonFile : _promoterDisagreeFeudJsonFile);
            break;
        // Challenges are granted without asking the rules, and the promoter's line is the one
        // already on the page, the greeting from the welcome step.
        case Subject::MIDCARD_CHALLENGE:
        case Subject::WORLDS_CHALLENGE:
            yes = true;
            line = promotertext;
            break;
        case Subject::END_FEUD:
            yes = rules && rules->GetPromoterAgreementToEndFeud(p);
            line = yes ? RandomLine(_promoterAgreeEndFeudJsonFile) : std::string();
            nextShown = yes;
            break;
        default: break;
    }
    promoterFieldShown = true;
    promotertext = line;
    // A refusal leaves Back as the way out, lowers the promoter's happiness by the penalty and
    // still counts as a talk for the daily challenge.
    if (!yes) {
        backShown = true;
        p.PromoterHappiness(p.promoterHappiness - (rules ? rules->DisagreePromoterHappinessPenalty() : 0));
        AddDailyChallengeProgress();
        return;
    }
    switch (_talkSubject) {
        case Subject::SEND_TAPE:
            // Next stays hidden until the player agrees to the tier or turns it down; the tutorial
            // step below turns it on itself.
            nextShown = false;
            _agreeTierButton.SetContent(GetRandomTierInfoReply(true));
            _denyTierButton.SetContent(GetRandomTierInfoReply(false));
            _agreeTierButton.SetSelected(false);
            _denyTierButton.SetSelected(false);
            _agreeTierButton.shown = _denyTierButton.shown = true;
            if (TutorialOverlay()) ShowTutorialTierInfo();
            break;
        case Subject::ENTER_FEUD:
            if (enterFeudManager)
                enterFeudManager->ShowForPromotion(_promotion, _playerOptionSelected, promotertext,
                                                   RandomLine(_promoterFinalFeudJsonFile));
            mainContentShown = false;
            break;
        case Subject::MIDCARD_CHALLENGE:
        case Subject::WORLDS_CHALLENGE:
            mainContentShown = false;
            rechallengeManager.ShowDialogue(p, _playerOptionSelected, promotertext, RandomLine(_promoterRechallengeJsonFile));
            // After the mid title shot the flag goes on, after the world title shot it goes off,
            // so the welcome step moves from one challenge to the other. It changes with the
            // promoter's answer, before the dialogue ends.
            p.challengeMidCardInMain = _talkSubject == Subject::MIDCARD_CHALLENGE;
            break;
        case Subject::END_FEUD:
            if (endFuedManager) endFuedManager->ShowForPromotion(_promotion, _playerOptionSelected, promotertext, p.promoterHappiness);
            mainContentShown = false;
            break;
        default:
            // Contract, position, cancelled booking and release land here; none of them has taken
            // effect yet, and NextButton carries out the agreement.
            _agreeTierButton.shown = _denyTierButton.shown = false;
            nextShown = true;
            break;
    }
}

void WorldPromotionTalkToPromoterManager::BackButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !backShown) return;
    goBack.Invoke();
}

// Serves two steps: in the welcome step it moves to the player's lines, after an answer it carries
// out what was agreed. The tutorial check comes on top of nextShown because ShowTutorialTierInfo
// turns Next on while presses must still wait.
void WorldPromotionTalkToPromoterManager::NextButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || _isDoingTutorialSteps || !nextShown) return;
    if (_talkState == State::WELCOME) {
        if (_talkSubject != Subject::NONE) SetContentSelectOption();
        return;
    }
    if (_talkState != State::PROMOTER_ANSWER) return;
    PromotionData& p = *_promotion;
    switch (_talkSubject) {
        case Subject::CONTRACT: SetUpContractNegotiation(true, false); break;
        case Subject::POSITION: SetUpContractNegotiation(false, true); break;
        case Subject::CANCEL_BOOKING:
            p.hasPermissionToCancelBooking = true;
            AddDailyChallengeProgress();
            goToBooking.Invoke();
            break;
        case Subject::RELEASE: {
            p.ReleaseContract();
            // The promotion's dates go with the contract, or shows would stay booked without one.
            if (PlayerData* player = Player()) player->scheduleData.RemovePromotion(&p);
            AddDailyChallengeProgress();
            goToBooking.Invoke();
            break;
        }
        case Subject::SEND_TAPE:
            // Next appears after a choice, so a false flag means the tier was turned down.
            if (_agreedToTier) {
                SetUpContractNegotiation(false, false);
            } else {
                goBack.Invoke();
                _agreeTierButton.shown = _denyTierButton.shown = false;
            }
            break;
        default: break;
    }
}

// Next is turned on for FinishTutorialAndAcceptTier, which goes through NextButton, while
// _isDoingTutorialSteps holds off the player's own presses until then.
void WorldPromotionTalkToPromoterManager::ShowTutorialTierInfo() {
    _isDoingTutorialSteps = true;
    nextShown = true;
    _agreeTierButton.SetSelected(false);
    _denyTierButton.SetSelected(false);
    showTutorialTierInfo();
}

void WorldPromotionTalkToPromoterManager::FinishTutorialAndAcceptTier() {
    const screens::RaiseOnExit raise{changed};
    if (!_isDoingTutorialSteps) return;
    _agreedToTier = true;
    // Has to be cleared before NextButton, which returns at once while it is set.
    _isDoingTutorialSteps = false;
    NextButton();
}

// During the tutorial overlay the choice is made by FinishTutorialAndAcceptTier, so presses are
// ignored. Otherwise the player can still switch to the other answer until Next is pressed.
void WorldPromotionTalkToPromoterManager::AgreeTierButtonClicked() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || TutorialOverlay() || !_agreeTierButton.shown) return;
    _agreedToTier = true;
    _agreeTierButton.SetSelected(true);
    _denyTierButton.SetSelected(false);
    nextShown = true;
}

void WorldPromotionTalkToPromoterManager::DenyTierButtonClicked() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || TutorialOverlay() || !_denyTierButton.shown) return;
    _agreedToTier = false;
    _agreeTierButton.SetSelected(false);
    _denyTierButton.SetSelected(true);
    nextShown = true;
}

// Fills the record that carries the deal to the negotiation screen and back. A tape talk passes
// false for both flags, while contract and position set one each. Without that record nothing
// starts.
void WorldPromotionTalkToPromoterManager::SetUpContractNegotiation(bool p_renegotiatingContract,
                                                                   bool p_renegotiatingPosition) {
    const screens::RaiseOnExit raise{changed};
    if (!negotiationInfo) return;
    negotiationInfo->promotionData = _promotion;
    negotiationInfo->renegotiatingContract = p_renegotiatingContract;
    negotiationInfo->negotiationType = Enums::NegotiationType::CONTRACT;
    negotiationInfo->negotiationCaller = KStateManager::states::WORLD_STATE;
    negotiationInfo->renegotiatingPosition = p_renegotiatingPosition;
    // An earlier win must not count for this deal, as NegotiationResult reads the same field.
    negotiationInfo->wonNegotiation = false;
    // Set before the event, so a return through Activate finds it; the promotion page sets its own
    // flag when it hears the event.
    _inNegotiation = true;
    goToNegotiation.Invoke();
}

// Runs from Activate once the negotiation screen is left. _talkSubject still holds the subject
// that led there, and the three that can start a negotiation are accepted. A lost one leaves the
// contract as it was but still counts for the daily challenge.
void WorldPromotionTalkToPromoterManager::NegotiationResult() {
    const screens::RaiseOnExit raise{changed};
    _inNegotiation = false;
    const bool contractRoad =
        _talkSubject == Subject::CONTRACT || _talkSubject == Subject::POSITION || _talkSubject == Subject::SEND_TAPE;
    if (!(contractRoad && negotiationInfo && negotiationInfo->wonNegotiation && _promotion)) {
        AddDailyChallengeProgress();
        goBack.Invoke();
        return;
    }
    // The blackboard's result is taken once.
    negotiationInfo->wonNegotiation = false;
    PromotionData& p = *_promotion;
    p.hasPermissionToCancelBooking = false;
    p.hasContract = true;
    p.hadContractBefore = true;
    p.contractPosition = negotiationInfo->contractPosition;
    p.contractPayPerMatch = negotiationInfo->contractWage;
    // New days are added to those left: 10 remaining and 30 won make 40.
    p.contractDays(p.contractDaysLeft() + negotiationInfo->contractDates);
    p.contractDisposition = negotiationInfo->contractDisposition;
    // Old dates go first, so that the booking further down starts from the new contract and not on
    // top of the former one.
    if (PlayerData* player = Player()) player->scheduleData.RemovePromotion(&p);
    // A new position can bring a title: mid card raises the event with false when the promotion
    // has a mid title the player doesn't hold, main event raises it with true when the player
    // isn't world champion. Other positions raise nothing.
    if (p.contractPosition == Enums::Position::MID && p.HasMidTitle() && !p.playerIsMidTitleChampion)
        unlockBelt.Invoke(_promotion, false);
    else if (p.contractPosition == Enums::Position::MAIN && !p.playerIsChampion)
        unlockBelt.Invoke(_promotion, true);
    goBack.Invoke();
    AddDailyChallengeProgress();
    mainContentShown = false;
    // False leaves the dates open to a question; the popup then waits for PopupYesButton or
    // PopupNoButton, which choose the next screen. Without a bookings manager the dates count as
    // booked.
    const bool booked = !_worldBookingsManager || _worldBookingsManager->AddAllPromotionDaysExternal(_promotion);
    if (!booked) {
        popupShown = true;
        return;
    }
    if (Tutorial()) goToTutorial.Invoke();
    else goBack.Invoke();
}

void WorldPromotionTalkToPromoterManager::PopupYesButton() {
    const screens::RaiseOnExit raise{changed};
    // Only the question still open for its own edit can be answered.
    if (!popupShown) return;
    popupShown = false;
    // The edit may be closed by now, so the answer is passed on while one is still pending and
    // dropped otherwise.
    if (_worldBookingsManager && _worldBookingsManager->ExternalEditPending()) _worldBookingsManager->SaveConfirmExternal(true);
    goBack.Invoke();
}

// Declining passes false to the pending edit and opens the bookings, where Yes returns to the
// promotion page.
void WorldPromotionTalkToPromoterManager::PopupNoButton() {
    const screens::RaiseOnExit raise{changed};
    if (!popupShown) return;
    popupShown = false;
    if (_worldBookingsManager && _worldBookingsManager->ExternalEditPending()) _worldBookingsManager->SaveConfirmExternal(false);
    goToBooking.Invoke();
}

void WorldPromotionTalkToPromoterManager::OnRechallengeDialogueEnd() {
    const screens::RaiseOnExit raise{changed};
    if (!_promotion) return;
    rechallengeManager.Hide();
    // Still the subject of the talk that opened the dialogue; it tells the world belt from the mid
    // belt.
    const bool world = _talkSubject == Subject::WORLDS_CHALLENGE;
    if (worldUnlockBelt) worldUnlockBelt(_promotion, world);
    else unlockBelt.Invoke(_promotion, world);
    goBack.Invoke();
}

void WorldPromotionTalkToPromoterManager::OnFeudOpponentPicked(std::shared_ptr<WrestlerData> p_opponent) {
    const screens::RaiseOnExit raise{changed};
    if (!p_opponent || !_promotion) return;
    if (enterFeudManager) enterFeudManager->Hide();
    // Starting heat rises by 5 with each contract step: 15 for lower, 20 for mid, 25 for upper, 30
    // for main, and 10 for any other position.
    float heat = 10.0f;
    switch (_promotion->contractPosition) {
        case Enums::Position::LOWER: heat = 15.0f; break;
        case Enums::Position::MID: heat = 20.0f; break;
        case Enums::Position::UPPER: heat = 25.0f; break;
        case Enums::Position::MAIN: heat = 30.0f; break;
        default: heat = 10.0f; break;
    }
    FeudData feud(p_opponent->wrestlerName, _promotion->promotionName, heat, 0, 0, 0, false, engine::Clock::NowUtc());
    if (PlayerData* player = Player()) player->AddFeud(std::move(feud));
    if (SaveManager::instance && !Tutorial()) SaveManager::instance->SaveData([](bool, const std::string&) {});
    AddDailyChallengeProgress();
    goBack.Invoke();
}

void WorldPromotionTalkToPromoterManager::OnEndFuedProgress() {
    const screens::RaiseOnExit raise{changed};
    if (!_promotion) return;
    if (endFuedManager) endFuedManager->Hide();
    PlayerData* player = Player();
    if (player) {
        if (FeudData* active = player->GetActiveFeudForPromotion(*_promotion)) {
            engine::Log::Info("[Feuds] Ending the feud with " + active->opponentName);
            // Copied because the pointer may lead into the list DelFeud removes from, and a
            // reference to that entry could go stale during the call.
            const FeudData copy = *active;
            player->DelFeud(copy);
        }
    }
    _promotion->PromoterHappiness(WorldPromotionEndFeudManager::HappinessAfterEnding(_promotion->promoterHappiness));
    if (SaveManager::instance && !Tutorial()) SaveManager::instance->SaveData([](bool, const std::string&) {});
    goBack.Invoke();
}

// The count goes up in the tutorial too, but saving is skipped there.
void WorldPromotionTalkToPromoterManager::AddDailyChallengeProgress() {
    if (DailyChallengesDataManager::instance) {
        auto& c = DailyChallengesDataManager::instance->_challengeSpeakToPromoter;
        c.ChallengeProgress(c.ChallengeProgress() + 1);
    }
    if (Tutorial() || !SaveManager::instance) return;
    // The challenge data is saved from the callback of the general save, so the second save waits
    // for the first to report. The outcome is ignored, and the second goes ahead even when the
    // first failed. The instance is tested again, since it may be gone when the callback runs.
    SaveManager::instance->SaveData([](bool, const std::string&) {
        if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData([](bool, const std::string&) {});
    });
}

// Returns true when a panel took the back press. The feud panels are dropped and the talk ends
// without a feud being started or ended.
bool WorldPromotionTalkToPromoterManager::CloseTopPanel() {
    if (enterFeudManager && enterFeudManager->shown) {
        enterFeudManager->Hide();
        goBack.Invoke();
        return true;
    }
    if (endFuedManager && endFuedManager->shown) {
        endFuedManager->Hide();
        goBack.Invoke();
        return true;
    }
    // The challenge was granted with the answer, so Back counts as Continue here and doesn't
    // cancel it.
    if (rechallengeManager.shown) {
        rechallengeManager.ContinueButton();
        return true;
    }
    return false;
}
