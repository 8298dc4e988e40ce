#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/language/LanguageCtrl.h"
#include "show/ShowNightFlow.h"

class UIHeadlineDate;
class UIHeadlinePlayer;
namespace screens {
class PanelStack;
}
namespace ui {
class Image;
class Text;
class ScrollRect;
class Button;
}  // namespace ui

// Manager of the show night: the promoter's welcome and the kind of segment, the choice of
// opponent (with its buy-a-manager dialog), the promoter's order, the night's card and the hype
// before a match. The flow holds what was chosen; this draws it and forwards the taps.
class ShowManager : public LanguageCtrl {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goingToNegotiation;
    engine::Action goToMatch;
    engine::Action goToPromo;
    engine::Action goToAngle;

    ShowNightFlow flow;

    // Scene field: the screen's panel, live while the screen is; the pages lie in it.
    engine::GameObject* screen = nullptr;

    // --- Scene fields (set by the screen's builder) ------------------------------------------
    // The show's header as it stands on the welcome, order, card and hype pages.
    struct Header {
        ui::Image* logo = nullptr;
        ui::Text* eventName = nullptr;
        ui::Text* place = nullptr;
        ui::Text* date = nullptr;
        engine::GameObject* partner = nullptr;
        ui::Image* partnerMark = nullptr;
    };
    struct Page {
        engine::GameObject* root = nullptr;
        UIHeadlinePlayer* player = nullptr;
        UIHeadlineDate* date = nullptr;
        Header header;
    };
    Page welcomePage, opponentPage, orderPage, cardPage, hypePage;

    // Welcome.
    ui::Text* promoterName = nullptr;
    ui::Text* promoterMessage = nullptr;
    struct Option {
        MatchType kind = MatchType::None;
        engine::GameObject* root = nullptr;
        ui::Image* frame = nullptr;
    };
    std::array<Option, 4> options;
    engine::GameObject* nextButton = nullptr;

    // Opponents.
    struct Offer {
        engine::GameObject* root = nullptr;
        ui::Image* frame = nullptr;
        ui::Image* portrait = nullptr;
        ui::Text* name = nullptr;
        ui::Text* difficulty = nullptr;
        ui::Text* reward = nullptr;
        ui::Image* belt = nullptr;
        engine::GameObject* managerRow = nullptr;
        ui::Image* managerPicture = nullptr;
        ui::Text* managerCount = nullptr;
        ui::Text* applyCaption = nullptr;
        engine::GameObject* next = nullptr;
    };
    std::array<Offer, 3> offers;
    engine::GameObject* noOpponent = nullptr;
    // The buy-a-manager dialog.
    engine::GameObject* buyDialog = nullptr;
    ui::Text* buyPrice = nullptr;
    ui::Image* buyPicture = nullptr;
    engine::GameObject* buyButton = nullptr;
    UIHeadlinePlayer* buyHeadline = nullptr;

    // The promoter's order.
    ui::Text* orderPromoterName = nullptr;
    ui::Text* orderText = nullptr;
    engine::GameObject* orderNext = nullptr;
    std::array<ui::Button*, 3> replies{};

    // The card.
    ui::ScrollRect* cardScroll = nullptr;
    engine::GameObject* cardList = nullptr;
    ui::Text* goCaption = nullptr;
    engine::GameObject* ticketButton = nullptr;
    ui::Text* ticketCaption = nullptr;

    // The hype.
    ui::Image* hypePortrait = nullptr;
    ui::Text* hypeName = nullptr;
    engine::GameObject* hypeWorldTitle = nullptr;

    screens::PanelStack* panels = nullptr;

    // --- State operations ----------------------------------------------------------------------
    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
    // The back key once no panel is open over the screen.
    void Back();

    // --- Taps --------------------------------------------------------------------------------------
    void SelectSegment(MatchType kind);
    void NextButton();
    void OpponentButton(int id);
    void ManagerButton(int id);
    void OpponentNextButton(int id);
    void BuyButton();
    void BuyBackButton();
    void OrderNextButton();
    void ReplyButton(int id);
    void GoToButton();
    void TicketButton();
    void HypeNextButton();

    // Draws the flow's state: the panel it is on and everything on it.
    void Refresh();
    // The texts that are not bound to a key (the header's place, prices, the Go caption) follow
    // a language change at once.
    void LangSelect() override;

private:
    void FillHeader(const Header& header, bool withPromoter);
    void FillWelcome();
    void FillOffers();
    void FillBuyDialog();
    void FillOrder();
    void FillCard();
    void FillCardButtons();
    void FillHype();
    void ShowOnly(engine::GameObject* page);
    void StartScrollToPlayer();

    ShowNightFlow::Panel _shownPanel = ShowNightFlow::Panel::None;
    // The card scrolls to the player's line a second after it opens, over one second.
    float _scrollWait = -1.0f;
    float _scrollTime = -1.0f;
    float _scrollFrom = 1.0f;
    float _scrollTo = 1.0f;
};
