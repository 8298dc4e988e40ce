#include "show/PromoterFeedbackView.h"

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Resources.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "shell/DialogueBanks.h"

PromoterFeedbackView* PromoterFeedbackView::Build(engine::GameObject* root, std::function<void()> onNext) {
    using namespace screens;
    Dialog d = BuildDialog(root, "PromoterFeedbackScreen", 1100.0f);
    auto* v = d.panel->AddComponent<PromoterFeedbackView>();
    v->panel = d.panel;
    v->titleText = Literal(d.card, "Title", "", {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(v->titleText->gameObject(), 130.0f);
    v->logo = Block(d.card, "Logo", ui::Color::White());
    v->logo->preserveAspect = true;
    v->logo->raycastTarget = false;
    Height(v->logo->gameObject(), 300.0f);
    v->promoterNameText = Literal(d.card, "PromoterName", "", {style::type::Label, style::TextDim});
    Height(v->promoterNameText->gameObject(), 70.0f);
    v->promoterAnswerText = Literal(d.card, "Words", "", {style::type::Body, style::Text});
    Flex(v->promoterAnswerText->gameObject());
    Height(Button(d.card, "NextButton", {"MATCH_STATE", "next_btn"}, std::move(onNext))->gameObject(), style::ButtonHeight);
    return v;
}

void PromoterFeedbackView::Open(screens::PanelStack* panels, const std::shared_ptr<PromotionData>& promotion,
                                std::function<void()> onLeave) {
    _promotion = promotion;
    if (promotion) {
        _words.Choose(*promotion);
        logo->sprite = engine::Resources::LoadSprite(promotion->PromotionLogoPath());
        promoterNameText->SetText(promotion->promoterName);
    }
    LangSelect();
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

void PromoterFeedbackView::LangSelect() {
    if (!promoterAnswerText) return;
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    const Enums::Lang lang = player ? player->playerLanguage : DialogueBanks::PlayerLanguage();
    promoterAnswerText->SetText(_words.Text(lang));
    const std::string initials = _promotion ? _promotion->promotionInitials : std::string{};
    titleText->SetText(screens::TextOf({"PROMO_STATE", "your"}) + " " + initials + " " +
                       screens::TextOf({"PROMO_STATE", "contract_expired"}));
}
