/*
 * Describes the home screen as one constant table and makes its state type from it. Each entry in
 * the ways pairs a HomeManager member with the state it leads to, so a new exit needs both halves
 * here. BackKey stands apart from them and names no target state.
 */
#pragma once
#include "home/HomeManager.h"
#include "screens/ScreenState.h"

// The state of the daily home screen: its ways out.
inline const screens::ScreenDef<HomeManager> kHomeScreen{
    .stateName = "HomeMenuState",
    .managerName = "HomeManager",
    .value = screens::State::HOME_STATE,
    .init = screens::Init::ManagerFirst,
    .ways =
        {
            {&HomeManager::goToLocker, screens::State::LOCKER_STATE},
            {&HomeManager::goToWorld, screens::State::WORLD_STATE},
            {&HomeManager::goToShop, screens::State::SHOP_STATE},
            {&HomeManager::goToSettings, screens::State::SETTINGS_STATE},
            {&HomeManager::goToShow, screens::State::SHOW_STATE},
            {&HomeManager::goToMultiplay, screens::State::MULTIPLAY_STATE},
            {&HomeManager::goToTutorial, screens::State::TUTORIAL_STATE},
        },
    .back = &HomeManager::BackKey,
};
using HomeMenuState = screens::ScreenState<kHomeScreen>;

class ScreenBuildContext;
HomeMenuState* BuildHomeScreen(ScreenBuildContext& ctx);
