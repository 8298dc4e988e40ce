/*
 * Steps the player through three pages, with _page as the single state that the rest reads: -1 is
 * idle, 0 the question, 1 the refusal and 2 the acceptance. ShowTutorialTierInfo stores the
 * elements and texts and opens page 0, and NextButton advances until it closes the overlay and
 * raises onTutorialStepsFinished. Place recomputes the frame, shades and card from the current
 * target, both on a page change and in every LateUpdate. Leaving the tutorial midway goes through
 * Clear instead, which raises onCleared.
 */
#include "tutorial/TutorialMenuPromoterInfoManager.h"

#include <algorithm>

#include "engine/Scene.h"
#include "shell/language/LanguageDataManager.h"
#include "tutorial/GameTutorialManager.h"
#include "ui/Geometry.h"
#include "ui/RectMath.h"

void TutorialMenuPromoterInfoManager::Start() {
    // Without a tutorial manager the flag stays false, so a later call can still subscribe; once
    // it is set, repeated calls add no second listener.
    if (_subscribed || !GameTutorialManager::instance) return;
    _subscribed = true;
    // The listener holds only a weak reference, so it does nothing if this component is gone when
    // the event fires.
    engine::Weak<TutorialMenuPromoterInfoManager> self = engine::MakeWeak(this);
    GameTutorialManager::instance->exitedTutorial.AddListener([self] {
        // The IsShowing test keeps onCleared from being raised when no page is up.
        if (TutorialMenuPromoterInfoManager* m = self.Get(); m && m->IsShowing()) m->Clear();
    });
}

std::string TutorialMenuPromoterInfoManager::Text(const char* key) const {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalTutorialText(key) : key;
}

engine::GameObject* TutorialMenuPromoterInfoManager::Target() const {
    switch (_page) {
        case 0: return _question;
        case 1: return _deny;
        case 2: return _agree;
        default: return nullptr;
    }
}

void TutorialMenuPromoterInfoManager::Place() {
    if (_page < 0) return;
    engine::GameObject* target = Target();
    engine::GameObject* frame = _page == 0 ? questionFrame : replicaFrame;
    engine::GameObject* other = _page == 0 ? replicaFrame : questionFrame;
    if (other && other->activeSelf()) other->SetActive(false);
    // Nothing to point at yet (or a reply left hidden): the whole screen stays dark.
    const bool framed = target && target->activeInHierarchy();
    if (frame && frame->activeSelf() != framed) frame->SetActive(framed);
    const ui::Rect screen{0.0f, 0.0f, ui::kReferenceWidth, ui::kReferenceHeight};
    // With no target this empty hole at mid-height makes the upper and lower shades cover half the
    // screen each, while the side shades have no area.
    ui::Rect hole{0.0f, screen.height * 0.5f, 0.0f, 0.0f};
    if (framed) {
        const ui::Rect r = ui::RectMath::WorldRect(target);
        // Padding goes on both sides, so a 100 by 50 target gives a 128 by 78 hole before it is
        // cut to the screen.
        hole = ui::Rect::Intersect({r.x - FramePadding, r.y - FramePadding, r.width + 2 * FramePadding, r.height + 2 * FramePadding},
                                   screen);
        if (frame) ui::RectMath::SetWorldRect(frame, hole);
    }
    // Y grows upwards. The side shades are only as tall as the hole, so no two shades overlap and
    // darken a corner twice.
    const std::array<ui::Rect, 4> around{{
        {0.0f, hole.yMax(), screen.width, screen.height - hole.yMax()},
        {0.0f, 0.0f, screen.width, hole.y},
        {0.0f, hole.y, hole.x, hole.height},
        {hole.xMax(), hole.y, screen.width - hole.xMax(), hole.height},
    }};
    for (std::size_t i = 0; i < shades.size(); ++i)
        if (shades[i]) ui::RectMath::SetWorldRect(shades[i], around[i]);
    // The explanation sits on the half of the screen the frame leaves free.
    if (card) {
        engine::RectTransform& c = card->rect;
        const bool below = hole.center().y >= screen.height * 0.5f;
        const float y = below ? 0.0f : 1.0f;
        // Only 0 or 1 is written here, so the exact comparison holds, and the card moves only when
        // it changes halves.
        if (c.anchorMin.y != y) {
            c.anchorMin.y = c.anchorMax.y = c.pivot.y = y;
            c.anchoredPosition.y = below ? 140.0f : -300.0f;
        }
    }
}

void TutorialMenuPromoterInfoManager::ShowTutorialTierInfo(engine::GameObject* questionBox, engine::GameObject* agreeOption,
                                                           engine::GameObject* denyOption, const std::string& agreeText,
                                                           const std::string& denyText, const std::string& promoterName,
                                                           const std::string& question) {
    // Retries the subscription in case the manager did not exist earlier.
    Start();
    _question = questionBox, _agree = agreeOption, _deny = denyOption;
    _agreeText = agreeText, _denyText = denyText;
    _page = 0;
    if (overlay) overlay->SetActive(true);
    if (promoterNameText) promoterNameText->text = promoterName;
    if (questionText) questionText->text = question;
    if (tutorialText) tutorialText->text = Text("tutorialReciptTxt");
    if (buttonText) {
        buttonText->text = "";
        buttonText->gameObject()->SetActive(false);
    }
    if (replicaFrame) replicaFrame->SetActive(false);
    Place();
}

void TutorialMenuPromoterInfoManager::NextButton() {
    switch (_page) {
        case 0:
        case 1:
            ++_page;
            if (buttonText) {
                // _page has already been advanced, so 1 is the refusal and 2 the acceptance.
                buttonText->text = _page == 1 ? _denyText : _agreeText;
                buttonText->gameObject()->SetActive(true);
            }
            if (tutorialText) tutorialText->text = Text(_page == 1 ? "tutorialText_1" : "tutorialText_2");
            Place();
            break;
        case 2:
            // The page is reset before the event, so listeners already see IsShowing() as false.
            _page = -1;
            if (overlay) overlay->SetActive(false);
            onTutorialStepsFinished.Invoke();
            break;
        default: break;
    }
}

void TutorialMenuPromoterInfoManager::Clear() {
    _page = -1;
    _question = _agree = _deny = nullptr;
    if (questionFrame) questionFrame->SetActive(false);
    if (replicaFrame) replicaFrame->SetActive(false);
    if (overlay) overlay->SetActive(false);
    onCleared.Invoke();
}
