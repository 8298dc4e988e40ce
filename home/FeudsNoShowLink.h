#pragma once
#include <functional>

namespace home {
// The feud rules' end-of-day check (the world screens' FeudsDataManager), as the main screen's
// next-day road calls it; tests may put a recorder in its place.
std::function<void()> FeudsNoShowCheck();
}  // namespace home
