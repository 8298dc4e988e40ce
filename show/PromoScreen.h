#pragma once
#include "show/PromoMenuState.h"

class ScreenBuildContext;

// Builds the promo: its objects, its manager and its state.
PromoMenuState* BuildPromoScreen(ScreenBuildContext& ctx);
