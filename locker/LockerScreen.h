/*
 * Ties the locker to the screen state machine through data: each row of the table pairs a
 * LockerManager member with the state it leads to, and LockerMenuState is the shared ScreenState
 * template filled with that table, so no state class is written by hand.
 */
#pragma once
#include "locker/LockerManager.h"
#include "locker/ShopManager.h"
#include "screens/ScreenState.h"

// The state of the locker: its ways out.
inline const screens::ScreenDef<LockerManager, ShopManager> kLockerScreen{
    .stateName = "LockerMenuState",
    .managerName = "LockerManager",
    .value = screens::State::LOCKER_STATE,
    .init = screens::Init::ManagerFirst,
    .ways =
        {
            {&LockerManager::backToHome, screens::State::HOME_STATE},
            {&LockerManager::goBuy, screens::State::SHOP_STATE},
            {&LockerManager::goBuyExtras, screens::State::SHOP_STATE, &ShopManager::ExtrasButton},
            {&LockerManager::goToTutorial, screens::State::TUTORIAL_STATE},
        },
    .back = &LockerManager::BackButton,
};
using LockerMenuState = screens::ScreenState<kLockerScreen>;

class ScreenBuildContext;
LockerMenuState* BuildLockerScreen(ScreenBuildContext& ctx);
