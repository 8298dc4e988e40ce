#pragma once
#include <functional>

namespace home {
// The feud rules' end-of-day check that cools the feuds of promotions whose show the player
// skipped; an empty function while the game carries no feud rules.
std::function<void()> FeudsNoShowCheck();
}  // namespace home
