/*
 * Both answers hide the pop-up's own object; rating opens the Android store page first.
 */
#include "shell/ads/RateUsManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

void RateUsManager::OnClick_RateUsBtn() {
    engine::Application::OpenURL(androidStoreUrl);
    gameObject()->SetActive(false);
}

void RateUsManager::OnClick_MaybeLater() { gameObject()->SetActive(false); }
