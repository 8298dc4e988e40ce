/*
 * Runs one visit to the show screen as a chain of panels: welcome, opponent, promoter's order for
 * a match, card, hype for a match, then out. Handlers for the player's steps check the current
 * panel first, so a tap that arrives late does nothing. The choices gather in member fields, and
 * StartSegment writes them to the match or promo record before raising the exit event. A
 * negotiation leaves the screen halfway through and comes back through Enter, so the same flow
 * object has to live across that trip.
 */
#include "show/ShowNightFlow.h"

#include <algorithm>

#include "data/MinigamesDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/SaveManager.h"
#include "shell/language/DialogueBanks.h"
#include "shell/state/ScreenBlackboards.h"
#include "world/NegotiationDataManager.h"

// Records whose owner is absent stay null, and random is left unset so that Rng falls back to the
// shared source. The callbacks look up their service at each call, while the tuning and the
// manager reduction are read once, here. The player pointer is raw and does not keep the player
// data alive.
ShowNightFlow::Links ShowNightFlow::GameLinks() {
    Links l;
    if (PlayerDataManager::instance) l.player = PlayerDataManager::instance->playerData.get();
    if (auto* b = ScreenBlackboards::instance) {
        l.showInfo = &b->showInfo;
        l.matchInfo = &b->matchInfo;
        l.promoInfo = &b->promoInfo;
        l.negotiationInfo = &b->negotiationInfo;
    }
    l.orderWin = [](const PromotionData::PromotionWrestlerData& opponent, const PromotionData& promotion) {
        return NegotiationDataManager::instance && NegotiationDataManager::instance->GetPromoterMatchOrder(opponent, promotion);
    };
    l.agreeBonus = [] {
        return NegotiationDataManager::instance ? NegotiationDataManager::instance->AgreePromoterHappinessBonus() : 0;
    };
    l.managerCost = [](const PromotionData& promotion) {
        return ShopBoostsDataManager::instance ? ShopBoostsDataManager::instance->GetManagerShowCost(promotion) : 0;
    };
    l.saveShowRecord = [] {
        if (SaveManager::instance) SaveManager::instance->SaveShowData([](bool, const std::string&) {});
    };
    l.tuning = ShowOpponentOffers::Tuning::FromCatalogues();
    if (MinigamesDataManager::instance) l.managerReduction = MinigamesDataManager::instance->ManagerDifficultyReduction();
    return l;
}

namespace {

std::vector<std::string> BankLines(std::string_view bank) {
    // A bank that does not load becomes an empty list, so callers handle one type and need no
    // separate failure path.
    auto lines = DialogueBanks::Load(DialogueBanks::PlayerLanguage(), bank);
    return lines ? lines->options : std::vector<std::string>{};
}

}  // namespace

std::string ShowNightFlow::PlayerName() const { return _links.player ? _links.player->playerName : std::string(); }

// --- Entering and leaving ----------------------------------------------------------------------

void ShowNightFlow::Enter() {
    // The way back from a negotiation. The opponent, reward, manager and promotion are still in
    // the fields from before, so only the result is fetched, and a missing record counts as a
    // loss. The flag is cleared first so that the next entry starts a new show.
    if (_inNegotiation) {
        _inNegotiation = false;
        const auto result = _links.negotiationInfo ? _links.negotiationInfo->promoterSuggestion : Enums::MatchResult::LOSS;
        SettleMatch(ShowPromoterOrder::FlagsFor(result));
        return;
    }
    _panel = Panel::None;
    _promotion = _links.showInfo ? _links.showInfo->promotion : nullptr;
    _selected = MatchType::None;
    _doingMatch = false;
    _cards.clear();
    _selectedCard = -1;
    _buyDialogOpen = false;
    _opponent.reset();
    _isBoosterApplied = false;
    // Cleared only for a fresh show. The path above returns earlier, so a mark set by PickReply
    // survives the return from the negotiation.
    if (_links.matchInfo) _links.matchInfo->disagreedWithPromoter = false;
    // The fields are already reset here, so the panel stays None and the handlers that check for
    // their own panel refuse to act on the missing records.
    if (!_promotion || !_links.player) {
        engine::Log::Error("The show screen opened without a booked show");
        return;
    }
    _offer = ShowSegmentRules::ChooseSegmentOffer(Player(), *_promotion);
    const auto lines = BankLines(ShowSegmentRules::WelcomeBankName(_offer.bank));
    const std::string line = DialogueBanks::PickLine({lines}, Rng(), "welcome");
    // The final match of a feud names the feud opponent, whereas the other welcome lines take the
    // promotion and the player's name.
    _welcomeLine = _offer.finalFeudMatch ? ShowSegmentRules::ReplaceFeudNames(line, _offer.feudOpponent)
                                         : ShowSegmentRules::ReplaceWelcomeNames(line, *_promotion, PlayerName());
    _panel = Panel::Welcome;
}

bool ShowNightFlow::Back() {
    // The dialog lies over a panel, so it closes by itself first and the panel below stays for the
    // next press.
    if (_buyDialogOpen) {
        _buyDialogOpen = false;
        return true;
    }
    switch (_panel) {
        case Panel::Opponent:
            // Managers must go back before the panel is left: applying one took it out of the
            // inventory, and OpenOpponents rebuilds the cards without any applied.
            for (int i = 0; i < static_cast<int>(_cards.size()); ++i) ReturnManager(i);
            _selectedCard = -1;
            _panel = Panel::Welcome;
            return true;
        case Panel::Order:
            // The promoter has spoken: the player may reread the order, not ask again.
            if (_orderStep != OrderStep::Replies) return false;
            _orderStep = OrderStep::Order;
            return true;
        // Stepping back to the card undoes nothing, because Go only switched the panel: no ticket
        // was spent and no event raised.
        case Panel::Hype:
            _panel = Panel::Card;
            return true;
        default:
            return false;
    }
}

// --- Welcome -------------------------------------------------------------------------------------

bool ShowNightFlow::IsOffered(MatchType kind) const {
    switch (kind) {
        case MatchType::Match: return _offer.match;
        case MatchType::Promo: return _offer.promo;
        case MatchType::InRingAngle: return _offer.inRingAngle;
        case MatchType::BackstageAngle: return _offer.backstageAngle;
        default: return false;
    }
}

// The kind is also written to the player record at once. OpenCard and StartSegment read it from
// there, the latter to tell a promo from an angle.
bool ShowNightFlow::SelectSegment(MatchType kind) {
    if (_panel != Panel::Welcome || !IsOffered(kind)) return false;
    _selected = kind;
    Player().curMatchType = kind;
    return true;
}

void ShowNightFlow::ConfirmSegment() {
    if (_panel != Panel::Welcome || !CanConfirmSegment()) return;
    _doingMatch = _selected == MatchType::Match;
    OpenOpponents();
}

// --- Opponents -------------------------------------------------------------------------------------

void ShowNightFlow::OpenOpponents() {
    bool fresh = false;
    const auto offers = ShowOpponentOffers::PrepareOffers(Player(), *_promotion, _doingMatch, _offer.finalFeudMatch,
                                                          _links.tuning, Rng(), fresh);
    // Saved only when PrepareOffers reports a new draw through fresh; reopening the panel with
    // offers already drawn needs no write.
    if (fresh && _links.saveShowRecord) _links.saveShowRecord();
    _cards.clear();
    for (size_t i = 0; i < offers.wrestlers.size(); ++i) {
        OfferCard card;
        card.wrestler = offers.wrestlers[i];
        // Difficulty and reward are separate lists matched by index. Where one is shorter than the
        // list of wrestlers, the card falls back to difficulty 1 and reward 0.
        card.difficulty = i < offers.difficulty.size() ? offers.difficulty[i] : 1;
        card.reward = i < offers.reward.size() ? offers.reward[i] : 0;
        _cards.push_back(card);
    }
    _selectedCard = -1;
    const FeudData* feud = Player().GetActiveFeudForPromotion(*_promotion);
    // A lone card showing the rival of the active feud leaves nothing to choose, so it starts
    // selected.
    if (_cards.size() == 1 && feud && _cards[0].wrestler->Name() == feud->opponentName) _selectedCard = 0;
    _panel = Panel::Opponent;
}

void ShowNightFlow::ReturnManager(int index) {
    if (index < 0 || index >= static_cast<int>(_cards.size())) return;
    OfferCard& card = _cards[static_cast<size_t>(index)];
    // The flag makes repeated calls harmless, which lets callers loop over all the cards without
    // giving a manager back twice.
    if (!card.managerApplied) return;
    if (auto* inv = ShowOpponentOffers::ManagerInventory(Player(), *_promotion)) inv->Manager(inv->Manager() + 1);
    card.managerApplied = false;
}

void ShowNightFlow::TapOffer(int index) {
    if (_panel != Panel::Opponent || index < 0 || index >= static_cast<int>(_cards.size())) return;
    // Tapping the selected card clears the selection, while tapping another moves it; both give
    // back managers on cards that lose it. If card 0 holds the player's last manager, tapping card
    // 2 raises the inventory from 0 to 1 and card 2 starts without one.
    if (index == _selectedCard) {
        for (int i = 0; i < static_cast<int>(_cards.size()); ++i) ReturnManager(i);
        _selectedCard = -1;
        return;
    }
    for (int i = 0; i < static_cast<int>(_cards.size()); ++i)
        if (i != index) ReturnManager(i);
    _selectedCard = index;
}

int ShowNightFlow::ManagersOwned() const {
    if (!_promotion || !_links.player) return 0;
    auto* inv = ShowOpponentOffers::ManagerInventory(Player(), *_promotion);
    return inv ? inv->Manager() : 0;
}

ShowNightFlow::ManagerAnswer ShowNightFlow::ToggleManager(int index) {
    // Matching the selected card is enough of a bounds check, because _selectedCard is either -1
    // or an index already tested against the current cards.
    if (_panel != Panel::Opponent || index != _selectedCard || index < 0) return ManagerAnswer::Refused;
    OfferCard& card = _cards[static_cast<size_t>(index)];
    if (card.managerApplied) {
        ReturnManager(index);
        return ManagerAnswer::Removed;
    }
    auto* inv = ShowOpponentOffers::ManagerInventory(Player(), *_promotion);
    if (!inv) return ManagerAnswer::Refused;
    if (inv->Manager() < 1) {
        OpenBuyDialog();
        return ManagerAnswer::NeedToBuy;
    }
    // The manager leaves the inventory as soon as it is applied, so the owned count drops on the
    // panel before the opponent is confirmed.
    inv->Manager(inv->Manager() - 1);
    card.managerApplied = true;
    return ManagerAnswer::Applied;
}

float ShowNightFlow::ShownDifficulty(int index) const {
    if (index < 0 || index >= static_cast<int>(_cards.size())) return 0.0f;
    const OfferCard& card = _cards[static_cast<size_t>(index)];
    // StartSegment uses the same formula with the same reduction, so the number on the card is the
    // one the segment is played at.
    return ShowSegmentRules::SegmentDifficulty(static_cast<float>(card.difficulty), card.managerApplied,
                                               _links.managerReduction);
}

bool ShowNightFlow::CanAffordManager() const { return _links.player && Player().money() >= _managerCost; }

void ShowNightFlow::OpenBuyDialog() {
    // The price is fixed when the dialog opens. CanAffordManager compares the player's money with
    // it and BuyManager passes on that same figure.
    _managerCost = _links.managerCost ? _links.managerCost(*_promotion) : 0;
    _buyDialogOpen = true;
}

bool ShowNightFlow::BuyManager() {
    if (!_buyDialogOpen) return false;
    // The money is looked at again here: the button may have been drawn before it changed.
    if (!ShowOpponentOffers::BuyManager(Player(), *_promotion, _managerCost)) return false;
    _buyDialogOpen = false;
    // The purchase reaches the card by way of the inventory: ToggleManager takes a manager out and
    // applies it. The dialog is closed first, as ConfirmOpponent refuses while it is open. With no
    // card selected, nothing is applied.
    if (_selectedCard >= 0) ToggleManager(_selectedCard);
    return true;
}

// The card's values are copied into fields that last until the segment starts. No later panel
// leads back to this one, so a manager applied here is spent from now on.
bool ShowNightFlow::ConfirmOpponent() {
    if (_panel != Panel::Opponent || _selectedCard < 0 || _buyDialogOpen) return false;
    const OfferCard& card = _cards[static_cast<size_t>(_selectedCard)];
    _opponent = card.wrestler;
    _opponentDifficulty = card.difficulty;
    _opponentReward = card.reward;
    _isBoosterApplied = card.managerApplied;
    if (_doingMatch)
        OpenOrder();
    else
        OpenCard();
    return true;
}

// --- Promoter's order ------------------------------------------------------------------------------

void ShowNightFlow::OpenOrder() {
    // Without a rule to ask, the promoter orders a loss.
    const bool win = _links.orderWin && _links.orderWin(*_opponent, *_promotion);
    _order = ShowPromoterOrder::ChooseOrder(win, *_promotion, *_opponent);
    const auto lines = BankLines(ShowPromoterOrder::OrderBankName(_order.bank));
    _promoterLine = ShowPromoterOrder::ReplaceOrderNames(DialogueBanks::PickLine({lines}, Rng(), "promoter's order"),
                                                         *_promotion, *_opponent, PlayerName());
    _replies.clear();
    _orderStep = OrderStep::Order;
    _panel = Panel::Order;
}

// Each call draws the replies anew, so a player who goes back to reread the order may find
// different wording on returning.
void ShowNightFlow::OrderNext() {
    if (_panel != Panel::Order) return;
    const auto plan = ShowPromoterOrder::PlanReplies(_order);
    _replies.clear();
    // The plan decides where the replies come from: either several lines out of the first bank, or
    // one line from each bank listed.
    if (plan.distinct) {
        const auto lines = BankLines(ShowPromoterOrder::OrderBankName(plan.banks[0]));
        _replies = DialogueBanks::PickLines({lines}, ShowPromoterOrder::ReplyCount, Rng());
        // A bank shorter than the replies repeats lines rather than leaving a reply empty.
        while (static_cast<int>(_replies.size()) < ShowPromoterOrder::ReplyCount)
            _replies.push_back(DialogueBanks::PickLine({lines}, Rng(), "reply"));
    } else {
        for (auto bank : plan.banks)
            _replies.push_back(DialogueBanks::PickLine({BankLines(ShowPromoterOrder::OrderBankName(bank))}, Rng(), "reply"));
    }
    // Names are filled in after the draw, so both branches share this step.
    for (auto& reply : _replies)
        reply = ShowPromoterOrder::ReplaceOrderNames(reply, *_promotion, *_opponent, PlayerName());
    _orderStep = OrderStep::Replies;
}

void ShowNightFlow::PickReply(int id) {
    if (_panel != Panel::Order || _orderStep != OrderStep::Replies || id < 0 ||
        id >= static_cast<int>(_replies.size()))
        return;
    switch (ShowPromoterOrder::OutcomeOfReply(_order, id)) {
        case ShowPromoterOrder::ReplyOutcome::Accept:
            // Accepting takes the ordered result as it is, with the remaining flags false.
            SettleMatch({_order.isWinning, false, false, false});
            return;
        case ShowPromoterOrder::ReplyOutcome::AcceptWithBonus:
            // This reply always settles on a loss, and the promoter's happiness rises by the
            // bonus, or by 0 when no bonus source is set.
            _promotion->PromoterHappiness(_promotion->PromoterHappiness() + (_links.agreeBonus ? _links.agreeBonus() : 0));
            SettleMatch({false, false, false, false});
            return;
        case ShowPromoterOrder::ReplyOutcome::Negotiate:
            break;
    }
    // The record is filled before the event is raised, so that whoever handles it finds the
    // opponent, both spoken lines and the state to return to already in place.
    if (NegotiationInfo* n = _links.negotiationInfo) {
        n->promotionData = _promotion;
        n->negotiationType = Enums::NegotiationType::MATCH;
        n->negotiationCaller = KStateManager::states::SHOW_STATE;
        n->lastPlayerResponse = _replies[static_cast<size_t>(id)];
        n->lastPromoterResponse = _promoterLine;
        n->opponent = _opponent;
    }
    // With nobody listening, the player stays on the replies: neither the negotiation flag nor the
    // disagreement mark is set, and another reply can be picked.
    if (!goingToNegotiation) return;
    // Set before the event, since Enter relies on it to recognise the return.
    _inNegotiation = true;
    if (_links.matchInfo) _links.matchInfo->disagreedWithPromoter = true;
    goingToNegotiation.Invoke();
}

// Both routes to a settled result, an accepted reply and a finished negotiation, end here. The
// double disqualification and count-out flag is always cleared, and the win is also kept in a
// field because StartSegment writes it again.
void ShowNightFlow::SettleMatch(const ShowPromoterOrder::MatchFlags& flags) {
    if (MatchInfo* m = _links.matchInfo) {
        m->isGoingToWin = flags.isGoingToWin;
        m->isDQMatch = flags.isDQMatch;
        m->isCountOutMatch = flags.isCountOutMatch;
        m->isDoubleDQCountOutMatch = false;
    }
    _isGoingToWin = flags.isGoingToWin;
    OpenCard();
}

// --- Card, hype and the start ------------------------------------------------------------------

void ShowNightFlow::OpenCard() {
    ShowNightCard::Input in;
    in.promotion = _promotion.get();
    in.opponent = _opponent.get();
    in.doingMatch = _doingMatch;
    in.segment = Player().curMatchType;
    in.playerLevel = Player().level;
    in.playerName = PlayerName();
    _card = ShowNightCard::Build(in, _links.cardSettings, Rng());
    _ticketsToSpend = _opponent ? ShowNightCard::TicketsToSkip(*_opponent) : 1;
    engine::Log::Debug("Tickets  " + std::to_string(Player().tickets()));
    _panel = Panel::Card;
}

bool ShowNightFlow::CanUseTickets() const { return _links.player && Player().tickets() >= _ticketsToSpend; }

void ShowNightFlow::Go() {
    if (_panel != Panel::Card) return;
    // Only matches have a hype panel; promos and angles start at once.
    if (_doingMatch)
        _panel = Panel::Hype;
    else
        StartSegment();
}

bool ShowNightFlow::UseTickets() {
    if (_panel != Panel::Card || !CanUseTickets()) return false;
    // The tickets are paid before the start, and withTicket goes on the record that this kind of
    // segment fills. The hype panel is skipped even for a match.
    Player().tickets(Player().tickets() - _ticketsToSpend);
    if (_doingMatch) {
        if (_links.matchInfo) _links.matchInfo->withTicket = true;
    } else if (_links.promoInfo) {
        _links.promoInfo->withTicket = true;
    }
    StartSegment();
    return true;
}

void ShowNightFlow::HypeNext() {
    if (_panel == Panel::Hype) StartSegment();
}

void ShowNightFlow::StartSegment() {
    const float d = ShowSegmentRules::SegmentDifficulty(static_cast<float>(_opponentDifficulty), _isBoosterApplied,
                                                        _links.managerReduction);
    // The panel changes before any event is raised, so a second tap on Go, the tickets or the hype
    // finds the wrong panel and cannot start the segment twice.
    _panel = Panel::Left;
    if (_doingMatch) {
        // The record must be complete before goToMatch is raised, because its handler may read it
        // straight away.
        if (MatchInfo* m = _links.matchInfo) {
            m->promotion = _promotion;
            m->opponent = _opponent;
            m->isGoingToWin = _isGoingToWin;
            m->difficulty = d;
            m->reward = _opponentReward;
        }
        if (goToMatch) goToMatch.Invoke();
        return;
    }
    if (PromoInfo* p = _links.promoInfo) {
        p->promotion = _promotion;
        p->opponent = _opponent;
        p->difficulty = d;
        p->reward = _opponentReward;
    }
    // Promos and both kinds of angle share one record, so the exit is chosen by the kind stored in
    // the player record. In-ring and backstage angles leave by the same event.
    if (Player().curMatchType == MatchType::Promo) {
        if (goToPromo) goToPromo.Invoke();
    } else if (goToAngle) {
        goToAngle.Invoke();
    }
}
