#pragma once

// How the shop opens: through the home screen's shop link or normally. The tab that takes the
// link clears the flag (TakeShopLink), so the next entry opens the shop in its normal way.
struct ShopMenuInfo {
    bool usingShopLink = false;

    bool TakeShopLink() {
        bool was = usingShopLink;
        usingShopLink = false;
        return was;
    }
};
