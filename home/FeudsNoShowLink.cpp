/*
 * Hands out the feud no-show check as a callable with no arguments.
 */
#include "home/FeudsNoShowLink.h"

#include "world/WorldFeudPanels.h"

namespace home {
std::function<void()> FeudsNoShowCheck() {
    return [] { FeudsDataManager::CheckFeudsNoShow(); };
}
}  // namespace home
