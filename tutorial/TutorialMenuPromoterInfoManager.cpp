#include "tutorial/TutorialMenuPromoterInfoManager.h"

#include "engine/Scene.h"
#include "shell/LanguageDataManager.h"
#include "tutorial/GameTutorialManager.h"

void TutorialMenuPromoterInfoManager::Start() {
    if (_subscribed || !GameTutorialManager::instance) return;
    _subscribed = true;
    engine::Weak<TutorialMenuPromoterInfoManager> self = engine::MakeWeak(this);
    GameTutorialManager::instance->exitedTutorial.AddListener([self] {
        if (TutorialMenuPromoterInfoManager* m = self.Get(); m && m->IsShowing()) m->Clear();
    });
}

std::string TutorialMenuPromoterInfoManager::Text(const char* key) const {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalTutorialText(key) : key;
}

void TutorialMenuPromoterInfoManager::Frame(engine::GameObject* frame, engine::GameObject* over) {
    if (!frame) return;
    frame->SetActive(over != nullptr);
    if (!over) return;
    // The frame takes the place and size of what it points at.
    frame->rect = over->rect;
}

void TutorialMenuPromoterInfoManager::ShowTutorialTierInfo(engine::GameObject* questionBox, engine::GameObject* agreeOption,
                                                           engine::GameObject* denyOption, const std::string& agreeText,
                                                           const std::string& denyText, const std::string& promoterName,
                                                           const std::string& question) {
    Start();
    _question = questionBox, _agree = agreeOption, _deny = denyOption;
    _agreeText = agreeText, _denyText = denyText;
    _page = 0;
    if (overlay) overlay->SetActive(true);
    if (promoterNameText) promoterNameText->text = promoterName;
    if (questionText) questionText->text = question;
    if (tutorialText) tutorialText->text = Text("tutorialReciptTxt");
    if (buttonText) buttonText->text = "";
    Frame(replicaFrame, nullptr);
    Frame(questionFrame, _question);
}

void TutorialMenuPromoterInfoManager::NextButton() {
    switch (_page) {
        case 0:
            _page = 1;
            Frame(questionFrame, nullptr);
            if (buttonText) buttonText->text = _denyText;
            Frame(replicaFrame, _deny);
            if (tutorialText) tutorialText->text = Text("tutorialText_1");
            break;
        case 1:
            _page = 2;
            if (buttonText) buttonText->text = _agreeText;
            Frame(replicaFrame, _agree);
            if (tutorialText) tutorialText->text = Text("tutorialText_2");
            break;
        case 2:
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
    Frame(questionFrame, nullptr);
    Frame(replicaFrame, nullptr);
    if (overlay) overlay->SetActive(false);
    onCleared.Invoke();
}
