/*
 * Lays out the card with the promoter's parting line once, then refills it at each opening. Open
 * draws the line into _words, sets the logo and name, has LangSelect write the translated texts
 * and opens the panel with the card masked for a frame. LangSelect can run again later, since the
 * draw is kept in _words and is merely rendered anew.
 */
#include "show/PromoterFeedbackView.h"

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Resources.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "shell/language/DialogueBanks.h"
#include "show/SegmentParts.h"
#include "ui/CanvasGroup.h"

PromoterFeedbackView* PromoterFeedbackView::Build(engine::GameObject* root, std::function<void()> onNext) {
    using namespace screens;
    Dialog d = BuildDialog(root, "PromoterFeedbackScreen", segment::RewardCardHeight);
    auto* v = d.panel->AddComponent<PromoterFeedbackView>();
    v->panel = d.panel;
    v->titleText = Literal(d.card, "Title", "", {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(v->titleText->gameObject(), 130.0f);
    v->logo = Block(d.card, "Logo", ui::Color::White());
    v->logo->preserveAspect = true;
    v->logo->raycastTarget = false;
    Height(v->logo->gameObject(), 420.0f);
    v->promoterNameText = Literal(d.card, "PromoterName", "", {style::type::Label, style::TextDim});
    Height(v->promoterNameText->gameObject(), 70.0f);
    v->promoterAnswerText = Literal(d.card, "Words", "", {style::type::Body, style::Text});
    Flex(v->promoterAnswerText->gameObject());
    Height(Button(d.card, "NextButton", {"MATCH_STATE", "next_btn"}, std::move(onNext))->gameObject(), style::ButtonHeight);
    // The group sits on the card and not on the panel, so the mask hides the content while the
    // panel itself is open.
    v->_card = d.card->AddComponent<ui::CanvasGroup>();
    return v;
}

void PromoterFeedbackView::Open(screens::PanelStack* panels, const std::shared_ptr<PromotionData>& promotion,
                                std::function<void()> onLeave) {
    _promotion = promotion;
    if (promotion) {
        _words.Choose(*promotion);
        logo->sprite = engine::Resources::LoadSprite(promotion->PromotionLogoPath());
        // a promotion without a logo leaves its place empty, not a white block
        logo->color = logo->sprite ? ui::Color::White() : ui::Color{0.0f, 0.0f, 0.0f, 0.0f};
        promoterNameText->SetText(promotion->promoterName);
    }
    // Has to follow Choose, because it renders the line chosen there.
    LangSelect();
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
    // the first frame, while the texts settle into their lines, shows nothing of the card
    if (_card) {
        // A reopening within the masked frame drops the earlier Unmask, which would otherwise show
        // the card a frame too soon.
        StopAllRoutines();
        _card->alpha = 0.0f;
        StartRoutine(Unmask());
    }
}

engine::Routine PromoterFeedbackView::Unmask() {
    co_await engine::NextFrame();
    if (_card) _card->alpha = 1.0f;
}

void PromoterFeedbackView::LangSelect() {
    // Build assigns this text after titleText, so testing this one covers both when a language
    // change comes early.
    if (!promoterAnswerText) return;
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    // With no player loaded, the language comes from DialogueBanks instead.
    const Enums::Lang lang = player ? player->playerLanguage : DialogueBanks::PlayerLanguage();
    promoterAnswerText->SetText(_words.Text(lang));
    const std::string initials = _promotion ? _promotion->promotionInitials : std::string{};
    titleText->SetText(screens::TextOf({"PROMO_STATE", "your"}) + " " + initials + " " +
                       screens::TextOf({"PROMO_STATE", "contract_expired"}));
}
