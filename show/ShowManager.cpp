/*
 * Turns the state of the show-night flow into what is on screen and passes the player's taps back
 * to it. Tap methods change the flow first; Refresh then picks the page for the flow's current
 * panel, hides the other pages and fills in the content. Offers, prices and choices are read from
 * the flow at each draw, so what is kept here is the last drawn panel and the timers of the card's
 * scroll. KInitialize has to run first, as it links the flow's exits to this object's own actions.
 * After that KOnEnable enters the flow, KUpdate moves the scroll and KOnDisable takes the pages
 * down.
 */
#include "show/ShowManager.h"

#include <algorithm>
#include <cstdio>

#include "data/DateManager.h"
#include "data/WrestlerData.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "locker/ShopBoostsDataManager.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RichText.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"

namespace {

using Panel = ShowNightFlow::Panel;
namespace style = screens::style;

// Without a language manager the key itself comes back, so a caption shows "go_to_match" rather
// than staying blank.
std::string ShowSectionText(const char* key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangShowText(key) : std::string(key);
}

// The manager of the player's card position at this promotion (the champion's for its world
// champion), as the shop pictures them; none before the shop's staff are known.
std::shared_ptr<engine::Sprite> ManagerPicture(const std::shared_ptr<PromotionData>& promotion, bool body) {
    auto* shop = ShopBoostsDataManager::instance;
    if (!shop || !promotion) return nullptr;
    // The position's number is the index into either picture list, so the body and face lists must
    // both be ordered by position.
    const int position = static_cast<int>(ShowOpponentOffers::InventoryPositionFor(*promotion));
    return ShopBoostsDataManager::At(body ? shop->_managerSpritesBodyByPosition : shop->_managerSpritesFaceByPosition,
                                     position);
}

// Rounds to one decimal, so 3.46 becomes "3.5"; std::to_string would print six decimals.
std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// The object is switched off when there is no sprite, so a missing logo leaves no blank box. The
// sprite must be stored before SetActive, which tests the stored one because the parameter has
// been moved from.
void SetSprite(ui::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    image->sprite = std::move(sprite);
    image->gameObject()->SetActive(image->sprite != nullptr);
}

// "Oct 11": the short month name of the documents, a blank and the day without a leading zero.
std::string ShortDate() {
    if (!DateManager::instance) return {};
    const engine::DateTime date = DateManager::instance->GetDate();
    // The first three letters of the month name are the key for the translated short form, and
    // stand in for it when there is no language manager.
    const std::string month = std::string(engine::DateTime::MonthName(date.Month())).substr(0, 3);
    const std::string name = LanguageDataManager::instance ? LanguageDataManager::instance->Get3MonthStr(month) : month;
    // "Oct 11" in English; the day comes first elsewhere ("11. Okt", "11 окт").
    const Enums::Lang lang = LanguageDataManager::instance ? LanguageDataManager::instance->language() : Enums::Lang::English;
    if (lang == Enums::Lang::English) return name + " " + std::to_string(date.Day());
    if (lang == Enums::Lang::Deutsch) return std::to_string(date.Day()) + ". " + name;
    return std::to_string(date.Day()) + " " + name;
}

}  // namespace

// --- State operations ------------------------------------------------------------------------------

void ShowManager::KInitialize() {
    // The listeners hold a weak reference, so an exit fired after the manager is gone does
    // nothing. Each one looks up the action when it fires, not now, so it also reaches listeners
    // added to that action later.
    engine::Weak<ShowManager> self = engine::MakeWeak(this);
    auto forward = [self](engine::Action ShowManager::*way) {
        return [self, way] {
            if (ShowManager* m = self.Get()) (m->*way).Invoke();
        };
    };
    flow.goingToNegotiation.AddListener(forward(&ShowManager::goingToNegotiation));
    flow.goToMatch.AddListener(forward(&ShowManager::goToMatch));
    flow.goToPromo.AddListener(forward(&ShowManager::goToPromo));
    flow.goToAngle.AddListener(forward(&ShowManager::goToAngle));
    for (Page* p : {&welcomePage, &opponentPage, &orderPage, &cardPage, &hypePage})
        if (p->root) p->root->SetActive(false);
    if (screen) screen->SetActive(false);
}

// Starts a visit from scratch. The links must be in place before Enter, and the screen is switched
// on before Refresh draws the first page.
void ShowManager::KOnEnable() {
    // The catalogues are read afresh on every visit (designer data may have loaded since).
    ShowNightFlow::Links links = ShowNightFlow::GameLinks();
    // The new links replace the old set as a whole, so the card settings already held by the flow
    // are copied across or they would be lost.
    links.cardSettings = flow.links().cardSettings;
    flow.SetLinks(links);
    flow.Enter();
    // Forgetting the last panel makes the coming Refresh count as a panel change, which is what
    // fills the header and builds the card.
    _shownPanel = Panel::None;
    if (screen) screen->SetActive(true);
    Refresh();
}

void ShowManager::KOnDisable() {
    if (panels) panels->CloseAll();
    // No page that exists has a null root, so passing null hides them all.
    ShowOnly(nullptr);
    if (screen) screen->SetActive(false);
    _shownPanel = Panel::None;
    _scrollWait = _scrollTime = -1.0f;
}

// Runs the card's scroll in two phases, each with its own timer, where a negative value means
// idle. _scrollWait counts down from 1; once it drops below 0, _scrollTime runs from 0 to 1 and
// moves the list in a straight line. Going from 1.0 to 0.5, the list stands at 0.75 after half a
// second.
void ShowManager::KUpdate() {
    if (!cardScroll) return;
    const float dt = engine::Time::deltaTime();
    if (_scrollWait >= 0.0f) {
        _scrollWait -= dt;
        if (_scrollWait < 0.0f) {
            // The start is read when the wait ends, not when the card opens, so a list the player
            // has moved meanwhile continues from where it is instead of jumping.
            _scrollFrom = cardScroll->verticalNormalizedPosition();
            _scrollTime = 0.0f;
        }
        return;
    }
    if (_scrollTime < 0.0f) return;
    _scrollTime += dt;
    // Capping at 1 makes the last step land exactly on the target, however long the frame was,
    // before the timer goes idle.
    const float t = std::min(_scrollTime, 1.0f);
    cardScroll->SetVerticalNormalizedPosition(_scrollFrom + (_scrollTo - _scrollFrom) * t);
    if (_scrollTime >= 1.0f) _scrollTime = -1.0f;
}

void ShowManager::Back() {
    // The page is redrawn just when the flow reports that it took the step back.
    if (flow.Back()) Refresh();
}

// --- Taps ----------------------------------------------------------------------------------------------

void ShowManager::SelectSegment(MatchType kind) {
    flow.SelectSegment(kind);
    Refresh();
}

void ShowManager::NextButton() {
    flow.ConfirmSegment();
    Refresh();
}

void ShowManager::OpponentButton(int id) {
    flow.TapOffer(id);
    Refresh();
}

void ShowManager::ManagerButton(int id) {
    flow.ToggleManager(id);
    Refresh();
}

void ShowManager::OpponentNextButton(int id) {
    // Every offer has its own next button, but the flow confirms whichever offer is selected. A
    // tap from another card is dropped so that it cannot confirm an opponent the player did not
    // tap.
    if (id != flow.selectedOffer()) return;
    if (flow.ConfirmOpponent()) Refresh();
}

void ShowManager::BuyButton() {
    if (flow.BuyManager()) Refresh();
}

void ShowManager::BuyBackButton() {
    // This clears the flow's flag and nothing more; the dialog itself is closed by FillBuyDialog
    // during the Refresh.
    flow.CloseBuyDialog();
    Refresh();
}

void ShowManager::OrderNextButton() {
    flow.OrderNext();
    Refresh();
}

void ShowManager::ReplyButton(int id) {
    flow.PickReply(id);
    // Taking the order to the negotiation leaves the screen from inside the tap.
    if (flow.panel() != Panel::Left && !flow.inNegotiation()) Refresh();
}

void ShowManager::GoToButton() {
    flow.Go();
    // Go can leave the screen from inside the tap, so the panel is read again afterwards and
    // nothing is drawn once the flow has left.
    if (flow.panel() != Panel::Left) Refresh();
}

void ShowManager::TicketButton() {
    flow.UseTickets();
}

void ShowManager::HypeNextButton() {
    flow.HypeNext();
}

// --- Drawing ------------------------------------------------------------------------------------------

void ShowManager::ShowOnly(engine::GameObject* page) {
    for (Page* p : {&welcomePage, &opponentPage, &orderPage, &cardPage, &hypePage})
        if (p->root) p->root->SetActive(p->root == page);
}

// Draws in two layers. The headline and header are filled when the panel has changed, while the
// page's own content is filled at each call, so a tap within one page leaves the header alone. The
// card is the exception and is built on a change alone.
void ShowManager::Refresh() {
    const Panel panel = flow.panel();
    // Must be worked out before _shownPanel is overwritten on the next line, or no panel would
    // ever count as new.
    const bool changed = panel != _shownPanel;
    _shownPanel = panel;
    Page* page = nullptr;
    switch (panel) {
        case Panel::Welcome: page = &welcomePage; break;
        case Panel::Opponent: page = &opponentPage; break;
        case Panel::Order: page = &orderPage; break;
        case Panel::Card: page = &cardPage; break;
        case Panel::Hype: page = &hypePage; break;
        default: break;
    }
    ShowOnly(page ? page->root : nullptr);
    // Panels without a page, such as None and Left, end here with all pages hidden.
    if (!page) return;
    if (changed) {
        if (page->player) page->player->UpdateContent();
        if (page->date) page->date->UpdateContent();
        FillHeader(page->header, panel == Panel::Welcome);
    }
    switch (panel) {
        case Panel::Welcome: FillWelcome(); break;
        case Panel::Opponent:
            FillOffers();
            FillBuyDialog();
            if (page->player) page->player->UpdateContent();  // a manager may have been bought
            break;
        case Panel::Order: FillOrder(); break;
        case Panel::Card:
            // FillCard destroys and rebuilds the rows and restarts the scroll, so running it at
            // each Refresh would throw the list back to the top under the player's finger.
            if (changed) FillCard();
            break;
        case Panel::Hype: FillHype(); break;
        default: break;
    }
}

// Any widget may be null and is then skipped, so one method serves pages with different headers.
// Without a promotion the old texts stay.
void ShowManager::FillHeader(const Header& h, bool withPromoter) {
    const auto& p = flow.promotion();
    if (!p) return;
    if (h.logo) SetSprite(h.logo, p->PromotionLogo());
    if (h.eventName) h.eventName->SetText(p->eventName);
    // The two texts are joined with nothing between them, so any space has to come with the
    // translated part.
    if (h.place) h.place->SetText(ShowSectionText("live_in") + p->eventLocation);
    if (h.date) h.date->SetText(ShortDate());
    if (h.partner) {
        h.partner->SetActive(!p->promotionStreamingPartner.empty());
        if (!p->promotionStreamingPartner.empty() && h.partnerMark) h.partnerMark->sprite = p->PromotionPartnerMark();
    }
    if (withPromoter && promoterName) promoterName->SetText(p->promoterName);
}

void ShowManager::FillWelcome() {
    if (promoterMessage) promoterMessage->SetText(flow.welcomeLine());
    for (const Option& o : options) {
        if (!o.root) continue;
        // Kinds the flow does not offer tonight are hidden, and the frame of the picked one takes
        // the accent colour.
        o.root->SetActive(flow.IsOffered(o.kind));
        if (o.frame) o.frame->color = flow.selectedSegment() == o.kind ? style::Accent : style::Surface;
    }
    if (nextButton) nextButton->SetActive(flow.CanConfirmSegment());
}

// Maps the flow's offers onto the three fixed views by index, and that index is the id compared
// with the flow's selection. With two offers the third view is hidden. Each offer must hold a
// wrestler, but the wrestler's own data may be null, which leaves the portrait empty.
void ShowManager::FillOffers() {
    const auto& cards = flow.offers();
    const auto& promotion = flow.promotion();
    if (noOpponent) noOpponent->SetActive(cards.empty());
    for (size_t i = 0; i < offers.size(); ++i) {
        Offer& view = offers[i];
        if (!view.root) continue;
        const bool shown = i < cards.size();
        view.root->SetActive(shown);
        if (!shown) continue;
        const auto& card = cards[i];
        const int id = static_cast<int>(i);
        const bool selected = flow.selectedOffer() == id;
        const bool anySelected = flow.selectedOffer() >= 0;
        // This assignment also overwrites the alpha, so the fading of cards that are not picked
        // has to come after it, at the end of the loop.
        if (view.frame)
            view.frame->color = selected ? style::Raised : style::Surface;
        const auto& wrestler = card.wrestler->wrestlerData;
        if (view.portrait) {
            view.portrait->sprite = wrestler ? wrestler->WrestlerFacePortrait() : nullptr;
            // An image without a sprite would draw as a plain box, so its colour is made clear
            // instead.
            view.portrait->color = view.portrait->sprite ? ui::Color::White() : style::Clear;
        }
        if (view.name) view.name->SetText(card.wrestler->Name());
        if (view.difficulty) {
            const float shownDifficulty = flow.ShownDifficulty(id);
            // A manager's lowered difficulty is shown in the colour of good news.
            view.difficulty->SetText(card.managerApplied ? OneDecimal(shownDifficulty) : "+ " + OneDecimal(shownDifficulty));
            view.difficulty->color = card.managerApplied ? style::Success : style::Accent;
        }
        if (view.reward) view.reward->SetText("+ " + std::to_string(card.reward));
        if (view.belt) {
            // The world title goes before the mid title for a wrestler holding both. The belt
            // appears when the chosen segment is a match and a belt picture exists; for a promo or
            // an angle it stays hidden.
            const bool holder = card.wrestler->isChampion || card.wrestler->isMidTitleChampion;
            std::shared_ptr<engine::Sprite> belt;
            if (holder && promotion) belt = card.wrestler->isChampion ? promotion->TitleBelt() : promotion->MidTitleBelt();
            view.belt->sprite = belt;
            view.belt->gameObject()->SetActive(holder && flow.selectedSegment() == MatchType::Match && belt);
        }
        if (view.managerRow) view.managerRow->SetActive(selected);
        if (view.next) view.next->SetActive(selected);
        if (view.managerCount) view.managerCount->SetText("x" + std::to_string(flow.ManagersOwned()));
        if (view.managerPicture)
            if (auto picture = ManagerPicture(promotion, false)) view.managerPicture->sprite = picture;
        if (view.applyCaption) {
            // An applied manager is tested first, so the card still reads "applied" when none are
            // left in stock. Otherwise the caption is "buy" at zero owned and "apply" from one up.
            const char* key = card.managerApplied ? "applied" : flow.ManagersOwned() < 1 ? "buy" : "apply";
            view.applyCaption->SetText(LanguageDataManager::instance
                                           ? LanguageDataManager::instance->LangNormalTutorialText(key)
                                           : std::string(key));
        }
        // A card that is not picked while another is fades a little.
        if (view.frame) view.frame->color.a = (!anySelected || selected) ? 1.0f : 0.7f;
    }
}

// Brings the panel stack in line with the flow's dialog flag. It can run at any Refresh of the
// opponent page, because IsOpen keeps an open dialog from being opened again and a closed one from
// being closed twice.
void ShowManager::FillBuyDialog() {
    if (!panels || !buyDialog) return;
    const bool open = flow.buyDialogOpen();
    if (open && !panels->IsOpen(buyDialog)) {
        engine::Weak<ShowManager> self = engine::MakeWeak(this);
        panels->Open(buyDialog, [self] {
            if (ShowManager* m = self.Get()) {
                // The flag is cleared before the redraw; the other way round, Refresh would still
                // find it set and could open the dialog again.
                m->flow.CloseBuyDialog();
                m->Refresh();
            }
        });
    } else if (!open && panels->IsOpen(buyDialog)) {
        panels->Close(buyDialog);
    }
    if (!open) return;
    const auto& promotion = flow.promotion();
    std::string position;
    if (promotion) {
        static const char* names[] = {"opener", "lower card", "mid card", "upper card", "main event"};
        const int index = static_cast<int>(promotion->contractPosition);
        // The champion's name replaces the contract position. A position outside 0 to 4 gives an
        // empty word instead of reading past the list.
        position = promotion->playerIsChampion ? "champion" : (index >= 0 && index < 5 ? names[index] : "");
    }
    std::string price = ShowSectionText("manager_price");
    const std::string parts[] = {ShowSectionText("do_you_want"), position, ShowSectionText("manager_title"),
                                 std::to_string(flow.managerCost()), ShowSectionText("cash_title")};
    // Replaces the tags {0} to {4} with the parts in that order, so {1} is the position and {3}
    // the cost. Each tag is searched from the start, which lets a translation place them in any
    // order or leave one out. One occurrence of each is replaced.
    for (int i = 0; i < 5; ++i) {
        const std::string tag = "{" + std::to_string(i) + "}";
        if (auto at = price.find(tag); at != std::string::npos) price.replace(at, tag.size(), parts[i]);
    }
    if (buyPrice) buyPrice->SetText(price);
    if (buyPicture)
        if (auto picture = ManagerPicture(promotion, true)) buyPicture->sprite = picture;
    if (buyButton) screens::SetBusy(buyButton, !flow.CanAffordManager());
    if (buyHeadline) buyHeadline->UpdateContent();
}

void ShowManager::FillOrder() {
    const auto& p = flow.promotion();
    if (orderPromoterName && p) orderPromoterName->SetText(p->promoterName);
    if (orderText) orderText->SetText(flow.promoterLine());
    // The page has two looks: the promoter's lines with the next button, or the reply buttons
    // without it. With two replies the third button is hidden.
    const bool replying = flow.orderStep() == ShowNightFlow::OrderStep::Replies;
    if (orderNext) orderNext->SetActive(!replying);
    for (size_t i = 0; i < replies.size(); ++i) {
        if (!replies[i]) continue;
        const bool shown = replying && i < flow.replies().size();
        replies[i]->gameObject()->SetActive(shown);
        if (shown) screens::CaptionOf(replies[i])->SetText(flow.replies()[i]);
    }
}

// Builds one row per line of the night's card from code, after removing the rows of the last
// visit. The buttons and the scroll come last, once the rows exist.
void ShowManager::FillCard() {
    if (!cardList) return;
    for (engine::GameObject* child : cardList->children()) child->DetachAndDestroy();
    const auto& card = flow.card();
    const auto& promotion = flow.promotion();
    for (size_t i = 0; i < card.lines.size(); ++i) {
        const auto& line = card.lines[i];
        // Title matches get a second strip for the belt. The names take 90, the gap 4 and the
        // strip 70, together 164, so the taller row of 190 keeps 26 for padding, much like the 28
        // left in a plain row of 118.
        const bool tall = line.isChampionship;
        engine::GameObject* row =
            screens::Height(screens::Column(cardList, "Line" + std::to_string(i), 4.0f, {30.0f, 30.0f, 12.0f, 12.0f}),
                            tall ? 190.0f : 118.0f);
        auto* bg = row->AddComponent<ui::Image>();
        // The player's line is tested first, so it keeps the accent colour even when it is also a
        // title line.
        bg->color = line.isPlayer ? style::Accent
                    : line.kind == ShowNightCard::LineKind::Title ? style::Raised
                                                                  : style::Surface;
        engine::GameObject* names = screens::Height(screens::Row(row, "Names", 12.0f), 90.0f);
        screens::TextStyle nameStyle{style::type::Label, line.isPlayer ? style::TextOnLight : style::Text,
                                     ui::TextAnchor::MiddleCenter, line.isPlayer};
        const std::string first = line.isPlayer ? ui::RichText::ToUpper(line.name1) : line.name1;
        screens::Flex(screens::Literal(names, "Name1", first, nameStyle)->gameObject());
        if (line.twoNames) {
            ui::Image* vs = screens::Block(names, "Versus", ui::Color::White(), "Show/versus");
            vs->preserveAspect = true;
            screens::Width(vs->gameObject(), 80.0f);
            screens::Flex(screens::Literal(names, "Name2", line.name2, {style::type::Label, line.isPlayer ? style::TextOnLight : style::Text})
                              ->gameObject());
        } else {
            // The segment's kind in the player's language, as the welcome's options name it.
            const std::string kind = line.Subtext();
            // Any subtext other than the two angle kinds falls through to the promo caption.
            const char* kindKey = kind == "in-ring angle" ? "inring" : kind == "backstage angle" ? "backring" : "promo_btn";
            screens::Width(screens::Literal(names, "Subtext", screens::TextOf({"SHOW_STATE", kindKey}),
                                            {style::type::Caption, style::TextDim, ui::TextAnchor::MiddleRight})
                               ->gameObject(),
                           360.0f);
        }
        if (tall) {
            engine::GameObject* title = screens::Height(screens::Row(row, "Title", 12.0f), 70.0f);
            // Without a belt or a promotion the strip shows the title's name alone.
            if (line.belt != ShowNightCard::Belt::None && promotion) {
                auto sprite = line.belt == ShowNightCard::Belt::World ? promotion->TitleBelt() : promotion->MidTitleBelt();
                ui::Image* belt = screens::Block(title, "Belt", ui::Color::White());
                belt->sprite = sprite;
                belt->preserveAspect = true;
                screens::Width(belt->gameObject(), 140.0f);
            }
            const std::string text = !line.titleName.empty() ? line.titleName : ShowSectionText("worldtitle");
            screens::Flex(screens::Literal(title, "TitleName", text, {style::type::Caption, style::Accent})->gameObject());
        }
    }
    FillCardButtons();
    // 1 is the top of the list and 0 the bottom, so the card opens at its first line before the
    // delayed scroll begins.
    if (cardScroll) cardScroll->SetVerticalNormalizedPosition(1.0f);
    StartScrollToPlayer();
}

// Kept apart from FillCard so that a language change can update the captions without rebuilding
// the rows.
void ShowManager::FillCardButtons() {
    const bool match = flow.selectedSegment() == MatchType::Match;
    // Whatever is neither a match nor a promo gets the angle caption.
    if (goCaption)
        goCaption->SetText(ShowSectionText(match ? "go_to_match" : flow.selectedSegment() == MatchType::Promo ? "go_to_promo"
                                                                                                      : "go_to_angle"));
    if (ticketCaption) ticketCaption->SetText(flow.ticketsToSpend() == 2 ? "x2" : "x1");
    if (ticketButton) screens::SetBusy(ticketButton, !flow.CanUseTickets());
}

void ShowManager::LangSelect() {
    // A hidden screen needs no update, since KOnEnable draws everything again on the next visit.
    if (!screen || !screen->activeSelf()) return;
    // Refresh skips the header while the panel is unchanged, so the current page's header is
    // filled here directly.
    for (auto [panel, page] : {std::pair{Panel::Welcome, &welcomePage}, std::pair{Panel::Opponent, &opponentPage},
                               std::pair{Panel::Order, &orderPage}, std::pair{Panel::Card, &cardPage},
                               std::pair{Panel::Hype, &hypePage}})
        if (flow.panel() == panel) FillHeader(page->header, panel == Panel::Welcome);
    if (flow.panel() == Panel::Card)
        FillCardButtons();
    else
        Refresh();
}

void ShowManager::StartScrollToPlayer() {
    // Any scroll still under way is stopped first, so the early return below leaves the list at
    // rest.
    _scrollWait = _scrollTime = -1.0f;
    const auto& card = flow.card();
    // A title match has no line of its own: the card stays at the top.
    if (card.playerLine < 0 || card.lines.size() < 2) return;
    // Turns the line's index into a share of the way down: index 3 of 5 lines gives 3 / 4 = 0.75,
    // and the target is 1 - 0.75 = 0.25. The check for two lines above keeps the divisor from
    // being 0.
    const float place = static_cast<float>(card.playerLine) / static_cast<float>(card.lines.size() - 1);
    _scrollTo = std::clamp(1.0f - place, 0.0f, 1.0f);
    _scrollWait = 1.0f;
}

void ShowManager::FillHype() {
    const auto& opponent = flow.opponent();
    // Without an opponent the page keeps what it showed before.
    if (!opponent) return;
    if (hypePortrait) {
        hypePortrait->sprite = opponent->wrestlerData ? opponent->wrestlerData->WrestlerPortrait() : nullptr;
        hypePortrait->gameObject()->SetActive(hypePortrait->sprite != nullptr);
    }
    if (hypeName) hypeName->SetText(opponent->Name());
    if (hypeWorldTitle) hypeWorldTitle->SetActive(opponent->isChampion);
}
