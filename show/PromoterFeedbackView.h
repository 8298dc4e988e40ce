#pragma once
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "shell/language/LanguageCtrl.h"
#include "show/PromoterClosingWords.h"
#include "ui/Image.h"
#include "ui/Text.h"

class PromotionData;
namespace ui {
class CanvasGroup;
}
namespace screens {
class PanelStack;
}

// The promoter's closing words after a contract's last date, one panel shared by the match,
// promo and angle screens. Its words follow a change of language while it is shown.
class PromoterFeedbackView : public LanguageCtrl {
public:
    engine::GameObject* panel = nullptr;
    ui::Image* logo = nullptr;
    ui::Text* titleText = nullptr;
    ui::Text* promoterNameText = nullptr;
    ui::Text* promoterAnswerText = nullptr;

    void Open(screens::PanelStack* p_panels, const std::shared_ptr<PromotionData>& p_promotion, std::function<void()> p_onLeave);
    void LangSelect() override;
    const PromoterClosingWords& Words() const { return _words; }

    static PromoterFeedbackView* Build(engine::GameObject* p_root, std::function<void()> p_onNext);

    // The card's group: masked for the one frame the panel opens in.
    ui::CanvasGroup* _card = nullptr;

private:
    engine::Routine Unmask();
    PromoterClosingWords _words;
    std::shared_ptr<PromotionData> _promotion;
};
