#pragma once

// How the locker opens next time. Both flags are one-shot: the locker clears the one it acts on.
struct LockerMenuInfo {
    bool goToInventory = false;
    bool goToApplyClothing = false;

    enum class Opening { Overview, Inventory, ApplyClothing };

    // The locker on enable. The inventory wins when both are set, and then the clothing request
    // stays for the next entry; only the flag acted on is cleared.
    Opening TakeOpening() {
        if (goToInventory) {
            goToInventory = false;
            return Opening::Inventory;
        }
        if (goToApplyClothing) {
            goToApplyClothing = false;
            return Opening::ApplyClothing;
        }
        return Opening::Overview;
    }
};
