/*
 * Builds the negotiation page once and leaves behind a function that redraws it from the managers'
 * state. The page holds two panels, one for the contract talk and one for the match talk, plus a
 * lone Continue button for when neither is shown. Presses go from the widgets into the managers;
 * nothing here changes a widget in answer to a press. The way back is refreshView, which reads the
 * managers' view fields and sets texts, colours and visibility. The helpers come in pairs, one
 * that builds a group of widgets and one that fills it, so what is built stays blank until the
 * first refresh.
 */
#include "world/NegotiationScreen.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/PromotionData.h"
#include "engine/Resources.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/CanvasGroup.h"
#include "world/NegotiationContractManager.h"
#include "world/NegotiationOtherManager.h"
#include "world/ScreenPresence.h"

namespace {

using namespace screens;
using world_screens::Present;

// How many of the latest responses a conversation shows. Slots are built once and reused, so older
// lines drop out of view while the manager's list may go on growing.
constexpr int BubbleSlots = 5;
constexpr float FieldHeight = 100.0f;

// One speech bubble on screen: a face, the speaker's name, the line, the promoter's mood.
struct BubbleSlot {
    engine::GameObject* root = nullptr;
    ui::Image* face = nullptr;
    ui::Text* name = nullptr;
    ui::Text* message = nullptr;
    ui::Text* happiness = nullptr;
};

// Builds a fixed pool of empty bubbles under a list object called name. Only the slots are
// returned, so a caller that needs the list itself has to look it up by that name.
std::array<BubbleSlot, BubbleSlots> BuildBubbles(engine::GameObject* parent, const char* name, float height) {
    engine::GameObject* list = Height(Column(parent, name, 14.0f), height);
    std::array<BubbleSlot, BubbleSlots> slots;
    for (int i = 0; i < BubbleSlots; ++i) {
        BubbleSlot& s = slots[static_cast<std::size_t>(i)];
        s.root = Row(list, "Bubble" + std::to_string(i), 20.0f, {20.0f, 20.0f, 12.0f, 12.0f});
        Height(s.root, 200.0f);
        s.root->AddComponent<ui::Image>()->color = style::Surface;
        s.face = Block(s.root, "Face", ui::Color::White());
        s.face->preserveAspect = true;
        Width(s.face->gameObject(), 130.0f);
        engine::GameObject* text = Flex(Column(s.root, "Text", 4.0f));
        engine::GameObject* head = Height(Row(text, "Head", 10.0f), 48.0f);
        s.name = Literal(head, "Name", "", Left({style::type::Caption, style::Accent, ui::TextAnchor::MiddleLeft, true}));
        Flex(s.name->gameObject());
        s.happiness = Literal(head, "Happiness", "", {style::type::Small, style::TextDim, ui::TextAnchor::MiddleRight});
        // "Zufriedenheit 100/100" on one line beside the name: it shrinks rather than wraps.
        s.happiness->wordWrap = false;
        // The mood gets a fixed 340 and the name before it flexes, so a long name has only what is
        // left of the head row.
        Width(s.happiness->gameObject(), 340.0f);
        s.message = Literal(text, "Message", "", Left({style::type::Label, style::Text}));
        s.message->richText = true;  // the player's name comes in capitals, already escaped
        Flex(s.message->gameObject());
    }
    return slots;
}

// Shows the tail of the conversation, oldest at the top. With 7 responses first is 2 and the slots
// take responses 2 to 6; with 3 responses first is 0 and slots 3 and 4 are switched off.
void ShowBubbles(std::array<BubbleSlot, BubbleSlots>& slots, const std::vector<UINegotiationResponse>& responses,
                 const PromotionData* promotion) {
    // The sizes are unsigned, so the comparison has to come before the subtraction: 3 - 5 would
    // wrap to a huge index and hide every bubble.
    const std::size_t first = responses.size() > BubbleSlots ? responses.size() - BubbleSlots : 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        BubbleSlot& s = slots[i];
        const std::size_t at = first + i;
        const bool has = at < responses.size();
        s.root->SetActive(has);
        // A slot switched off keeps its old content; that does no harm, because all of it is
        // overwritten before the slot is seen again.
        if (!has) continue;
        const UINegotiationResponse& r = responses[at];
        s.name->SetText(r.personName);
        s.message->SetText(r.message);
        // The empty string matters: a slot that held a promoter's line may hold the player's after
        // the next scroll, and would otherwise keep the mood text.
        s.happiness->SetText(r.happinessShown ? r.happness_title + " " + r.happinessText : std::string());
        // Without a promotion the promoter gets the same circle as the player, told apart by the
        // tint set below.
        std::string picture = r.isPlayer ? "UI/circle" : (promotion ? promotion->PromotionLogoPath() : "UI/circle");
        s.face->sprite = engine::Resources::LoadSprite(picture);
        // Set on both branches because slots change speaker: a logo drawn after a player's circle
        // must go back to white or it would stay tinted.
        s.face->color = r.isPlayer ? style::Accent : ui::Color::White();
        s.root->GetComponent<ui::Image>()->color = r.isPlayer ? style::Raised : style::Surface;
    }
}

// A form row: its title, a minus button, the value, a plus button.
struct FieldRow {
    engine::GameObject* root = nullptr;
    ui::Button* minus = nullptr;
    ui::Text* value = nullptr;
    ui::Button* plus = nullptr;
};

// Builds one row with its value blank and hands the two callbacks to the arrows. The row keeps no
// number of its own: a press goes to the manager, and the new value comes back through the next
// refresh.
FieldRow BuildField(ScreenBuildContext& ctx, engine::GameObject* parent, const char* name, const char* titleKey,
                    std::function<void()> minus, std::function<void()> plus) {
    FieldRow f;
    f.root = Height(Row(parent, name, 14.0f, {24.0f, 24.0f, 6.0f, 6.0f}), FieldHeight);
    f.root->AddComponent<ui::Image>()->color = style::Surface;
    Width(Label(f.root, "Title", ctx.key(titleKey), Left({style::type::Label, style::TextDim}))->gameObject(), 300.0f);
    f.minus = LiteralButton(f.root, "Minus", "-", std::move(minus), Tone::Quiet, style::type::Heading);
    Width(f.minus->gameObject(), 110.0f);
    f.value = Literal(f.root, "Value", "", {style::type::Body, style::Text, ui::TextAnchor::MiddleCenter, true});
    Flex(f.value->gameObject());
    f.plus = LiteralButton(f.root, "Plus", "+", std::move(plus), Tone::Quiet, style::type::Heading);
    Width(f.plus->gameObject(), 110.0f);
    return f;
}

// Fills a row whose view is a ready text. Rows backed by a list of options are filled by hand in
// refreshView, since their arrows depend on the index.
void ShowField(FieldRow& f, const NegotiationValueView& v) {
    Present(f.root, !v.hidden);
    f.value->SetText(v.text);
    f.value->color = v.insufficient ? style::Danger : style::Text;
    // Dates not covered by boosts keep their arrows: lowering them is how the player gets out.
    Present(f.minus->gameObject(), (v.enabled || v.insufficient) && v.minusShown);
    // Plus follows the same rule as minus. For example, with enabled false, insufficient true and
    // plusShown false, only the minus arrow is left.
    Present(f.plus->gameObject(), (v.enabled || v.insufficient) && v.plusShown);
}

// The two flags go in separately because they differ: a faded button is still there, an inactive
// one is not.
void ShowButton(ui::Button* b, const NegotiationButtonView& v) { Present(b->gameObject(), v.active, v.shown); }

}  // namespace

NegotiationMenuState* BuildNegotiationScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    // All three managers sit on the screen's root, above the widgets. The button callbacks and
    // refreshView hold them as raw pointers, so the managers must live as long as those can run.
    auto* m = root->AddComponent<NegotiationManager>();
    auto* contract = root->AddComponent<NegotiationContractManager>();
    auto* match = root->AddComponent<NegotiationOtherManager>();
    m->contractManager = contract;
    m->otherManager = match;

    engine::GameObject* page = Page(root, 18.0f, BarPadding(true, false));
    m->negotiationMenu = page;
    TopBar top = BuildTopBar(page);
    m->_playerHeadline = top.player;
    m->_dateHeadline = top.date;

    // --- the contract talk ---
    engine::GameObject* contractPanel = Flex(Column(page, "Contract", 16.0f));
    // The tutorial's exit button lies where the title is: the title moves down below it, and the
    // conversation gives up that much room.
    constexpr float ConversationHeight = 760.0f, FixedTermsHeight = 110.0f;
    // Takes up room above the title only while the tutorial runs; refreshView switches it and
    // shortens the conversation to match.
    engine::GameObject* exitRoom = Spacer(contractPanel, TutorialExitRoom);
    Height(Title(contractPanel, ctx.key("contract_negotiation_title"))->gameObject(), 110.0f);
    // Shared because the slots must outlive this function: refreshView captures the pointer by
    // value, and each copy of it works on the same bubbles.
    auto contractBubbles = std::make_shared<std::array<BubbleSlot, BubbleSlots>>(
        BuildBubbles(contractPanel, "Conversation", ConversationHeight));
    // Has to be the name passed to BuildBubbles above. The list is kept because its height changes
    // on refresh.
    engine::GameObject* conversation = contractPanel->FindChild("Conversation");
    FieldRow position = BuildField(
        ctx, contractPanel, "Position", "postion_title",
        [contract] { contract->ChangePosition(std::max(0, contract->negotiationPosition() - 1)); },
        [contract] {
            // The cast to int comes before the subtraction, so an empty list gives -1 rather than
            // a wrapped size. With 3 options last is 2, and a press at position 2 stays at 2.
            const int last = static_cast<int>(contract->positionField.options.size()) - 1;
            contract->ChangePosition(std::min(last, contract->negotiationPosition() + 1));
        });
    // Uses the common row for its look alone: the callbacks do nothing, and refreshView keeps both
    // arrows hidden.
    FieldRow disposition = BuildField(ctx, contractPanel, "Disposition", "dispostion_title", [] {}, [] {});
    // The step is read from the manager at the moment of the press, so a changed wageStep takes
    // effect without rebuilding the row. No limit is applied here.
    FieldRow wage = BuildField(
        ctx, contractPanel, "Wage", "wage_title", [contract] { contract->ChangeWage(-contract->wageStep); },
        [contract] { contract->ChangeWage(contract->wageStep); });
    FieldRow dates = BuildField(
        ctx, contractPanel, "Dates", "dates_title", [contract] { contract->ChangeDates(-contract->datesStep); },
        [contract] { contract->ChangeDates(contract->datesStep); });
    ui::Text* warning = Label(contractPanel, "DatesWarning", ctx.key("dates_insufficient"),
                              {style::type::Caption, style::Danger});
    Height(warning->gameObject(), 60.0f);
    // Terms with nothing to change (a first contract low on the card): why Counter stays dim.
    ui::Text* fixedTerms = Label(contractPanel, "FixedTerms", ctx.key("fixed_terms"), {style::type::Caption, style::TextDim});
    Height(fixedTerms->gameObject(), FixedTermsHeight);
    engine::GameObject* contractButtons = Height(Row(contractPanel, "Buttons", 18.0f), style::ButtonHeight);
    ui::Button* exit = Button(contractButtons, "ExitButton", ctx.key("exit_talk_btn"), [contract] { contract->ExitButton(); },
                              Tone::Quiet);
    ui::Button* negotiate = Button(contractButtons, "NegotiateButton", ctx.key("negotiate_btn"),
                                   [contract] { contract->NegotiateButton(); }, Tone::Primary);
    ui::Button* sign = Button(contractButtons, "SignButton", ctx.key("sign_contract_btn"),
                              [contract] { contract->SignButton(); }, Tone::Confirm);
    // A child of the panel and not of the button row: the row is hidden once its three buttons are
    // inactive, and Continue must be able to stand without it.
    ui::Button* contractContinue = Button(contractPanel, "ContinueButton", ctx.key("continue_btn"),
                                          [contract] { contract->ContinueButton(); }, Tone::Primary);
    Height(contractContinue->gameObject(), style::ButtonHeight);

    // --- the match talk ---
    engine::GameObject* matchPanel = Flex(Column(page, "Match", 16.0f));
    Height(Title(matchPanel, ctx.key("talktopromoter_title"))->gameObject(), 110.0f);
    auto matchBubbles =
        std::make_shared<std::array<BubbleSlot, BubbleSlots>>(BuildBubbles(matchPanel, "Conversation", 820.0f));
    engine::GameObject* tone = Height(Row(matchPanel, "Tone", 12.0f), 90.0f);
    Width(Label(tone, "Title", ctx.key("tone_title"), Left({style::type::Label, style::TextDim}))->gameObject(), 200.0f);
    std::array<ui::Button*, 4> toneButtons{};
    // The order is the tone's number: the index goes to ToneChanged and is compared with toneValue
    // on refresh, so reordering the keys changes what each button means.
    const char* toneKeys[4] = {"Assertive", "Calm", "Cautious", "Passionate"};
    for (int i = 0; i < 4; ++i)
        toneButtons[static_cast<std::size_t>(i)] =
            Button(tone, std::string("Tone") + std::to_string(i), ctx.key(toneKeys[i]), [match, i] { match->ToneChanged(i); },
                   Tone::Quiet, style::type::Small);
    // Four options of 96 and the three gaps of 12 between them: 384 + 36 = 420.
    engine::GameObject* options = Height(Column(matchPanel, "Options", 12.0f), 4 * 96.0f + 36.0f);
    std::array<ui::Button*, 4> optionButtons{};
    for (int i = 0; i < 4; ++i) {
        optionButtons[static_cast<std::size_t>(i)] = LiteralButton(options, "Option" + std::to_string(i), "",
                                                                  [match, i] { match->SelectedOption(i); }, Tone::Quiet,
                                                                  style::type::Caption);
        // Captions are read as rich text, so tags in optionsText take effect and literal text must
        // arrive there already escaped.
        CaptionOf(optionButtons[static_cast<std::size_t>(i)])->richText = true;
        Height(optionButtons[static_cast<std::size_t>(i)]->gameObject(), 96.0f);
    }
    engine::GameObject* matchButtons = Height(Row(matchPanel, "Buttons", 18.0f), style::ButtonHeight);
    ui::Button* accept = Button(matchButtons, "ExitTalkButton", ctx.key("exit_talks_btn"),
                                [match] { match->ExitTalkButton(); }, Tone::Quiet);
    ui::Button* say = Button(matchButtons, "SelectButton", ctx.key("select_btn"), [match] { match->SelectButton(); },
                             Tone::Primary);
    ui::Button* matchContinue = Button(matchPanel, "ContinueButton", ctx.key("continue_btn"),
                                       [match] { match->ContinueButton(); }, Tone::Primary);
    Height(matchContinue->gameObject(), style::ButtonHeight);

    // With nothing on the table (no talk was set up), only the way back.
    ui::Button* nothing = Button(page, "finishedNegotiation", ctx.key("continue_btn"), [m] { m->FinishedNegotiation(); });
    Height(nothing->gameObject(), style::ButtonHeight);

    // Captures the widget pointers and rows by value, since the locals are gone when it runs. It
    // is mutable because ShowField takes its row by non-const reference, and a captured copy would
    // otherwise be const.
    m->refreshView = [=]() mutable {
        contractPanel->SetActive(contract->shown);
        matchPanel->SetActive(match->shown);
        nothing->gameObject()->SetActive(!contract->shown && !match->shown);
        // Borrowed from the negotiation info for this one call and looked up afresh each time;
        // null is allowed and ShowBubbles copes with it.
        const PromotionData* promotion =
            m->negotiationInfo && m->negotiationInfo->promotionData ? m->negotiationInfo->promotionData.get() : nullptr;
        if (contract->shown) {
            const bool room = TutorialRunning();
            exitRoom->SetActive(room);
            // The fixed-terms line stands while the offer waits for an answer; the conversation
            // gives up its room.
            const bool fixed = contract->signButton.shown && contract->signButton.active && !contract->canChangePosition() &&
                               !contract->canChangeWage() && !contract->canChangeDates();
            // Each 16 is the column's gap that comes with an extra child. Outside the tutorial
            // with fixed terms the height is 760 - 110 - 16 = 634.
            Height(conversation, (room ? ConversationHeight - TutorialExitRoom - 16.0f : ConversationHeight) -
                                     (fixed ? FixedTermsHeight + 16.0f : 0.0f));
            ShowBubbles(*contractBubbles, contract->responses, promotion);
            Present(position.root, !contract->positionField.hidden);
            const auto& opts = contract->positionField.options;
            const int at = contract->negotiationPosition();
            // An index outside the list, including any index into an empty one, shows a blank
            // value instead of reading past the end.
            position.value->SetText(at >= 0 && at < static_cast<int>(opts.size()) ? opts[static_cast<std::size_t>(at)] : "");
            Present(position.minus->gameObject(), contract->positionField.enabled && at > 0);
            // The arrows stop at the ends of the list. With 3 options, position 0 has only plus, 1
            // has both and 2 has only minus.
            Present(position.plus->gameObject(),
                    contract->positionField.enabled && at + 1 < static_cast<int>(opts.size()));
            Present(disposition.root, !contract->dispositionField.hidden);
            const auto& dopts = contract->dispositionField.options;
            const int d = contract->dispositionField.value;
            disposition.value->SetText(d >= 0 && d < static_cast<int>(dopts.size()) ? dopts[static_cast<std::size_t>(d)] : "");
            Present(disposition.minus->gameObject(), false);
            Present(disposition.plus->gameObject(), false);
            ShowField(wage, contract->wageField);
            ShowField(dates, contract->datesField);
            // The warning belongs to the dates row, so it goes away with it even if the flag is
            // still set.
            Present(warning->gameObject(), contract->datesInsufficientWarning && !contract->datesField.hidden);
            // Must use the same flag as the height above, or the conversation would give up room
            // for a line that is not there, or keep room the line needs.
            fixedTerms->gameObject()->SetActive(fixed);
            // The row stays while at least one of its buttons is active, even a faded one.
            Present(contractButtons, contract->exitButton.active || contract->negotiateButton.active ||
                                       contract->signButton.active);
            ShowButton(exit, contract->exitButton);
            ShowButton(negotiate, contract->negotiateButton);
            ShowButton(sign, contract->signButton);
            ShowButton(contractContinue, contract->continueButton);
        }
        if (match->shown) {
            ShowBubbles(*matchBubbles, match->responses, promotion);
            // Tone and options follow one flag, so the player sees both groups or neither.
            Present(tone, match->optionsShown);
            Present(options, match->optionsShown);
            for (int i = 0; i < 4; ++i) {
                ui::Button* b = optionButtons[static_cast<std::size_t>(i)];
                const std::string& text = match->optionsText[static_cast<std::size_t>(i)];
                CaptionOf(b)->SetText(text);
                b->gameObject()->GetComponent<ui::Image>()->color =
                    match->optionSelected[static_cast<std::size_t>(i)] ? style::Accent : ToneColor(Tone::Quiet);
                // An option without text is not there at all. One with text is faded while the
                // promoter's reply is running, so no choice can be made in the middle of an
                // answer.
                Present(b->gameObject(), !text.empty(), !match->PromoterIsAnswering());
            }
            for (int i = 0; i < 4; ++i)
                toneButtons[static_cast<std::size_t>(i)]->gameObject()->GetComponent<ui::Image>()->color =
                    match->toneValue == i ? style::Accent : ToneColor(Tone::Quiet);
            ShowButton(accept, match->buttonExitTalk);
            // Fading depends on the selection, not on buttonSelect.shown: the selection starts at
            // -1, and the button becomes pressable once an option from 0 up is picked.
            Present(say->gameObject(), match->buttonSelect.active, match->selectedOption() >= 0);
            ShowButton(matchContinue, match->buttonContinue);
        }
    };
    // Comes last, when the managers are linked and refreshView is set, so the state receives a
    // manager that is ready to draw.
    return ctx.CreateState<kNegotiationScreen>(m);
}
