#pragma once
#include "locker/ShopMenuState.h"

class ScreenBuildContext;

// Builds the shop: its objects, its manager and its state.
ShopMenuState* BuildShopScreen(ScreenBuildContext& ctx);
