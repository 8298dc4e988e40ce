#include "home/FeudsNoShowLink.h"

// The feud rules live with the world screens; the home screen only calls their daily check.
#if __has_include("world/FeudsDataManager.h")
#include "world/FeudsDataManager.h"
#define TOLVARO_HAS_FEUD_RULES 1
#endif

namespace home {
std::function<void()> FeudsNoShowCheck() {
#ifdef TOLVARO_HAS_FEUD_RULES
    return [] { FeudsDataManager::CheckFeudsNoShow(); };
#else
    return {};
#endif
}
}  // namespace home
