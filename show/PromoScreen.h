/*
 * Describes the promo screen's state as data: a constant names the state and its manager and pairs
 * the manager's two exit actions with their target states, and PromoMenuState is the ScreenState
 * template instantiated on it.
 */
#pragma once
#include "show/PromoManager.h"
#include "screens/ScreenState.h"

// The state of the promo and its results: its ways out.
inline const screens::ScreenDef<PromoManager> kPromoScreen{
    .stateName = "PromoMenuState",
    .managerName = "PromoManager",
    .value = screens::State::PROMO_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&PromoManager::goToHome, screens::State::HOME_STATE},
            {&PromoManager::goToWorld, screens::State::WORLD_STATE},
        },
};
using PromoMenuState = screens::ScreenState<kPromoScreen>;

class ScreenBuildContext;
PromoMenuState* BuildPromoScreen(ScreenBuildContext& ctx);
