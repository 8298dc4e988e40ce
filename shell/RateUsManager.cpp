/*
 * Handles the rating pop-up's two answers and fills its captions from the language service. Either
 * answer closes the pop-up by deactivating the object this component sits on.
 */
#include "shell/RateUsManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "shell/LanguageDataManager.h"
#include "ui/Text.h"

void RateUsManager::OnClick_RateUsBtn() {
    engine::Application::OpenURL(androidStoreUrl);
    gameObject()->SetActive(false);
}

void RateUsManager::OnClick_MaybeLater() { gameObject()->SetActive(false); }

void RateUsManager::LangSelect() {
    LanguageDataManager* lang = LanguageDataManager::instance;
    // Without the service the captions keep the text they already have.
    if (!lang) return;
    if (_enjoy) _enjoy->SetText(lang->GetRateUsStr("enjoy"));
    if (_rateusnow) _rateusnow->SetText(lang->GetRateUsStr("rateusnow"));
    if (_rateus_btn) _rateus_btn->SetText(lang->GetRateUsStr("rateus_btn"));
    if (_maybelater) _maybelater->SetText(lang->GetRateUsStr("maybelater"));
}
