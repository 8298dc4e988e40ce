/*
 * Declares the shop's state as a constant: which ShopManager event leads to which screen and which
 * method answers a back press, with BuildShopScreen returning the state built from it.
 */
#pragma once
#include "locker/ShopManager.h"
#include "screens/ScreenState.h"

// The state of the shop: its ways out.
inline const screens::ScreenDef<ShopManager> kShopScreen{
    .stateName = "ShopMenuState",
    .managerName = "ShopManager",
    .value = screens::State::SHOP_STATE,
    .init = screens::Init::WaysFirst,
    .ways =
        {
            {&ShopManager::GoToHome, screens::State::HOME_STATE},
            {&ShopManager::goToLocker, screens::State::LOCKER_STATE},
        },
    .back = &ShopManager::BackButton,
};
using ShopMenuState = screens::ScreenState<kShopScreen>;

class ScreenBuildContext;
ShopMenuState* BuildShopScreen(ScreenBuildContext& ctx);
