#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "shell/state/MatchInfo.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/PromoInfo.h"
#include "shell/state/ShowInfo.h"
#include "show/ShowNightCard.h"
#include "show/ShowOpponentOffers.h"
#include "show/ShowPromoterOrder.h"
#include "show/ShowSegmentRules.h"

// One visit of the show screen, from the promoter's welcome to the start of the segment, with
// no drawing in it: the screen shows the panel it names and forwards the player's taps. It
// reads the show from ShowInfo and leaves the segment in MatchInfo or PromoInfo.
class ShowNightFlow {
public:
    enum class Panel { None, Welcome, Opponent, Order, Card, Hype, Left };
    enum class OrderStep { Order, Replies };

    // The records and services the flow works on; the game's own when left unset.
    struct Links {
        PlayerData* player = nullptr;
        ShowInfo* showInfo = nullptr;
        MatchInfo* matchInfo = nullptr;
        PromoInfo* promoInfo = nullptr;
        NegotiationInfo* negotiationInfo = nullptr;
        engine::Random* random = nullptr;
        // Whether the promoter orders a win (the rule book's answer).
        std::function<bool(const PromotionData::PromotionWrestlerData&, const PromotionData&)> orderWin;
        // Happiness the promoter gains when the player accepts a loss.
        std::function<int()> agreeBonus;
        // The cash price of one manager bought before the show.
        std::function<int(const PromotionData&)> managerCost;
        // Keeps today's offered opponents (the show record).
        std::function<void()> saveShowRecord;
        ShowOpponentOffers::Tuning tuning;
        float managerReduction = 0.0f;
        ShowNightCard::Settings cardSettings;
    };

    // One offered opponent.
    struct OfferCard {
        PromotionData::RosterEntry wrestler;
        int difficulty = 1;
        int reward = 0;
        bool managerApplied = false;
    };

    // The ways out; raised only when bound.
    engine::Action goingToNegotiation;
    engine::Action goToMatch;
    engine::Action goToPromo;
    engine::Action goToAngle;

    // Fills every unset link from the scene's services.
    static Links GameLinks();
    void SetLinks(Links links) { _links = std::move(links); }
    const Links& links() const { return _links; }

    // Entering the screen: back from the negotiation it goes straight to the card with the
    // agreed result; otherwise a fresh show starts at the welcome.
    void Enter();
    // Back or Escape: closes the buy dialog, then steps back a panel while nothing is settled
    // yet (the welcome, the card and the hype stay). Answers whether anything closed.
    bool Back();

    Panel panel() const { return _panel; }
    const std::shared_ptr<PromotionData>& promotion() const { return _promotion; }

    // --- Welcome -----------------------------------------------------------------------------
    const ShowSegmentRules::SegmentOffer& segmentOffer() const { return _offer; }
    const std::string& welcomeLine() const { return _welcomeLine; }
    bool IsOffered(MatchType kind) const;
    // Picks a kind (refused when it is not offered); Next shows from the first pick on.
    bool SelectSegment(MatchType kind);
    MatchType selectedSegment() const { return _selected; }
    bool CanConfirmSegment() const { return _selected != MatchType::None; }
    void ConfirmSegment();

    // --- Opponents ---------------------------------------------------------------------------
    const std::vector<OfferCard>& offers() const { return _cards; }
    int selectedOffer() const { return _selectedCard; }
    // A tap on a card selects it, or clears the selection when it was selected; a manager on
    // a card that loses the selection goes back to the player.
    void TapOffer(int index);
    enum class ManagerAnswer { Applied, Removed, NeedToBuy, Refused };
    // The manager button of the selected card.
    ManagerAnswer ToggleManager(int index);
    int ManagersOwned() const;
    // The difficulty the card shows: lowered by an applied manager, within 1 to 10.
    float ShownDifficulty(int index) const;
    // The buy dialog.
    bool buyDialogOpen() const { return _buyDialogOpen; }
    int managerCost() const { return _managerCost; }
    bool CanAffordManager() const;
    void OpenBuyDialog();
    // Buys and applies one manager to the selected card; refused without enough money.
    bool BuyManager();
    void CloseBuyDialog() { _buyDialogOpen = false; }
    bool ConfirmOpponent();

    // --- Promoter's order -------------------------------------------------------------------
    OrderStep orderStep() const { return _orderStep; }
    const ShowPromoterOrder::Order& order() const { return _order; }
    const std::string& promoterLine() const { return _promoterLine; }
    const std::vector<std::string>& replies() const { return _replies; }
    void OrderNext();
    void PickReply(int id);

    // --- Card and hype ------------------------------------------------------------------------
    const ShowNightCard::Card& card() const { return _card; }
    int ticketsToSpend() const { return _ticketsToSpend; }
    bool CanUseTickets() const;
    void Go();
    bool UseTickets();
    void HypeNext();

    // The chosen opponent and the decided result, until the segment starts.
    const PromotionData::RosterEntry& opponent() const { return _opponent; }
    bool isGoingToWin() const { return _isGoingToWin; }
    bool inNegotiation() const { return _inNegotiation; }

private:
    PlayerData& Player() const { return *_links.player; }
    engine::Random& Rng() const { return _links.random ? *_links.random : engine::Random::Shared(); }
    std::string PlayerName() const;
    void OpenOpponents();
    void OpenOrder();
    void OpenCard();
    void SettleMatch(const ShowPromoterOrder::MatchFlags& flags);
    void StartSegment();
    void ReturnManager(int index);

    Links _links;
    Panel _panel = Panel::None;
    std::shared_ptr<PromotionData> _promotion;
    ShowSegmentRules::SegmentOffer _offer;
    std::string _welcomeLine;
    MatchType _selected = MatchType::None;
    bool _doingMatch = false;
    std::vector<OfferCard> _cards;
    int _selectedCard = -1;
    bool _buyDialogOpen = false;
    int _managerCost = 0;
    PromotionData::RosterEntry _opponent;
    int _opponentDifficulty = 1;
    int _opponentReward = 0;
    bool _isBoosterApplied = false;
    ShowPromoterOrder::Order _order;
    OrderStep _orderStep = OrderStep::Order;
    std::string _promoterLine;
    std::vector<std::string> _replies;
    bool _isGoingToWin = false;
    bool _inNegotiation = false;
    ShowNightCard::Card _card;
    int _ticketsToSpend = 1;
};
