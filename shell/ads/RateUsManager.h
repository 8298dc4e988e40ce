#pragma once
#include <string>

#include "engine/Component.h"

// The pop-up asking the player to rate the game; the connection service shows it on its day
// of the month. "Maybe later" only closes it.
class RateUsManager : public engine::Component {
public:
    // The store pages (settings of the scene).
    std::string androidStoreUrl = "https://play.google.com/store/apps/details?id=com.tolvaro.game";
    std::string iosStoreUrl = "https://apps.apple.com/app/id0000000000";

    void OnClick_RateUsBtn();
    void OnClick_MaybeLater();
};
